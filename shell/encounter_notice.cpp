// The message that a moving party ran into a hidden enemy: "敵", the enemy's weapon name and the
// string-table sentence, in a box on the main frame captioned with one blank.
#include "rules/encounter_notice.h"

#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_msgbox.h"
#include "shell/main_frame.h"
#include "shell/message_boxes.h"

namespace {
constexpr UINT kEncounterSentence = 5;
} // namespace

void ShowEncounterNotice(const char* enemyWeaponName) {
    char sentence[256];
    LoadStringTo(kEncounterSentence, sentence, sizeof sentence);
    const std::string text = Utf8ToCp932("敵") + (enemyWeaponName ? enemyWeaponName : "") + sentence;
    MessageBox(GetMainFrame(), text.c_str(), " ", MB_OK);
}
