#pragma once
// The text of a small INI file, read from bytes already in hand (the settings file is
// read once, without waiting on anything in its place; see regular_file.h):
//
//   ; a comment, as is a line that begins with #
//   [group]
//   key = value            ; a comment after a value
//   key = "a value; with what a plain value cannot hold, \"quoted\""
//
// Lines end with LF or CR LF. Names of groups and keys are case-sensitive and lose their
// surrounding blanks, as do plain values. In a plain value a ";" begins a comment and a
// "," makes the value a list, as in the INI files Qt writes; a quoted value holds both
// as text, with \" and \\ for a quote and a backslash. A key given twice keeps the
// last value. A line that is neither is ignored.

#include <map>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rates {

struct IniValue {
    QString text;
    // A plain value held a comma outside quotes: a list, no single text.
    bool list = false;
};

struct IniText {
    // Keyed "group/key"; a key before any group is keyed by its name alone.
    std::map<QString, IniValue> values;
    // The groups named, in file order, each once.
    QStringList groups;
};

// The bytes as UTF-8, as lenient as Qt's own INI reading: a byte that is no part of
// UTF-8 reads as U+FFFD, and a byte order mark of UTF-8 is skipped. nullopt for UTF-16
// text (a byte order mark of UTF-16, or a NUL in the first two bytes, as the first
// character of such a file has), where no name would be found and every key would be
// left out in silence.
std::optional<IniText> readIniText(const QByteArray& bytes);

}  // namespace rates
