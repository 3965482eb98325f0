/*
 * Edits keyed lines in the order of the changes, so a later change can replace a line an earlier
 * one added.
 */
#include "tests/tools/source_changes.h"

void ApplyChanges(Changes& lines, const Changes& changes) {
    for (const auto& [key, value] : changes) {
        bool replaced = false;
        for (auto& line : lines) {
            if (line.first == key) {
                line.second = value;
                replaced = true;
            }
        }
        if (!replaced) lines.emplace_back(key, value);
    }
}
