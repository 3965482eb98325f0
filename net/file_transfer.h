#pragma once
// The messages of a map or game transfer and their reassembly: the sender's header and its
// chunks of 10,240 bytes (the last one padded with zeros), and the receiver's record, which
// takes them only when they describe one image of the kind named, writes each chunk at its own
// place and completes once every chunk has arrived exactly once. No sockets here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int32_t kFileTransferHeaderId = 13;
inline constexpr int32_t kFileTransferDataId = 14;
inline constexpr int32_t kTransferChunkBytes = 10240;

// What a transfer carries.
inline constexpr uint16_t kTransferMapImage = 1;
inline constexpr uint16_t kTransferGameImage = 4;

#pragma pack(push, 1)
// TKCMSG_FILETRANSFER_HEADER. The word at +8 names the coding of the data: 0 the run-length
// code, 2 the image as it stands (sent when the code would not be shorter).
struct TransferHeader {
    int32_t id;
    int32_t slot;
    uint16_t coding;
    uint16_t kind;
    int32_t total;
    int32_t chunkBytes;
    int32_t chunkCount;
    int32_t replyRequested;
    char name[33];
};
// The head of TKCMSG_FILETRANSFER_DATA; the chunk's data follows it.
struct TransferChunkHead {
    int32_t id;
    int32_t zero;
    int32_t index;
    int32_t chunkBytes;
};
#pragma pack(pop)
static_assert(sizeof(TransferHeader) == 61 && sizeof(TransferChunkHead) == 16);

// The header of a transfer of `total` coded bytes of `kind` from `slot`, zero-filled, with no
// name and no reply requested.
TransferHeader MakeTransferHeader(int32_t slot, uint16_t kind, uint16_t coding, int32_t total);

// The data messages of the transfer of `data`, in order: each the chunk head and 10,240 bytes.
std::vector<std::vector<uint8_t>> MakeTransferChunks(const std::vector<uint8_t>& data);

// What the host sends for one image: the header and the data messages.
struct OutgoingTransfer {
    TransferHeader header;
    std::vector<std::vector<uint8_t>> chunks;
};
// The transfer of `image` of `kind` from `slot`: run-length coded, or as it stands (coding 2)
// when the code would not be shorter, so that every image reaches the joiners.
OutgoingTransfer MakeImageTransfer(int32_t slot, uint16_t kind, const std::vector<uint8_t>& image);

// The joiner's record of one transfer.
class TransferReceiveRecord {
public:
    // Starts a transfer, dropping any half-received one. Refuses (and holds none) a header that
    // is not one, whose chunk size is not 10,240, whose kind is not a map or game image, whose
    // total is 0 or above that image's size (or, sent as it stands, not its size), whose count
    // does not match its total, or whose coding is unknown.
    bool Begin(const uint8_t* message, size_t size);
    // Takes a data message. Refuses one without a transfer under way, that is not a data message
    // of this transfer's chunk size, whose index is outside the count or has arrived already, or
    // that is shorter than the data of its chunk.
    bool AddChunk(const uint8_t* message, size_t size);
    // True once every chunk has arrived.
    bool Complete() const;
    const TransferHeader& Header() const { return header_; }
    // The reassembled data: chunk bytes times count, the total followed by the padding.
    const std::vector<uint8_t>& Buffer() const { return buffer_; }
    // Decodes the completed data into `output` of `capacity` bytes; the decoded length, or
    // nothing when incomplete or damaged.
    std::optional<size_t> Decode(uint8_t* output, size_t capacity) const;

private:
    TransferHeader header_{};
    bool active_ = false;
    std::vector<uint8_t> buffer_;
    std::vector<bool> arrived_;
    int32_t arrivedCount_ = 0;
};
