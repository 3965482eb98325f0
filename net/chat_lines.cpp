/*
 * Holds the chat's decisions as functions without state of their own: filtering by recipient,
 * splitting, colouring and enabling. SplitChatLine keeps the sender digit at the front of each
 * piece, which is what lets ChatLineSlot read the sender from either one.
 */
#include "net/chat_lines.h"

#include "display/dbcs_cut.h"

namespace {

// COLORREF keeps red in the low byte, so 0x800000 is blue, 0x000080 red and 0x008080, red with
// green, yellow.
constexpr COLORREF kNationColors[4] = {0x800000, 0x000080, 0x008000, 0x008080};

} // namespace

bool IsChatLineForHere(uint16_t recipients, bool (*playedHere)(int nation)) {
    for (int n = 1; n <= 4; ++n)
        if ((recipients & (1u << (n - 1))) && playedHere(n)) return true;
    return false;
}

std::vector<std::string> SplitChatLine(const std::string& text, int width) {
    if (text.empty()) return {};
    const std::string digit = text.substr(0, 1);
    const std::string body = text.substr(1);
    // Only the body is measured, since the digit is never shown. A text of one digit has an empty
    // body and comes back as one line.
    const size_t fit = static_cast<size_t>(GetDbcsFitLength(body.c_str(), width, kChatFullWidth));
    if (fit >= body.size()) return {text};
    return {digit + body.substr(0, fit), digit + body.substr(fit)};
}

COLORREF ChatLineColor(int nationIndex, bool conditionDialog) {
    if (conditionDialog || nationIndex < 0 || nationIndex > 3) return 0;
    return kNationColors[nationIndex];
}

int ChatLineSlot(const std::string& line) {
    return !line.empty() && line[0] >= '0' && line[0] <= '3' ? line[0] - '0' : -1;
}

ChatEnabling DecideChatEnabling(bool enable, int mode, const NationRecord* nations, int ownNation,
                                const bool (&current)[4]) {
    ChatEnabling e{enable, {current[0], current[1], current[2], current[3]}};
    if (mode == 1 || (mode == 0 && !enable)) {
        for (bool& box : e.boxes) box = false;
    } else if (mode == 0) {
        for (int n = 0; n < 4; ++n) {
            const uint16_t kind = nations[n].controller;
            e.boxes[n] = kind != kControllerNone && kind != kControllerAbsent && n != ownNation;
        }
    }
    return e;
}
