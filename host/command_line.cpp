#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace host {

namespace {

// The options QCoreApplication, QGuiApplication, QApplication and the xcb platform take out
// of argv before the program sees it (Qt 6). They are declared here only to be let through
// with their values: Qt itself reads them, later. An empty value name: a flag.
struct QtOption {
    const char* name;
    const char* value;
    const char* text;
};

const QtOption kQtOptions[] = {
    {"platform", "name[:options]",
     "Qt's platform plugin: xcb (X11, and XWayland on Wayland desktops), wayland, offscreen"},
    {"platformpluginpath", "path", "where Qt looks for platform plugins"},
    {"platformtheme", "theme", "Qt's platform theme"},
    {"plugin", "plugin", "an additional Qt plugin to load"},
    {"qwindowgeometry", "geometry", "the window's geometry, as 100x100+50+50"},
    {"qwindowicon", "icon", "the window's icon"},
    {"qwindowtitle", "title", "the window's title"},
    {"reverse", "", "right-to-left layout (a debugging aid)"},
    {"session", "session", "restore an earlier session (used by session managers)"},
    {"style", "style", "Qt's widget style"},
    {"stylesheet", "file", "a Qt style sheet"},
    {"widgetcount", "", "report undestroyed widgets at the end"},
    {"testability", "", "load Qt's testability library"},
    {"qmljsdebugger", "options", "enable the QML debugger"},
    {"display", "display", "the X display to show the window on, instead of $DISPLAY (xcb)"},
    {"name", "name", "the window's instance name for the window manager (xcb)"},
    {"visual", "id", "the X visual to use (xcb)"},
    {"nograb", "", "never grab the mouse (xcb)"},
    {"dograb", "", "grab the mouse even under a debugger (xcb)"},
    {"geometry", "geometry", "the same as -qwindowgeometry (xcb)"},
    {"icon", "icon", "the same as -qwindowicon (xcb)"},
    {"title", "title", "the same as -qwindowtitle (xcb)"},
};

// Qt prints the description as it is: the lines are broken here.
const char* const kDescription =
    "Varnel房贷计算器, a housing-loan calculator: commercial, provident-fund and\n"
    "combination loans, taxes and fees, early repayment.\n"
    "One calculator runs on each desktop: a second start on the same display shows\n"
    "the running window and ends. Qt's own options (-platform NAME, -display DISPLAY,\n"
    "...) are accepted; --help-all lists them. loancalc-cli computes the same\n"
    "figures on the command line.";

// `withQtOptions`: Qt's options listed in the help as well (--help-all).
void describe(QCommandLineParser& parser, bool withQtOptions) {
    // Qt's options are single-dash words (-platform), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QtOption& o : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name), QString::fromUtf8(o.text), QString::fromLatin1(o.value));
        if (!withQtOptions) option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Qt writes the program's path into the usage line only once an application object
// exists, which none does yet; the name the user types is the better one anyway.
QString helpText(bool withQtOptions) {
    QCommandLineParser parser;
    describe(parser, withQtOptions);
    QString text = parser.helpText();
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: loancalc [options]") + text.mid(firstLineEnd);
}

CommandLineAnswer wrong(const QString& what) {
    return {2, QString(),
            QStringLiteral("loancalc: ") + what + QStringLiteral("\nloancalc --help lists the options.\n")};
}

}  // namespace

std::variant<StartOptions, CommandLineAnswer> readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser, false);
    if (!parser.parse(arguments)) return wrong(parser.errorText());
    // Help and version before anything else on the line, as Qt's own parser does.
    if (parser.isSet(QStringLiteral("version"))) {
        return CommandLineAnswer{
            0, QStringLiteral("loancalc ") + QCoreApplication::applicationVersion() + QLatin1Char('\n'), QString()};
    }
    if (parser.isSet(QStringLiteral("help"))) return CommandLineAnswer{0, helpText(false), QString()};
    if (parser.isSet(QStringLiteral("help-all"))) return CommandLineAnswer{0, helpText(true), QString()};
    // The calculator opens no files: a word besides the options is a mistake.
    if (!parser.positionalArguments().isEmpty())
        return wrong(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    return StartOptions{parser.value(QStringLiteral("display"))};
}

}  // namespace host
