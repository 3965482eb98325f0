#pragma once
// A refusal the person must see: a message box with an OK button over the main frame. Defined by
// the window code; tools and tests supply their own.

// `text` and `caption` are UTF-8.
void ShowRuleMessage(const char* text, const char* caption);
