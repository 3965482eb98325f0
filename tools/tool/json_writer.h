#pragma once
// Writes JSON text to a stream: objects, arrays, numbers and strings, with commas placed and
// strings escaped. Keys and values are written in the order they are given.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    // With `itemPerLine`, each item of the outermost array stands on a line of its own.
    explicit JsonWriter(std::FILE* out, bool itemPerLine = false) : out_(out), itemPerLine_(itemPerLine) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value inside an object.
    void Key(std::string_view key);
    void Number(int64_t value);
    // A UTF-8 text, escaped.
    void String(std::string_view utf8);

private:
    void BeforeValue();

    std::FILE* out_;
    bool itemPerLine_;
    std::vector<bool> first_;  // per open object or array: no item written yet
    bool afterKey_ = false;
};

// A numeric member of the open object.
inline void Field(JsonWriter& json, std::string_view key, int64_t value) {
    json.Key(key);
    json.Number(value);
}

// The JSON form of a UTF-8 text, quotes included.
std::string JsonQuote(std::string_view utf8);
