// The transfer's chunks and their reassembly: the count and padding of the chunks, headers and
// chunks the receiver refuses, chunks taken in any order but each once, and an image coded,
// cut, reassembled and decoded back to itself (also one sent as it stands).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "net/file_transfer.h"
#include "scenario/map_image.h"
#include "tests/support/packed_value.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Turns the header into the raw bytes a receiver gets, since Begin takes a pointer and a length
// and must check both.
Bytes HeaderBytes(const TransferHeader& header) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
    return {bytes, bytes + sizeof header};
}

bool Begin(TransferReceiveRecord& record, const TransferHeader& header) {
    const Bytes bytes = HeaderBytes(header);
    return record.Begin(bytes.data(), bytes.size());
}

bool Add(TransferReceiveRecord& record, const Bytes& chunk) {
    return record.AddChunk(chunk.data(), chunk.size());
}

// i * 7 alone repeats every 256 bytes, and a chunk of 10240 bytes is a multiple of that, so all
// full chunks would be alike. The slow term i / 300 shifts them: the first bytes of chunks 0, 1
// and 2 are 0, 34 and 68, and a chunk stored in the wrong place shows.
Bytes Pattern(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 300);
    return bytes;
}

TEST(FileTransfer, CutsDataIntoFullChunksWithTheLastPadded) {
    // Two full chunks of 10240 and one byte more, so the third chunk carries a single byte of data
    // and 10239 bytes of padding.
    const Bytes data = Pattern(20481);
    const TransferHeader header = MakeTransferHeader(0, kTransferMapImage, 0, 20481);
    EXPECT_EQ(Value(header.id), 13);
    EXPECT_EQ(Value(header.chunkBytes), 10240);
    EXPECT_EQ(Value(header.chunkCount), 3);
    EXPECT_EQ(Value(header.replyRequested), 0);
    EXPECT_EQ(header.name[0], '\0');

    const std::vector<Bytes> chunks = MakeTransferChunks(data);
    ASSERT_EQ(chunks.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        const Bytes& chunk = chunks[static_cast<size_t>(i)];
        ASSERT_EQ(chunk.size(), 16u + 10240u);
        TransferChunkHead head;
        // Copied out because the bytes of a vector are not a TransferChunkHead object.
        std::memcpy(&head, chunk.data(), sizeof head);
        EXPECT_EQ(Value(head.id), 14);
        EXPECT_EQ(Value(head.index), i);
        EXPECT_EQ(Value(head.chunkBytes), 10240);
    }
    // The data starts behind the 16 bytes of the head, and the last chunk begins at 2 * 10240 =
    // 20480.
    EXPECT_EQ(chunks[2][16], data[20480]);
    EXPECT_TRUE(std::all_of(chunks[2].begin() + 17, chunks[2].end(), [](uint8_t b) { return b == 0; }));

    TransferReceiveRecord record;
    ASSERT_TRUE(Begin(record, header));
    // The buffer holds whole chunks, 3 * 10240, and not just the 20481 bytes announced. The
    // comparison at the end therefore covers only the length of the data.
    EXPECT_EQ(record.Buffer().size(), 30720u);
    // The padded last chunk comes first. Its place must follow from the index in its head and not
    // from the order of arrival.
    for (const Bytes& chunk : {chunks[2], chunks[0], chunks[1]}) {
        EXPECT_FALSE(record.Complete());
        EXPECT_TRUE(Add(record, chunk));
    }
    EXPECT_TRUE(record.Complete());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), record.Buffer().begin()));
}

