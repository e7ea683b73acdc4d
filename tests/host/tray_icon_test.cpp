// The tray icon's bookkeeping and its answers to mouse events, against a recording area.

#include <gtest/gtest.h>

#include "app_identity.h"
#include "tray_icon.h"

using namespace host;

namespace {

struct Recorder {
    std::vector<std::string> calls;
    bool accept = true;
    int menuChoice = 0;
    std::vector<TrayMenuItem> lastMenu;
};

class RecordingArea : public TrayArea {
public:
    explicit RecordingArea(Recorder& r) : r_(r) {}
    bool add(const QIcon&, const QString& tip) override {
        r_.calls.push_back("add:" + tip.toStdString());
        return r_.accept;
    }
    bool modify(const QIcon&, const QString& tip) override {
        r_.calls.push_back("modify:" + tip.toStdString());
        return r_.accept;
    }
    bool remove() override {
        r_.calls.push_back("remove");
        return r_.accept;
    }
    int trackPopup(const std::vector<TrayMenuItem>& items) override {
        r_.calls.push_back("menu");
        r_.lastMenu = items;
        return r_.menuChoice;
    }

private:
    Recorder& r_;
};

struct TrayFixture : ::testing::Test {
    Recorder rec;
    std::vector<int> commands;
    std::unique_ptr<CTrayIcon> tray;
    void SetUp() override {
        tray = std::make_unique<CTrayIcon>(IDR_TRAYMENU, std::make_unique<RecordingArea>(rec));
        tray->SetTarget([this](int c) { commands.push_back(c); });
    }
};

const std::string kTip = "add:" + kAppTitle.toStdString();

}  // namespace

TEST_F(TrayFixture, ShowsTheApplicationIconWithTheTitleAsTipThenModifiesAndRemoves) {
    EXPECT_TRUE(tray->ShowResourceIcon(IDR_MAINFRAME));
    EXPECT_TRUE(tray->isShown());
    EXPECT_EQ(tray->tip(), kAppTitle);
    const QIcon other;
    EXPECT_TRUE(tray->UpdateIcon(&other, nullptr));
    EXPECT_TRUE(tray->ShowResourceIcon(0));
    EXPECT_FALSE(tray->isShown());
    // Removing an icon that is not shown asks nothing of the area.
    EXPECT_TRUE(tray->UpdateIcon(nullptr, nullptr));
    tray.reset();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{kTip, "modify:" + kAppTitle.toStdString(), "remove"}));
}

TEST_F(TrayFixture, RefusedAddLeavesNoIconAndTheNextUpdateAddsAgain) {
    rec.accept = false;
    EXPECT_FALSE(tray->ShowResourceIcon(IDR_MAINFRAME));
    EXPECT_FALSE(tray->isShown());
    rec.accept = true;
    EXPECT_TRUE(tray->ShowResourceIcon(IDR_MAINFRAME));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{kTip, kTip}));
    tray.reset();  // the destructor removes the icon that is shown
    EXPECT_EQ(rec.calls.back(), "remove");
}

TEST_F(TrayFixture, TipIsClampedTo63Characters) {
    const QString longTip(100, QChar(u'房'));
    const QIcon icon;
    tray->UpdateIcon(&icon, &longTip);
    EXPECT_EQ(tray->tip().size(), 63);
}

TEST_F(TrayFixture, RightClickOpensTheMenuAndForwardsTheChoice) {
    tray->ShowResourceIcon(IDR_MAINFRAME);
    rec.menuChoice = ID_TRAY_EXIT;
    EXPECT_EQ(tray->HandleNotify(IDR_TRAYMENU, TrayMouse::RightUp), 1);
    ASSERT_EQ(rec.lastMenu.size(), 3u);
    EXPECT_EQ(rec.lastMenu[0].text, QStringLiteral("显示界面"));
    EXPECT_TRUE(rec.lastMenu[0].isDefault);
    EXPECT_EQ(rec.lastMenu[0].command, ID_TRAY_SHOW);
    EXPECT_TRUE(rec.lastMenu[1].text.isEmpty());  // separator
    EXPECT_EQ(rec.lastMenu[2].text, QStringLiteral("退出"));
    EXPECT_EQ(rec.lastMenu[2].command, ID_TRAY_EXIT);
    EXPECT_EQ(commands, std::vector<int>{ID_TRAY_EXIT});

    rec.menuChoice = 0;  // menu dismissed
    EXPECT_EQ(tray->HandleNotify(IDR_TRAYMENU, TrayMouse::RightUp), 1);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(TrayFixture, DoubleClickSendsTheShowCommandOtherEventsAreIgnored) {
    EXPECT_EQ(tray->HandleNotify(IDR_TRAYMENU, TrayMouse::LeftDoubleClick), 1);
    EXPECT_EQ(commands, std::vector<int>{ID_TRAY_SHOW});
    EXPECT_EQ(tray->HandleNotify(IDR_TRAYMENU, TrayMouse::LeftDown), 0);
    EXPECT_EQ(tray->HandleNotify(IDR_TRAYMENU, TrayMouse::Other), 0);
    EXPECT_EQ(tray->HandleNotify(IDR_MAINFRAME, TrayMouse::RightUp), 0);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "menu"), 0);
}
