/*
 * Looks up the handler for a letter byte 'A' to 'Z'; a handler set for a test wins over the
 * table's entry until nullptr is set in its place.
 */
#include "think/think_letters.h"

namespace {

ThinkLetterHandler gTestHandlers[kThinkLetterCount] = {};

bool IsLetter(uint8_t letter) {
    return letter >= 'A' && letter <= 'Z';
}

} // namespace

ThinkLetterHandler GetThinkLetterHandler(uint8_t letter) {
    if (!IsLetter(letter))
        return nullptr;
    const int index = letter - 'A';
    return gTestHandlers[index] ? gTestHandlers[index] : kThinkLetterTable[index];
}

void SetThinkLetterHandlerForTest(uint8_t letter, ThinkLetterHandler handler) {
    if (IsLetter(letter))
        gTestHandlers[letter - 'A'] = handler;
}