TEST(FileTransfer, RefusesHeadersThatDoNotDescribeOneImage) {
    // Starts from a header that would be taken and changes one field, so each refusal has one
    // cause. 50000 bytes need 5 chunks, which makes the 6 in the table the smallest excess.
    const auto header = [](auto change) {
        TransferHeader h = MakeTransferHeader(0, kTransferGameImage, 0, 50000);
        change(h);
        return h;
    };
    // A total of 50000 is accepted for a coded image because its length may vary, but an image
    // sent as it stands (coding 2) must have exactly the size of its kind. The count 0x7FFFFFFF
    // times 10240 does not fit in 32 bits and must not pass as a match.
    const struct {
        const char* name;
        TransferHeader header;
        bool taken;
    } cases[] = {
        {"a game image", header([](TransferHeader&) {}), true},
        {"a whole map image", MakeTransferHeader(0, kTransferMapImage, 0, kMapImageSize), true},
        {"a game image as it stands", MakeTransferHeader(0, kTransferGameImage, 2, kGameImageSize), true},
        {"another message", header([](TransferHeader& h) { h.id = 14; }), false},
        {"another chunk size", header([](TransferHeader& h) { h.chunkBytes = 128; }), false},
        {"a count that does not match", header([](TransferHeader& h) { h.chunkCount = 6; }), false},
        {"a count that overflows", header([](TransferHeader& h) { h.chunkCount = 0x7FFFFFFF; }), false},
        {"a test block", header([](TransferHeader& h) { h.kind = 0; }), false},
        {"a nation report", header([](TransferHeader& h) { h.kind = 3; }), false},
        {"nothing to send", MakeTransferHeader(0, kTransferMapImage, 0, 0), false},
        {"a negative total", header([](TransferHeader& h) { h.total = -10240; }), false},
        {"more than a map image", MakeTransferHeader(0, kTransferMapImage, 0, kMapImageSize + 1), false},
        {"an unknown coding", header([](TransferHeader& h) { h.coding = 1; }), false},
        {"a plain image of the wrong size", MakeTransferHeader(0, kTransferGameImage, 2, kGameImageSize - 1), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TransferReceiveRecord record;
        EXPECT_EQ(Begin(record, test.header), test.taken);
        // A refused header leaves the buffer empty, so a false count never reserves memory. The
        // accepted game image gets 5 * 10240 = 51200 bytes.
        EXPECT_EQ(record.Buffer().size(), test.taken ? static_cast<size_t>(test.header.chunkCount) * 10240 : 0u);
    }
    TransferReceiveRecord record;
    const Bytes bytes = HeaderBytes(header([](TransferHeader&) {}));
    EXPECT_FALSE(record.Begin(bytes.data(), bytes.size() - 1));
}

TEST(FileTransfer, TakesEachChunkOnceAndOnlyWhole) {
    // Cut into 10240, 10240 and 4520 bytes. The shortest last chunk that is still whole is
    // therefore 16 + 4520 = 4536 bytes.
    const Bytes data = Pattern(25000);
    std::vector<Bytes> chunks = MakeTransferChunks(data);
    const TransferHeader header = MakeTransferHeader(0, kTransferGameImage, 0, 25000);
    TransferReceiveRecord record;
    EXPECT_FALSE(Add(record, chunks[0])) << "no transfer under way";
    ASSERT_TRUE(Begin(record, header));

    // Replaces only the head and leaves the data as it was, so what is refused below is refused
    // for its head alone.
    const auto changed = [&](size_t i, int32_t index, int32_t id, int32_t chunkBytes) {
        Bytes chunk = chunks[i];
        const TransferChunkHead head{id, 0, index, chunkBytes};
        std::memcpy(chunk.data(), &head, sizeof head);
        return chunk;
    };
    // Valid indexes are 0 to 2, so 3 is the first one that would write behind the buffer.
    EXPECT_FALSE(Add(record, changed(0, 3, 14, 10240))) << "an index past the count";
    EXPECT_FALSE(Add(record, changed(0, -1, 14, 10240))) << "a negative index";
    EXPECT_FALSE(Add(record, changed(0, 0, 13, 10240))) << "another message";
    EXPECT_FALSE(Add(record, changed(0, 0, 14, 128))) << "another chunk size";
    EXPECT_FALSE(Add(record, Bytes(chunks[0].begin(), chunks[0].end() - 1))) << "a short chunk";
    // Eight bytes do not even hold the 16-byte head, so the length has to be checked before any
    // field is read.
    EXPECT_FALSE(Add(record, Bytes(chunks[0].begin(), chunks[0].begin() + 8))) << "half a head";
    // The last chunk needs only the data it carries; its padding may be left out.
    EXPECT_TRUE(Add(record, Bytes(chunks[2].begin(), chunks[2].begin() + 16 + 25000 - 20480)));
    EXPECT_TRUE(Add(record, chunks[0]));
    // Chunks 2 and 0 are in by now. If the repeat were counted, three chunks would seem to have
    // arrived and the record would be complete with chunk 1 still missing.
    EXPECT_FALSE(Add(record, chunks[0])) << "a chunk sent twice";
    EXPECT_FALSE(record.Complete());
    EXPECT_TRUE(Add(record, chunks[1]));
    EXPECT_TRUE(record.Complete());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), record.Buffer().begin()));

    // A new header drops the transfer under way.
    ASSERT_TRUE(Begin(record, header));
    EXPECT_FALSE(record.Complete());
    // Chunk 0 was taken in the finished transfer; that it is accepted again shows that Begin
    // clears the marks of what has arrived.
    EXPECT_TRUE(Add(record, chunks[0]));
}

