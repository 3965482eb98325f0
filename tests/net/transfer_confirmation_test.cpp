// The host's count of the joiners' confirmations: each slot once, only completions of this
// transfer from the slot they name, departed slots no longer waited for, and a joiner that could
// not install the image stopping the set-up.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/file_transfer.h"
#include "net/transfer_confirmation.h"
#include "tests/support/packed_value.h"

namespace {

// Copies the message into plain bytes, the form in which Take receives it, so that a test can also
// pass a length that does not fit.
std::vector<uint8_t> Bytes(const ReceiveOkMessage& message) {
    std::vector<uint8_t> bytes(sizeof message);
    std::memcpy(bytes.data(), &message, sizeof message);
    return bytes;
}

// `slot` is the sender as the host knows it, and the message carries a slot of its own. Keeping
// the two apart lets a test make them disagree.
bool Take(TransferConfirmations& count, int slot, const ReceiveOkMessage& message) {
    const std::vector<uint8_t> bytes = Bytes(message);
    return count.Take(slot, bytes.data(), bytes.size());
}

constexpr unsigned kHostAndThreeJoiners = 0x0F;  // slots 0 to 3

TEST(TransferConfirmation, TheJoinerSaysWhetherItInstalledTheImage) {
    const ReceiveOkMessage done = MakeTransferConfirmation(2, kTransferGameImage, true);
    EXPECT_EQ(Value(done.id), 16);
    EXPECT_EQ(Value(done.slot), 2);
    EXPECT_EQ(Value(done.remaining), 0xFFFF);
    // The kind field carries both the transfer's identity and its outcome: a joiner that installed
    // the image names the transfer there, and one that could not puts 0.
    EXPECT_EQ(Value(done.kind), 4);
    EXPECT_EQ(Value(MakeTransferConfirmation(2, kTransferGameImage, false).kind), 0);
}

TEST(TransferConfirmation, CountsEachOccupiedJoinerOnce) {
    TransferConfirmations count(kTransferMapImage);
    EXPECT_FALSE(count.AllConfirmed(kHostAndThreeJoiners));
    EXPECT_TRUE(Take(count, 1, MakeTransferConfirmation(1, kTransferMapImage, true)));
    // Take answers whether the message was a valid confirmation, not whether it was new, so a
    // repeat is accepted as well and changes nothing in the count.
    EXPECT_TRUE(Take(count, 1, MakeTransferConfirmation(1, kTransferMapImage, true)));
    EXPECT_TRUE(Take(count, 3, MakeTransferConfirmation(3, kTransferMapImage, true)));
    EXPECT_FALSE(count.AllConfirmed(kHostAndThreeJoiners)) << "slot 1 twice does not stand for slot 2";
    // Bit n of the mask stands for slot n, so 0x0F without 4 is 0x0B: slots 0, 1 and 3. Slot 0 is
    // the host, which sends no confirmation and is not waited for.
    EXPECT_TRUE(count.AllConfirmed(kHostAndThreeJoiners & ~4u)) << "slot 2 has left";
    EXPECT_TRUE(Take(count, 2, MakeTransferConfirmation(2, kTransferMapImage, true)));
    EXPECT_TRUE(count.AllConfirmed(kHostAndThreeJoiners));
    // With just the host's bit set nobody is outstanding, yet the answer is still no, so an empty
    // game does not pass as confirmed.
    EXPECT_FALSE(count.AllConfirmed(0x01)) << "no joiner at all";
    EXPECT_FALSE(count.Failed());
}

TEST(TransferConfirmation, IgnoresWhatIsNotAConfirmationOfThisTransfer) {
    const ReceiveOkMessage done = MakeTransferConfirmation(1, kTransferMapImage, true);
    // Kind 0 is also how a joiner reports failure. The remaining value, 2 here against 0xFFFF in a
    // confirmation, is what keeps this progress message from being counted as one.
    ReceiveOkMessage progress = done;
    progress.remaining = 2;
    progress.kind = 0;
    ReceiveOkMessage otherKind = done;
    otherKind.kind = kTransferGameImage;
    ReceiveOkMessage otherId = done;
    otherId.id = 14;
    // Each row spoils one thing. In the last two rows the sender and the message name the same
    // slot, so the slot's range alone decides.
    const struct {
        const char* name;
        int slot;
        ReceiveOkMessage message;
    } cases[] = {
        {"progress", 1, progress},
        {"another transfer's kind", 1, otherKind},
        {"another message", 1, otherId},
        {"a slot it does not come from", 2, done},
        {"the host's own slot", 0, MakeTransferConfirmation(0, kTransferMapImage, true)},
        {"a slot past the table", 4, MakeTransferConfirmation(4, kTransferMapImage, true)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh count for each row keeps a message wrongly accepted in one row from affecting
        // the next.
        TransferConfirmations count(kTransferMapImage);
        EXPECT_FALSE(Take(count, test.slot, test.message));
        EXPECT_FALSE(count.AllConfirmed(0x03));
        EXPECT_FALSE(count.Failed());
    }
    TransferConfirmations count(kTransferMapImage);
    const std::vector<uint8_t> bytes = Bytes(done);
    EXPECT_FALSE(count.Take(1, bytes.data(), bytes.size() - 1)) << "a short message";
}

TEST(TransferConfirmation, AJoinerThatCouldNotInstallStopsTheSetUp) {
    TransferConfirmations count(kTransferGameImage);
    EXPECT_TRUE(Take(count, 1, MakeTransferConfirmation(1, kTransferGameImage, true)));
    EXPECT_TRUE(Take(count, 2, MakeTransferConfirmation(2, kTransferGameImage, false)));
    EXPECT_TRUE(count.Failed());
    // A later success from the same slot is taken as a valid message, but it does not undo the
    // failure: slots 1 and 2 have both reported success by now and the count is still not
    // complete.
    EXPECT_TRUE(Take(count, 2, MakeTransferConfirmation(2, kTransferGameImage, true)));
    EXPECT_FALSE(count.AllConfirmed(0x07));
}

} // namespace
