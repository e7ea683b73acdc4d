#include "output.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "engine/counter.h"
#include "engine/locale.h"
#include "engine/number_format.h"

namespace cli {

Output chooseOutput(const Args& args) {
    const bool json = args.flag(kJsonFlag);
    const bool csv = args.flag(kCsvFlag);
    if (json && csv) throw UsageError("options --json and --csv exclude each other");
    if (json) return Output::Json;
    if (csv) return Output::Csv;
    return isatty(STDOUT_FILENO) ? Output::Text : Output::Json;
}

classes::NumberFormat windowFormat() { return classes::NumberFormat(classes::Locale("zh", "CN")); }

classes::NumberFormat textFormat(Output output) {
    return output == Output::Json ? classes::NumberFormat::host() : windowFormat();
}

std::string addZero(const std::string& text) {
    if (text.empty()) return text;
    const auto dot = text.rfind('.');
    if (dot == std::string::npos) return text + ".00";
    // Every "." but the last is dropped, as the window's completion joins the pieces.
    std::string head;
    for (char c : text.substr(0, dot))
        if (c != '.') head += c;
    return head + '.' + (text.substr(dot + 1) + "00").substr(0, 2);
}

std::string amountText(double yuan) { return addZero(windowFormat().format(classes::Counter::toFen(yuan))); }

std::string feeText(double yuan) { return addZero(windowFormat().format(yuan)); }

std::string plainFigure(const std::string& shown) {
    std::string out;
    for (char c : addZero(shown))
        if (c != ',') out += c;
    return out;
}

std::size_t displayWidth(const std::string& utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        // CJK, their punctuation and the full-width forms; the ideographic space included.
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
        width += wide ? 2 : 1;
        i += len;
    }
    return width;
}

std::string TextTable::text() const {
    std::vector<std::size_t> widths;
    for (const auto& r : rows_) {
        if (r.size() < 2) continue;
        if (widths.size() < r.size()) widths.resize(r.size(), 0);
        for (std::size_t i = 0; i < r.size(); ++i) widths[i] = std::max(widths[i], displayWidth(r[i]));
    }
    std::string out;
    for (const auto& r : rows_) {
        std::string line;
        if (r.size() < 2) {
            line = r.empty() ? "" : r.front();
        } else {
            for (std::size_t i = 0; i < r.size(); ++i) {
                const std::string pad(widths[i] - displayWidth(r[i]), ' ');
                if (i > 0) line += "  ";
                line += i == 0 ? r[i] + pad : pad + r[i];
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
        }
        out += line + '\n';
    }
    return out;
}

std::string csvLine(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& c = cells[i];
        if (c.find_first_of(",\"\r\n") == std::string::npos) {
            out += c;
            continue;
        }
        out += '"';
        for (char ch : c) {
            if (ch == '"') out += '"';
            out += ch;
        }
        out += '"';
    }
    return out + '\n';
}

void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::optional<FirstMonth> parseYearMonth(const std::string& word) {
    const auto dash = word.find('-');
    auto digits = [](const std::string& s, std::size_t maxLen) {
        if (s.empty() || s.size() > maxLen) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (dash == std::string::npos) return std::nullopt;
    const std::string y = word.substr(0, dash);
    const std::string m = word.substr(dash + 1);
    if (!digits(y, 6) || !digits(m, 2)) return std::nullopt;
    const FirstMonth ym{true, std::stoi(y), std::stoi(m)};
    if (ym.month < 1 || ym.month > 12) return std::nullopt;
    return ym;
}

FirstMonth yearMonthOption(const Args& args, const std::string& name) {
    if (!args.has(name)) return {};
    const std::string word = args.text(name);
    if (const auto ym = parseYearMonth(word)) return *ym;
    throw UsageError("option --" + name + " takes a month as YYYY-M (month 1-12), not " + word);
}

std::string periodText(long index) { return "第" + std::to_string(index + 1) + "期"; }

std::string dateText(const FirstMonth& first, long index) {
    const long t = first.year * 12L + (first.month - 1) + index;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld.%02ld", t / 12, t % 12 + 1);
    return buf;
}

}  // namespace cli
