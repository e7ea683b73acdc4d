#include "json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace cli {

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasElement_.empty()) {
        if (hasElement_.back()) out_ += ',';
        hasElement_.back() = true;
    }
}

void JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    hasElement_.push_back(false);
}

void JsonWriter::endObject() {
    out_ += '}';
    hasElement_.pop_back();
}

void JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    hasElement_.push_back(false);
}

void JsonWriter::endArray() {
    out_ += ']';
    hasElement_.pop_back();
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    writeQuoted(name);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
    beforeValue();
    writeQuoted(text);
}

void JsonWriter::writeQuoted(std::string_view text) {
    out_ += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else {
                out_ += static_cast<char>(c);
            }
        }
    }
    out_ += '"';
}

std::string shortestNumberText(double value) {
    // Fixed notation, still the shortest text that reads back: a reader that cuts a figure
    // to two decimals would turn 8.3e-13 into 8.30. The largest double has 309 places,
    // the smallest 324 fraction digits.
    char buf[400];
    // A zero is written as one, whatever its sign: "-0" is no figure anyone means.
    auto res = std::to_chars(buf, buf + sizeof buf, value == 0 ? 0.0 : value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

void JsonWriter::number(double value) {
    beforeValue();
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    out_ += shortestNumberText(value);
}

void JsonWriter::integer(long long value) {
    beforeValue();
    out_ += std::to_string(value);
}

void JsonWriter::boolean(bool value) {
    beforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

void JsonWriter::numbers(std::initializer_list<double> values) {
    beginArray();
    for (double v : values) number(v);
    endArray();
}

void printDocument(const JsonWriter& w) {
    std::fwrite(w.text().data(), 1, w.text().size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace cli
