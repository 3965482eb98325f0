/*
 * Cuts an image into equal messages on the sending side and joins them again on the receiving
 * side. MakeImageTransfer encodes the image, then builds the header and chunks from the same data.
 * The receiver needs a successful Begin, then AddChunk in any order until Complete is true, and
 * then Decode.
 */
#include "net/file_transfer.h"

#include <algorithm>
#include <cstring>

#include "net/run_code.h"
#include "scenario/map_image.h"

namespace {

int32_t ChunkCount(int32_t total) {
    // Rounds up, in 64 bits because a received total near the int32_t limit would overflow the
    // sum: 10,240 bytes make one chunk, 10,241 two.
    return static_cast<int32_t>((int64_t{total} + kTransferChunkBytes - 1) / kTransferChunkBytes);
}

// The image size of a transfer kind; 0 for another kind.
size_t ImageSizeOf(uint16_t kind) {
    if (kind == kTransferMapImage) return kMapImageSize;
    if (kind == kTransferGameImage) return kGameImageSize;
    return 0;
}

} // namespace

TransferHeader MakeTransferHeader(int32_t slot, uint16_t kind, uint16_t coding, int32_t total) {
    TransferHeader header;
    std::memset(&header, 0, sizeof header);
    header.id = kFileTransferHeaderId;
    header.slot = slot;
    header.coding = coding;
    header.kind = kind;
    header.total = total;
    header.chunkBytes = kTransferChunkBytes;
    header.chunkCount = ChunkCount(total);
    return header;
}

std::vector<std::vector<uint8_t>> MakeTransferChunks(const std::vector<uint8_t>& data) {
    std::vector<std::vector<uint8_t>> chunks;
    // 25,000 bytes give chunks at 0, 10,240 and 20,480, the last with 4,520 bytes of data and
    // zeros behind them.
    for (size_t at = 0; at < data.size(); at += kTransferChunkBytes) {
        std::vector<uint8_t> message(sizeof(TransferChunkHead) + kTransferChunkBytes, 0);
        const TransferChunkHead head{kFileTransferDataId, 0, static_cast<int32_t>(chunks.size()), kTransferChunkBytes};
        std::memcpy(message.data(), &head, sizeof head);
        const size_t bytes = std::min<size_t>(kTransferChunkBytes, data.size() - at);
        std::memcpy(message.data() + sizeof head, data.data() + at, bytes);
        chunks.push_back(std::move(message));
    }
    return chunks;
}

OutgoingTransfer MakeImageTransfer(int32_t slot, uint16_t kind, const std::vector<uint8_t>& image) {
    std::vector<uint8_t> data(image.size());
    const size_t coded = EncodeRun(data.data(), image.data(), kRunModeBytes, image.size());
    // Must come before the header and chunks are made, as both take their length from this vector.
    if (coded != 0) data.resize(coded);
    const uint16_t coding = coded != 0 ? kRunModeBytes : kRunModeRaw;
    return {MakeTransferHeader(slot, kind, coding, static_cast<int32_t>(data.size())), MakeTransferChunks(data)};
}

bool TransferReceiveRecord::Begin(const uint8_t* message, size_t size) {
    // The old transfer is dropped before any check, so even a refused header ends it.
    active_ = false;
    buffer_.clear();
    arrived_.clear();
    arrivedCount_ = 0;
    if (size < sizeof(TransferHeader)) return false;
    TransferHeader header;
    std::memcpy(&header, message, sizeof header);
    const size_t imageSize = ImageSizeOf(header.kind);
    const bool codingKnown = header.coding == kRunModeBytes || header.coding == kRunModeRaw;
    // The total is tested for being positive before the cast, which would turn a negative one into
    // a huge size. Its upper bound also limits the buffer allocated below.
    if (header.id != kFileTransferHeaderId || header.chunkBytes != kTransferChunkBytes || imageSize == 0 ||
        !codingKnown || header.total <= 0 || static_cast<size_t>(header.total) > imageSize ||
        (header.coding == kRunModeRaw && static_cast<size_t>(header.total) != imageSize) ||
        header.chunkCount != ChunkCount(header.total))
        return false;
    header_ = header;
    buffer_.assign(static_cast<size_t>(header.chunkCount) * kTransferChunkBytes, 0);
    arrived_.assign(static_cast<size_t>(header.chunkCount), false);
    active_ = true;
    return true;
}

bool TransferReceiveRecord::AddChunk(const uint8_t* message, size_t size) {
    if (!active_ || size < sizeof(TransferChunkHead)) return false;
    TransferChunkHead head;
    std::memcpy(&head, message, sizeof head);
    // The index is checked against the count before it is used to look up arrived_.
    if (head.id != kFileTransferDataId || head.chunkBytes != kTransferChunkBytes || head.index < 0 ||
        head.index >= header_.chunkCount || arrived_[static_cast<size_t>(head.index)])
        return false;
    const size_t at = static_cast<size_t>(head.index) * kTransferChunkBytes;
    // An index below the count keeps `at` below the total, so this cannot wrap. Only the last
    // chunk may need less than a full one.
    const size_t needed = std::min<size_t>(kTransferChunkBytes, static_cast<size_t>(header_.total) - at);
    const size_t held = std::min<size_t>(kTransferChunkBytes, size - sizeof head);
    if (held < needed) return false;
    std::memcpy(buffer_.data() + at, message + sizeof head, needed);
    arrived_[static_cast<size_t>(head.index)] = true;
    ++arrivedCount_;
    return true;
}

bool TransferReceiveRecord::Complete() const {
    // Counting suffices because AddChunk refuses duplicates, and Begin refuses a transfer without
    // chunks.
    return active_ && arrivedCount_ == header_.chunkCount;
}

std::optional<size_t> TransferReceiveRecord::Decode(uint8_t* output, size_t capacity) const {
    if (!Complete()) return std::nullopt;
    // Passes the total, not the buffer's size, so that the padding is not decoded as data.
    return DecodeRun(output, capacity, buffer_.data(), header_.coding, static_cast<size_t>(header_.total));
}
