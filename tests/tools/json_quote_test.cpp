// JSON strings of the tool: what a JSON reader reads back is the text that went in.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "tools/tool/json_writer.h"

TEST(JsonQuote, ReadsBackAsTheOriginalText) {
    const std::pair<std::string, std::string> cases[] = {
        {"F-15C", "\"F-15C\""},
        {"a\"b", "\"a\\\"b\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"tab\there\nnew", "\"tab\\there\\nnew\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"試作戦車", "\"試作戦車\""},
        {"", "\"\""},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(JsonQuote(text), quoted);
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString("[" + JsonQuote(text) + "]"));
        ASSERT_TRUE(document.isArray()) << quoted;
        EXPECT_EQ(document.array().at(0).toString().toStdString(), text);
    }
}
