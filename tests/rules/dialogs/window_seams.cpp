// Test definitions of the calls the rules' windows make to the map view above them, logged in
// Seams().calls like the rules' own.
#include <string>

#include "rules/dialogs/hex_popup_position.h"
#include "rules/hex_blink.h"
#include "tests/rules/dialogs/window_seams.h"
#include "tests/rules/rule_seams.h"

POINT& PopupPositionAnswer() {
    static POINT at{100, 80};
    return at;
}

POINT GetHexPopupPos(int x, int y, int width, int height, int beside) {
    Seams().calls.push_back("popup position " + std::to_string(x) + "," + std::to_string(y) + " " +
                            std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(beside));
    return PopupPositionAnswer();
}

void BlinkHex(int x, int y, int count) {
    Seams().calls.push_back("blink " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(count));
}
