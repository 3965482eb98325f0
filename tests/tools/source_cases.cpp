/*
 * Builds one case's source lines from a sound fixture, and checks that the reader's fault message
 * starts with the file name and holds each expected part.
 */
#include "tests/tools/source_cases.h"

#include <gtest/gtest.h>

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

void ExpectFault(const BadSource& bad, const std::string& message, const std::string& file) {
    ASSERT_FALSE(message.empty()) << bad.what << ": the source was accepted";
    // Searching backwards from 0 can match at the very start or nowhere.
    EXPECT_EQ(message.rfind(file + ":", 0), 0u) << bad.what << ": " << message;
    for (const std::string& part : bad.message) {
        EXPECT_NE(message.find(part), std::string::npos) << bad.what << ": '" << part << "' not in: " << message;
    }
}
