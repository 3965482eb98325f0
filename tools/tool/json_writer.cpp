/*
 * Streams JSON text as the calls arrive, keeping no document in memory. Keys and values alike
 * first pass BeforeValue, which decides on the comma from a stack with one flag per open object or
 * array. Callers must pair and nest the calls as the JSON does, since nothing here checks them.
 */
#include "tools/tool/json_writer.h"

#include <cinttypes>

std::string JsonQuote(std::string_view utf8) {
    std::string quoted = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        case '\b': quoted += "\\b"; break;
        case '\f': quoted += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

// A value after a key gets no comma because Key has already placed it: in {"a":1,"b":2} the comma
// comes from the second Key.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) {
            std::fputc(',', out_);
        }
        first_.back() = false;
        if (itemPerLine_ && first_.size() == 1) {
            std::fputc('\n', out_);
        }
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    std::fputc('{', out_);
    first_.push_back(true);
}

void JsonWriter::EndObject() {
    first_.pop_back();
    std::fputc('}', out_);
}

void JsonWriter::BeginArray() {
    BeforeValue();
    std::fputc('[', out_);
    first_.push_back(true);
}

void JsonWriter::EndArray() {
    first_.pop_back();
    if (itemPerLine_ && first_.empty()) {
        std::fputc('\n', out_);
    }
    std::fputc(']', out_);
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    std::fputs(JsonQuote(key).c_str(), out_);
    std::fputc(':', out_);
    afterKey_ = true;
}

void JsonWriter::Number(int64_t value) {
    BeforeValue();
    std::fprintf(out_, "%" PRId64, value);
}

void JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    std::fputs(JsonQuote(utf8).c_str(), out_);
}
