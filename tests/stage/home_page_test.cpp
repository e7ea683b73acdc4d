// Where the help link leads.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "stage/home_page.h"

using vnl::homePageAddress;

TEST(HomePage, TheSettingWinsElseTheShippedPage) {
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    QDir().mkpath(bin);
    EXPECT_EQ(homePageAddress(QStringLiteral(" https://example.org/ "), bin), "https://example.org/");
    EXPECT_EQ(homePageAddress(QString(), bin), QString());

    QDir().mkpath(dir.filePath("share/loancalc/help"));
    QFile installed(dir.filePath("share/loancalc/help/index.html"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    EXPECT_EQ(QUrl(homePageAddress(QString(), bin)).toLocalFile(), QFileInfo(installed.fileName()).canonicalFilePath());

    QDir().mkpath(bin + "/help");
    QFile beside(bin + "/help/index.html");
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(QUrl(homePageAddress(QString(), bin)).toLocalFile(), QFileInfo(beside.fileName()).canonicalFilePath());
}
