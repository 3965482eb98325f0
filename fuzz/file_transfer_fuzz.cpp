// Fuzzing the receiver of a map or game transfer: the input names a header (its kind, coding,
// total and whether its count is off) and then a series of data messages (index, id, chunk size
// and a length that may cut the message short), as a hostile or broken peer could send them. A
// header taken must describe one image of its kind; a chunk taken must lie inside the count and
// arrive once; a completed transfer decodes inside the image's size; nothing is read or written
// outside the buffers.
#include <cstring>
#include <set>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "net/file_transfer.h"
#include "scenario/map_image.h"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint16_t kinds[] = {0, kTransferMapImage, 3, kTransferGameImage, 5};
    const uint16_t kind = kinds[data[0] % 5];
    const auto coding = static_cast<uint16_t>((data[0] >> 3) & 3);
    const int32_t total = (data[1] | data[2] << 8) * (data[3] % 8 + 1);
    TransferHeader header = MakeTransferHeader(0, kind, coding, total);
    if (data[0] & 0x80) header.chunkCount += (data[3] >> 3 & 3) - 1;
    std::vector<uint8_t> headerBytes(sizeof header);
    std::memcpy(headerBytes.data(), &header, sizeof header);
    TransferReceiveRecord record;
    if (!record.Begin(headerBytes.data(), headerBytes.size())) return 0;
    const size_t imageSize = kind == kTransferMapImage ? kMapImageSize : kGameImageSize;
    Require(header.total > 0 && static_cast<size_t>(header.total) <= imageSize);
    Require(record.Buffer().size() == static_cast<size_t>(header.chunkCount) * kTransferChunkBytes);

    std::set<int32_t> taken;
    for (size_t at = 4; at + 4 <= size; at += 4) {
        const uint8_t* op = data + at;
        const int32_t index = static_cast<int8_t>(op[0]);
        const TransferChunkHead head{op[1] & 1 ? kFileTransferHeaderId : kFileTransferDataId, 0, index,
                                     op[1] & 2 ? 128 : kTransferChunkBytes};
        const size_t length = std::min<size_t>(sizeof head + kTransferChunkBytes, (op[2] | op[3] << 8) * 2u);
        std::vector<uint8_t> message(std::max(length, sizeof head), op[3]);
        std::memcpy(message.data(), &head, sizeof head);
        message.resize(length);
        if (record.AddChunk(message.data(), message.size())) {
            Require(index >= 0 && index < header.chunkCount && taken.insert(index).second);
        }
    }
    Require(record.Complete() == (static_cast<int32_t>(taken.size()) == header.chunkCount));
    std::vector<uint8_t> image(imageSize);
    if (const auto length = record.Decode(image.data(), image.size())) Require(*length <= imageSize);
    return 0;
}
