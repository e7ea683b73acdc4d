// The program's command line: answered without a window, or passed on to Qt and the
// calculator.

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

#include "command_line.h"

using host::CommandLineAnswer;
using host::readCommandLine;
using host::StartOptions;

namespace {

QStringList line(std::initializer_list<const char*> words) {
    QStringList out{QStringLiteral("/usr/bin/loancalc")};
    for (const char* w : words) out << QString::fromUtf8(w);
    return out;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { QCoreApplication::setApplicationVersion(QStringLiteral("7.3.1")); }
    void TearDown() override { QCoreApplication::setApplicationVersion(QString()); }
};

}  // namespace

TEST_F(CommandLine, QtsOwnOptionsAndTheirValuesPassToTheCalculator) {
    struct Case {
        QStringList words;
        QString display;
    };
    const std::vector<Case> cases = {
        {line({}), QString()},
        {line({"-platform", "offscreen"}), QString()},
        {line({"--platform", "xcb", "-reverse"}), QString()},
        {line({"-display", ":3"}), QStringLiteral(":3")},
        {line({"--display=:4.0"}), QStringLiteral(":4.0")},
        // A value that looks like an option of ours is still the option's value.
        {line({"-qwindowtitle", "--version"}), QString()},
        {line({"-style=fusion", "-stylesheet", "a.qss", "-session", "1234_5", "-name", "calc"}), QString()},
        {line({"-nograb", "-dograb", "-visual", "33", "-geometry", "706x448+0+0", "-qmljsdebugger=port:1234"}),
         QString()},
    };
    for (const Case& c : cases) {
        const auto read = readCommandLine(c.words);
        const auto* start = std::get_if<StartOptions>(&read);
        ASSERT_NE(start, nullptr) << qPrintable(c.words.join(' ')) << ": "
                                  << qPrintable(std::get<CommandLineAnswer>(read).err);
        EXPECT_EQ(start->display, c.display) << qPrintable(c.words.join(' '));
    }
}

TEST_F(CommandLine, HelpAndVersionAreAnsweredOnStandardOutput) {
    for (const auto& words : {line({"--version"}), line({"-v"}), line({"-platform", "xcb", "--version"})}) {
        const auto answer = std::get<CommandLineAnswer>(readCommandLine(words));
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.out, QStringLiteral("loancalc 7.3.1\n")) << qPrintable(words.join(' '));
        EXPECT_EQ(answer.err, QString());
    }
    for (const auto& words : {line({"--help"}), line({"-h"}), line({"-display", ":1", "--help"})}) {
        const auto answer = std::get<CommandLineAnswer>(readCommandLine(words));
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.err, QString());
        EXPECT_TRUE(answer.out.startsWith(QStringLiteral("Usage: loancalc [options]\n"))) << qPrintable(answer.out);
        for (const char* option : {"-h, --help", "--help-all", "-v, --version", "-platform", "-display"}) {
            EXPECT_TRUE(answer.out.contains(QString::fromLatin1(option))) << option;
        }
        // Qt's options wait for --help-all: the short help lists three.
        EXPECT_FALSE(answer.out.contains(QStringLiteral("--platform <"))) << qPrintable(answer.out);
        // Help a terminal shows without breaking its lines.
        for (const QString& l : answer.out.split('\n')) {
            EXPECT_LE(l.size(), 80) << qPrintable(l);
        }
    }
    const auto all = std::get<CommandLineAnswer>(readCommandLine(line({"--help-all"})));
    EXPECT_EQ(all.status, 0);
    for (const char* option :
         {"--platform <name[:options]>", "--display <display>", "--style <style>", "--reverse", "--version"}) {
        EXPECT_TRUE(all.out.contains(QString::fromLatin1(option))) << option;
    }
}

TEST_F(CommandLine, WhatItDoesNotKnowEndsItWithAMessage) {
    struct Case {
        QStringList words;
        const char* named;  // what the message must name
    };
    const std::vector<Case> cases = {
        {line({"--bogus"}), "bogus"},
        {line({"-x"}), "'x'"},
        {line({"--principal=1000000"}), "principal"},
        {line({"--version=2"}), "version"},
        {line({"-display"}), "-display"},
        {line({"file.txt"}), "file.txt"},
        {line({"-platform", "offscreen", "extra"}), "extra"},
        // An unknown word wins over help, as Qt's own parser has it.
        {line({"--bogus", "--help"}), "bogus"},
    };
    for (const Case& c : cases) {
        const auto read = readCommandLine(c.words);
        const auto* answer = std::get_if<CommandLineAnswer>(&read);
        ASSERT_NE(answer, nullptr) << qPrintable(c.words.join(' '));
        EXPECT_EQ(answer->status, 2) << qPrintable(c.words.join(' '));
        EXPECT_EQ(answer->out, QString());
        EXPECT_TRUE(answer->err.startsWith(QStringLiteral("loancalc: "))) << qPrintable(answer->err);
        EXPECT_TRUE(answer->err.contains(QString::fromLatin1(c.named))) << qPrintable(answer->err);
        EXPECT_TRUE(answer->err.contains(QStringLiteral("loancalc --help"))) << qPrintable(answer->err);
    }
}
