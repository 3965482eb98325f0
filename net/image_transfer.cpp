/*
 * Moves a whole map or game between host and joiner as the raw bytes of its image. On the host,
 * the file is read into the running game and the image copied into an outgoing transfer. On the
 * joiner, a completed record is decoded into a fresh image, size-checked, applied and only then
 * written to disk. A map needs RebuildAfterLoad on both sides; a game image goes without it.
 */
#include "net/image_transfer.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/files/safe_file_write.h"
#include "rules/load_normalise.h"
#include "scenario/map_files.h"
#include "scenario/map_image.h"

namespace {

std::vector<uint8_t> Bytes(const void* image, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(image);
    return std::vector<uint8_t>(bytes, bytes + size);
}

} // namespace

std::optional<OutgoingTransfer> ReadImageForTransfer(const char* path, bool gameFile) {
    if (gameFile) {
        auto image = std::make_unique<GameImage>();
        if (!ReadGameFile(path, image.get())) return std::nullopt;
        return MakeImageTransfer(0, kTransferGameImage, Bytes(image.get(), sizeof(GameImage)));
    }
    auto image = std::make_unique<MapImage>();
    if (!ReadMapFile(path, image.get())) return std::nullopt;
    RebuildAfterLoad();
    return MakeImageTransfer(0, kTransferMapImage, Bytes(image.get(), sizeof(MapImage)));
}

int InstallReceivedImage(const TransferReceiveRecord& record, const std::string& path) {
    if (!record.Complete()) return 0;
    const uint16_t kind = record.Header().kind;
    // The file kept is the image as the host sent it, so it reads back as the host's file.
    if (kind == kTransferGameImage) {
        auto image = std::make_unique<GameImage>();
        const std::optional<size_t> size = record.Decode(reinterpret_cast<uint8_t*>(image.get()), sizeof(GameImage));
        // The size is tested before applying, because a short decode leaves part of the image
        // unfilled. An empty optional also compares unequal, so a failed decode stops here too.
        if (size != sizeof(GameImage) || !ApplyGameImage(image.get())) return 0;
        // A failed write returns 0 although the image is already applied.
        return ReplaceFileContents(path, {{image.get(), sizeof(GameImage)}}) ? kTransferGameImage : 0;
    }
    auto image = std::make_unique<MapImage>();
    const std::optional<size_t> size = record.Decode(reinterpret_cast<uint8_t*>(image.get()), sizeof(MapImage));
    // A kind that is neither game nor map gets this far and is refused before anything is applied.
    if (kind != kTransferMapImage || size != sizeof(MapImage) || !ApplyMapImage(image.get())) return 0;
    RebuildAfterLoad();
    return ReplaceFileContents(path, {{image.get(), sizeof(MapImage)}}) ? kTransferMapImage : 0;
}
