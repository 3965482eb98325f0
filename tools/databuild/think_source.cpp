/*
 * Turns the text of the think-command source into a fixed block of command records. Each line
 * handed over by the line reader becomes one record, and its words are checked before anything is
 * stored. The block starts as zeros, so the record after the last command has letter 0 and ends
 * the list.
 */
#include "tools/databuild/think_source.h"

#include <cstring>

#include "tools/databuild/field_reader.h"
#include "tools/databuild/source_text.h"
#include "tools/databuild/value_parsers.h"

namespace {
constexpr int kCommandLimit = kThinkCommandMax - 1;  // keeps room for the ending zero letter
}

ThinkData BuildThinkData(const std::string& text, const std::string& sourceName) {
    ThinkData data;
    std::memset(&data, 0, sizeof data);
    int count = 0;
    for (const SourceLine& line : ReadSourceLines(text, sourceName)) {
        const FieldReader reader("think command " + std::to_string(count));
        // Checked before a record is taken: with a limit of 63, commands 0 to 62 fit and the next
        // line fails.
        if (count == kCommandLimit) {
            reader.Fail(line.place, "list", "more than " + std::to_string(kCommandLimit) + " commands");
        }
        const std::vector<std::string> words = SplitWords(line.text);
        if (words.size() != 5) {
            reader.Fail(line.place, "line", "expected 'LETTER REPEAT B2 B3 B4', found '" + line.text + "'");
        }
        if (words[0].size() != 1 || words[0][0] < 'A' || words[0][0] > 'Z') {
            reader.Fail(line.place, "letter", "'" + words[0] + "' is not a letter A to Z");
        }
        ThinkCommandRecord& command = data.commands[count++];
        command.letter = static_cast<uint8_t>(words[0][0]);
        static const char* const kFields[] = {"repeat", "byte 2", "byte 3", "byte 4"};
        uint8_t values[4];
        for (int i = 0; i < 4; ++i) {
            values[i] = static_cast<uint8_t>(reader.Number(line.place, kFields[i], words[i + 1], 0, 255));
        }
        command.repeat = values[0];
        // The first value was the repeat count, so "A 12 1 2 3" gives repeat 12 and parameters 1,
        // 2, 3.
        std::memcpy(command.param, values + 1, sizeof command.param);
    }
    return data;
}