// A game image goes out coded, or as it stands when the code would not be shorter, and comes
// back whole; a damaged code is refused.
TEST(FileTransfer, AnImageComesBackWholeCodedOrAsItStands) {
    // Even places hold values below 128 and odd places values from 128 up, so no two neighbours
    // are equal and the code finds nothing to shorten. This image goes out with coding 2. The
    // fixed seed gives the same bytes on every run.
    Bytes plain(kGameImageSize);
    std::mt19937 random(13);
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<uint8_t>(i % 2 == 0 ? random() % 128 : 128 + random() % 128);
    // Mostly zeros around 40000 mixed bytes. The long stretches make the code shorter than the
    // image, so this one is sent with coding 0.
    Bytes runs(kGameImageSize, 0);
    std::copy(plain.begin(), plain.begin() + 40000, runs.begin() + 5000);
    for (const Bytes* image : {&runs, &plain}) {
        const OutgoingTransfer transfer = MakeImageTransfer(0, kTransferGameImage, *image);
        EXPECT_EQ(Value(transfer.header.coding), image == &plain ? 2 : 0);
        EXPECT_EQ(transfer.chunks.size(), static_cast<size_t>(transfer.header.chunkCount));
        TransferReceiveRecord record;
        ASSERT_TRUE(Begin(record, transfer.header));
        for (const Bytes& chunk : transfer.chunks) ASSERT_TRUE(Add(record, chunk));
        Bytes decoded(kGameImageSize);
        // Decode returns the number of bytes written, or 0 when it refuses.
        EXPECT_EQ(record.Decode(decoded.data(), decoded.size()), kGameImageSize);
        EXPECT_EQ(decoded, *image);
        // The room offered must fit the image: one byte less is refused, even though the same
        // record has just decoded.
        EXPECT_FALSE(record.Decode(decoded.data(), decoded.size() - 1));
    }
    const Bytes damaged = {1, 2, 3, 3};
    TransferReceiveRecord record;
    // The header is sound and the single chunk arrives whole, so nothing is refused until the
    // bytes are decoded.
    ASSERT_TRUE(Begin(record, MakeTransferHeader(0, kTransferMapImage, 0, 4)));
    Bytes decoded(kMapImageSize);
    EXPECT_FALSE(record.Decode(decoded.data(), decoded.size())) << "incomplete";
    ASSERT_TRUE(Add(record, MakeTransferChunks(damaged)[0]));
    EXPECT_FALSE(record.Decode(decoded.data(), decoded.size()));
}

} // namespace
