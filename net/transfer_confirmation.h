#pragma once
// The joiners' confirmations of a map or game transfer (TKCMSG_RECEIVE_OK) and the host's count
// of them. A joiner confirms once its last chunk has arrived, saying in the word at +12 whether it
// installed the image (the transfer's kind) or not (0); the host counts each joiner slot once and
// goes on when every occupied one has confirmed, or stops the set-up when one could not install.
#include <cstddef>
#include <cstdint>

inline constexpr int32_t kReceiveOkId = 16;
inline constexpr int32_t kTransferComplete = 0xFFFF;
inline constexpr int32_t kTransferNotInstalled = 0;

#pragma pack(push, 1)
struct ReceiveOkMessage {
    int32_t id;
    int32_t slot;
    int32_t remaining;  // chunks still to come, or kTransferComplete
    int32_t kind;       // 0 with progress; on completion the kind installed or kTransferNotInstalled
};
#pragma pack(pop)
static_assert(sizeof(ReceiveOkMessage) == 16);

// The confirmation the joiner in `slot` sends after the last chunk of a transfer of `kind`.
ReceiveOkMessage MakeTransferConfirmation(int32_t slot, uint16_t kind, bool installed);

class TransferConfirmations {
public:
    explicit TransferConfirmations(uint16_t kind) : kind_(kind) {}
    // Takes a message the session received from the joiner in `slot` (1 to 3). False (and
    // nothing counted) for a message that is not a confirmation of this transfer, names another
    // slot, or only reports progress.
    bool Take(int slot, const uint8_t* message, size_t size);
    // True once a joiner has said that it could not install the image.
    bool Failed() const { return failed_; }
    // True when every joiner slot in `occupied` (bit n for slot n) has confirmed the image
    // installed; slots that left since the transfer began are no longer waited for.
    bool AllConfirmed(unsigned occupied) const;

private:
    uint16_t kind_;
    unsigned confirmed_ = 0;
    bool failed_ = false;
};
