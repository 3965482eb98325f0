// Test definitions of the site-action and attack pictures: each call is logged.
#include <string>

#include "rules/site_event_display.h"
#include "tests/rules/rule_seams.h"

void ShowSiteEvent(int kind, int value) {
    Seams().calls.push_back("site event " + std::to_string(kind) + " " + std::to_string(value));
}
void PutBomberPattern(int result) {
    Seams().calls.push_back("bomber pattern " + std::to_string(result));
}
void PaintFallenCapital(int x, int y) {
    Seams().calls.push_back("fallen capital " + std::to_string(x) + "," + std::to_string(y));
}
