#ifndef TESTS_SUPPORT_CONTENT_JSONLINE_H
#define TESTS_SUPPORT_CONTENT_JSONLINE_H

#include <string>
#include <vector>

// Reads the device's usage-log lines back: each one flat JSON object of string keys
// and values that are strings or integers.
namespace content {

struct JsonField {
    std::string key;
    bool isText = false;
    std::string text; // decoded to UTF-8
    long long number = 0;
};

// The object's fields in line order. False when the line is no such object: raw control
// characters or a bad escape in a string, a lone surrogate, a number out of range,
// anything after the closing brace.
bool ReadJsonLine(const std::string& line, std::vector<JsonField>& fields);

} // namespace content

#endif
