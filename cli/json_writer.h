#pragma once
// A small streaming JSON writer for the command-line tool's one output document.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Inside an object: the next value's name.
    void key(std::string_view name);
    void string(std::string_view text);
    // Shortest text without an exponent that reads back to the same double; NaN and
    // infinities as null.
    void number(double value);
    void integer(long long value);
    void boolean(bool value);
    void null();
    // An array of numbers, each written as number() writes it.
    void numbers(std::initializer_list<double> values);

    const std::string& text() const { return out_; }

private:
    void beforeValue();
    void writeQuoted(std::string_view text);
    std::string out_;
    // One entry per open container: true once it holds an element.
    std::vector<bool> hasElement_;
    bool afterKey_ = false;
};

// Writes the finished document and a line break to stdout.
void printDocument(const JsonWriter& w);

// The shortest round-trip decimal text of a finite double, never in exponent form, and
// a zero without a sign.
std::string shortestNumberText(double value);

}  // namespace cli
