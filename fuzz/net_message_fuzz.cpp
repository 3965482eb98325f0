// Fuzzing the decoder of the messages between machines: a host with two joiners and a joiner of
// its own each hear a series of frames (any id, any length up to the largest message, from the
// host, a joiner or a stranger, cut short or padded) and of joins and departures, in any order,
// as a hostile or broken peer could send them; the events they raise are dispatched. The slot
// tables stay within their four slots, a joiner's own slot within 1 to 3 once told, and nothing
// is read or written outside a message.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "net/net_game.h"

using fuzz::Require;

namespace {

class NullLink : public NetLink {
  public:
    int Send(int32_t, const uint8_t* data, size_t size) override {
        Require(size >= 4 && size <= kLargestNetMessage);
        last = data[size - 1];
        return 0;
    }
    void SetPlayerSlot(int32_t, int32_t slot) override { Require(slot >= 1 && slot < kNetSlots); }
    void CloseAdmission() override {}
    void Close() override {}
    uint8_t last = 0;
};

void CheckSlots(const NetGame& game) {
    Require(game.GetOwnPlayerNo() >= -1 && game.GetOwnPlayerNo() < kNetSlots);
    for (int slot = 0; slot < kNetSlots; ++slot) {
        const NetSlot& row = game.Slot(slot);
        Require(row.name.back() == 0 && row.version.back() == 0);
        Require(game.GetSlotNationIndex(slot) == 255 || game.GetSlotNationIndex(slot) < 4);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetNetDropLog([](int32_t, const char*) {});  // most inputs are dropped: counted, not printed
    NullLink hostLink, joinerLink;
    NetGame host, joiner;
    host.InitSlots(&hostLink, true, "host");
    joiner.InitSlots(&joinerLink, false, "joiner");
    host.OnPlayerCreated(2, "b");
    host.OnPlayerCreated(3, "c");
    std::vector<uint8_t> frame;
    for (size_t at = 0; at + 4 <= size;) {
        const uint8_t op = data[at];
        const int32_t from = static_cast<int32_t>(data[at + 1] % 6);  // 0 system ... 4 stranger, 5 the host's id
        const size_t length = std::min<size_t>(kLargestNetMessage + 8, data[at + 2] | data[at + 3] << 8);
        at += 4;
        NetGame& to = op & 1 ? joiner : host;
        switch (op >> 1 & 3) {
        case 0: to.OnPlayerCreated(from + 2, "x"); break;
        case 1: to.OnPlayerDestroyed(from, op & 8, static_cast<int32_t>(data[at - 1] % 6) - 1); break;
        default: {
            // The message: its id from the input's next byte (mostly a real one), its body from
            // the bytes that follow, repeated or cut to the length asked.
            frame.assign(length, 0);
            const size_t body = std::min(length, size - at);
            if (body > 0) std::memcpy(frame.data(), data + at, body);
            if (length >= 4 && body > 0) {
                const int32_t id = data[at] % 48;
                std::memcpy(frame.data(), &id, 4);
            }
            at += body;
            to.OnPlayerMessage(from == 5 ? 1 : from, frame.data(), frame.size());
        }
        }
        while (host.PendingEvents()) host.DispatchNetEvent();
        while (joiner.PendingEvents()) joiner.DispatchNetEvent();
        CheckSlots(host);
        CheckSlots(joiner);
    }
    return 0;
}
