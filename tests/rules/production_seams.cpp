// Test answers of the calls that labels and production make: the refusal box.
#include <string>

#include "rules/rule_message_box.h"
#include "tests/rules/rule_seams.h"

namespace {
void Log(const std::string& call) {
    Seams().calls.push_back(call);
}
} // namespace

void ShowRuleMessage(const char* text, const char* caption) {
    Log(std::string("box ") + text + " / " + caption);
}

