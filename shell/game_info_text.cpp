#include "shell/game_info_text.h"

#include <cstdio>

#include "shell/message_boxes.h"

namespace {

constexpr unsigned kDateLabel = 22804;
constexpr unsigned kTimeLabel = 22805;
constexpr unsigned kTurnLabel = 22806;
constexpr unsigned kNationLabel = 22807;
constexpr unsigned kFirstNationName = 22808; // Blue, Red, Green, Yellow
constexpr int kLabelSize = 10;               // 9 bytes and the terminator

struct Label {
    char text[kLabelSize];
    explicit Label(unsigned id) { LoadStringTo(id, text, kLabelSize); }
};

} // namespace

std::string BuildGameInfoText(const std::tm& local, int turn, int nationOnMove) {
    const int nation = nationOnMove >= 1 && nationOnMove <= 4 ? nationOnMove : 1;
    const Label date(kDateLabel), time(kTimeLabel), turnLabel(kTurnLabel), nationLabel(kNationLabel);
    const Label name(kFirstNationName + static_cast<unsigned>(nation - 1));
    char text[160];
    std::snprintf(text, sizeof text, "%s : %4d/%2d/%2d %c%s : %02d:%02d:%02d %c%s : %d %c%s : %s", date.text,
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, '\n', time.text, local.tm_hour, local.tm_min,
                  local.tm_sec, '\n', turnLabel.text, turn, '\n', nationLabel.text, name.text);
    return text;
}
