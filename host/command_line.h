#pragma once
// The program's command line, read before anything needs a display: --help and --version
// are answered without a window, as desktop programs answer them, and a word the program
// does not know ends it with a message instead of opening the calculator. Qt's own options
// (-platform, -display, -style, ...) are known here as well, so that they pass; Qt reads
// them itself from argv when the application object is made.

#include <QString>
#include <QStringList>

#include <variant>

namespace host {

// What the calculator starts with.
struct StartOptions {
    QString display;  // the -display option (the xcb platform's); empty: $DISPLAY
};

// A command line answered without the calculator: print, and end with `status`.
struct CommandLineAnswer {
    int status = 0;
    QString out;  // for standard output (help, version)
    QString err;  // for standard error (what was wrong)
};

// `arguments` as in argv, the program's name first. The version printed is
// QCoreApplication::applicationVersion().
std::variant<StartOptions, CommandLineAnswer> readCommandLine(const QStringList& arguments);

}  // namespace host
