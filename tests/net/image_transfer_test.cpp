// A map or game sent before the settings: the host's file coded, sent in chunks, reassembled and
// installed on a joiner only when it decodes to one image of its kind that passes the file checks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "net/image_transfer.h"
#include "scenario/map_files.h"
#include "tests/rules/tiny_map.h"

namespace {

namespace fs = std::filesystem;

// Host and joiner share the one live game of this process, so a test plays both in turn: read as
// the host, copy what is needed, replace the game with MakeMap, then install as the joiner.
class ImageTransferTest : public TinyMapTest {
  public:
    const std::string map = VELMORA_GAME_DIR "/map/test64.vez";
    fs::path folder;
    void SetUp() override {
        TinyMapTest::SetUp();
        // The process id in the name keeps test programs that run at the same time out of each
        // other's files.
        folder = fs::temp_directory_path() / ("image_transfer_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        TinyMapTest::TearDown();
    }
    // What a joiner holds after every message of `transfer` arrived.
    static TransferReceiveRecord Receive(const OutgoingTransfer& transfer) {
        TransferReceiveRecord record;
        EXPECT_TRUE(record.Begin(reinterpret_cast<const uint8_t*>(&transfer.header), sizeof transfer.header));
        for (const auto& chunk : transfer.chunks) EXPECT_TRUE(record.AddChunk(chunk.data(), chunk.size()));
        EXPECT_TRUE(record.Complete());
        return record;
    }
    std::string Path() const { return (folder / "temp.vez").string(); }
};

TEST_F(ImageTransferTest, TheHostsMapIsInstalledWithItsPartiesAndKeptOnTheJoiner) {
    const std::optional<OutgoingTransfer> transfer = ReadImageForTransfer(map.c_str(), false);
    ASSERT_TRUE(transfer.has_value());
    EXPECT_LT(transfer->header.total, static_cast<int32_t>(kMapImageSize)) << "coded";
    // Reading the file for transfer has also loaded it into the live game. The header and the
    // parties must be copied now, before MakeMap overwrites them.
    const MapHeader hostHeader = Header();
    const std::vector<PartyRecord> hostParties(GetPartyTable(), GetPartyTable() + kPartyCount);
    MakeMap(8, 1);  // the joiner holds another game
    // Returns the kind of image installed, or 0 when it is refused, and keeps a copy of the file
    // under the given path.
    ASSERT_EQ(InstallReceivedImage(Receive(*transfer), Path()), kTransferMapImage);
    EXPECT_EQ(std::memcmp(&Header(), &hostHeader, sizeof hostHeader), 0);
    EXPECT_EQ(std::memcmp(GetPartyTable(), hostParties.data(), sizeof(PartyRecord) * kPartyCount), 0)
        << "the joiner plays with the parties of the host's map";
    // The game is replaced once more, so that the header compared below can only come from the
    // kept file.
    MakeMap(8, 1);
    EXPECT_EQ(ReadMapFile(Path().c_str(), nullptr), 1) << "kept as a map file";
    EXPECT_EQ(std::memcmp(&Header(), &hostHeader, sizeof hostHeader), 0);
}

TEST_F(ImageTransferTest, WhatFailsTheChecksOrItsSizeIsNotInstalled) {
    auto image = std::make_unique<MapImage>();
    ASSERT_EQ(ReadMapFile(map.c_str(), image.get()), 1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.get());
    const std::vector<uint8_t> whole(bytes, bytes + sizeof(MapImage));
    std::vector<uint8_t> damaged = whole;
    // The damage is done before coding, so the image decodes without error and only the file
    // checks can find the cell.
    reinterpret_cast<MapImage*>(damaged.data())->cells[70].site = 9999;  // no such site
    struct Case {
        const char* what;
        OutgoingTransfer transfer;
    };
    // All three are complete transfers with sound headers. The first fails on its contents, and
    // the other two because they do not decode to exactly one image of the kind they name.
    const Case cases[] = {
        {"a cell naming a site outside the table", MakeImageTransfer(0, kTransferMapImage, damaged)},
        {"a map's bytes sent as a game", MakeImageTransfer(0, kTransferGameImage, whole)},
        {"a map cut short", MakeImageTransfer(0, kTransferMapImage, {whole.begin(), whole.end() - 100})},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        MakeMap(8, 1);
        const MapHeader before = Header();
        EXPECT_EQ(InstallReceivedImage(Receive(item.transfer), Path()), 0);
        EXPECT_EQ(std::memcmp(&Header(), &before, sizeof before), 0) << "the game is unchanged";
        // The file must be written only after the checks, or a refused image would stay behind on
        // the joiner.
        EXPECT_FALSE(fs::exists(Path()));
    }
}

} // namespace
