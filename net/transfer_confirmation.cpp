/*
 * Builds a joiner's final transfer message and, on the host, checks and tallies such messages.
 * Take records a confirmation or a failure, and AllConfirmed judges that tally against the slots
 * occupied now.
 */
#include "net/transfer_confirmation.h"

#include <cstring>

namespace {

constexpr unsigned kJoinerSlots = 0x0E;  // slots 1 to 3

} // namespace

ReceiveOkMessage MakeTransferConfirmation(int32_t slot, uint16_t kind, bool installed) {
    return {kReceiveOkId, slot, kTransferComplete, installed ? kind : kTransferNotInstalled};
}

bool TransferConfirmations::Take(int slot, const uint8_t* message, size_t size) {
    if (slot < 1 || slot > 3 || size < sizeof(ReceiveOkMessage)) return false;
    ReceiveOkMessage ok;
    std::memcpy(&ok, message, sizeof ok);
    if (ok.id != kReceiveOkId || ok.slot != slot || ok.remaining != kTransferComplete) return false;
    if (ok.kind == kind_) {
        // One bit per slot, so a repeated confirmation changes nothing.
        confirmed_ |= 1u << slot;
    } else if (ok.kind == kTransferNotInstalled) {
        failed_ = true;
    } else {
        return false;
    }
    return true;
}

bool TransferConfirmations::AllConfirmed(unsigned occupied) const {
    // Slot 0 is masked out: occupied 0x07 waits for 0x06, slots 1 and 2. With no joiner left the
    // answer is false.
    const unsigned waited = occupied & kJoinerSlots;
    return !failed_ && waited != 0 && (confirmed_ & waited) == waited;
}
