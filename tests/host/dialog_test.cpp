// The main window with a real surface in it: shapes, colour key, hiding, the tray,
// the key and mouse filter and dragging by the strip.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

#include "loancalc_dlg.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "surface_view.h"
#include "window_regions.h"

using namespace host;

namespace {

struct Calls {
    std::vector<std::string> log;
    // Whether the desktop has a notification area now.
    bool present = true;
};

class RecordingArea : public TrayArea {
public:
    explicit RecordingArea(Calls& c) : c_(c) {}
    bool add(const QIcon&, const QString&) override { return c_.log.push_back("add"), c_.present; }
    bool modify(const QIcon&, const QString&) override { return c_.log.push_back("modify"), true; }
    bool remove() override { return c_.log.push_back("remove"), true; }
    int trackPopup(const std::vector<TrayMenuItem>&) override { return 0; }
    bool available() const override { return c_.present; }

private:
    Calls& c_;
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, modifiers);
    QApplication::sendEvent(w, &e);
}

void sendKey(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

struct DialogFixture : ::testing::Test {
    surface::Stage stage;
    Calls tray;
    SurfaceView* view = nullptr;
    std::unique_ptr<CLoanCalcDlg> dlg;
    std::vector<std::string> pressed;

    void SetUp() override {
        // A grey page over the whole surface, with one key-coloured square and one
        // square one step off the key.
        auto* page = stage.root()->createChild("page", 1);
        page->graphics().beginFill(0xCACACA);
        page->graphics().drawRect(0, 0, 706, 448);
        page->graphics().endFill();
        page->setOnPress([this] { pressed.push_back("page"); });
        auto* hole = stage.root()->createChild("hole", 2);
        hole->graphics().beginFill(0x00FF00);
        hole->graphics().drawRect(300, 100, 10, 10);
        hole->graphics().endFill();
        auto* nearKey = stage.root()->createChild("nearKey", 3);
        nearKey->graphics().beginFill(0x00FE00);
        nearKey->graphics().drawRect(320, 100, 10, 10);
        nearKey->graphics().endFill();

        view = new SurfaceView(stage);
        dlg = std::make_unique<CLoanCalcDlg>(view, std::make_unique<RecordingArea>(tray));
        dlg->OnInitDialog();
        view->present();
        dlg->show();
    }

    // Paints reach a window only once it is on the screen.
    void waitUntilExposed() {
        QElapsedTimer waited;
        waited.start();
        while (!dlg->windowHandle()->isExposed() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        ASSERT_TRUE(dlg->windowHandle()->isExposed());
    }

    // The calculator's input panel comes up and is painted; queued work runs.
    void bringUpInputPanel() {
        waitUntilExposed();
        dlg->OnFSCommand("ffish_run", "loadEnd");
        view->repaint();
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(DialogFixture, CommandsChangeTheShapeAndNearMissesDoNot) {
    EXPECT_EQ(dlg->currentShape(), loadingRegion());
    for (const char* arg : {"load", "Min", "min ", "close\n", "startDrag", "stopDrag", "LoadEnd"}) {
        dlg->OnFSCommand("ffish_run", arg);
    }
    dlg->OnFSCommand("other", "loadEnd");
    EXPECT_EQ(dlg->currentShape(), loadingRegion());
    EXPECT_TRUE(dlg->isVisible());

    dlg->OnFSCommand("ffish_run", "loadEnd");
    EXPECT_EQ(dlg->currentShape(), inputOnlyRegion());
    dlg->OnFSCommand("ffish_run", "open");
    EXPECT_EQ(dlg->currentShape(), fullRegion());
    EXPECT_FALSE(dlg->m_bOpened);
    dlg->OnFSCommand("ffish_run", "openEnd");
    EXPECT_EQ(dlg->currentShape(), twoPanelsRegion());
    EXPECT_TRUE(dlg->m_bOpened);
}

TEST_F(DialogFixture, ExactlyTheKeyColourIsSeeThrough) {
    dlg->OnFSCommand("ffish_run", "open");
    const QRegion visible = dlg->visibleRegion();
    EXPECT_FALSE(visible.contains(QPoint(305, 105)));  // 0x00FF00
    EXPECT_TRUE(visible.contains(QPoint(325, 105)));   // 0x00FE00
    EXPECT_TRUE(visible.contains(QPoint(10, 10)));
    // Outside the shape nothing shows, whatever the colour.
    dlg->OnFSCommand("ffish_run", "openEnd");
    EXPECT_FALSE(dlg->visibleRegion().contains(QPoint(300, 5)));
}

TEST_F(DialogFixture, TheTrayIconComesOnceTheInputPanelIsPainted) {
    waitUntilExposed();
    view->repaint();  // the loading box
    QCoreApplication::processEvents();
    EXPECT_TRUE(tray.log.empty());
    bringUpInputPanel();
    EXPECT_EQ(tray.log, std::vector<std::string>{"add"});
    view->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(tray.log, std::vector<std::string>{"add"});  // once
}

TEST_F(DialogFixture, DeferredWorkWaitsForAPaintAndWhatItChangesIsShown) {
    waitUntilExposed();
    QCoreApplication::processEvents();
    bool ran = false;
    stage.deferPastFrame([&] {
        ran = true;
        auto* late = stage.root()->createChild("late", 4);
        late->graphics().beginFill(0x123456);
        late->graphics().drawRect(0, 0, 20, 20);
        late->graphics().endFill();
    });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran) << "no frame has been painted since";
    view->repaint();
    EXPECT_FALSE(ran) << "the painted frame goes to the screen first";
    QElapsedTimer waited;
    waited.start();
    while (!ran && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_TRUE(ran);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->grab().toImage().pixel(5, 5) & 0xFFFFFF, 0x123456u);
}

TEST_F(DialogFixture, TheTrayIconComesWhileTheRatesAreStillLoading) {
    QElapsedTimer waited;
    waited.start();
    while (tray.log.empty() && waited.elapsed() < 10 * CLoanCalcDlg::kTrayIconLatestMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(tray.log, std::vector<std::string>{"add"});
    EXPECT_EQ(dlg->currentShape(), loadingRegion());
}

TEST_F(DialogFixture, CloseHidesUntilTheTrayBringsItBackAndExitEnds) {
    bringUpInputPanel();
    dlg->OnFSCommand("ffish_run", "close");
    EXPECT_FALSE(dlg->isVisible());
    dlg->OnTrayNotify(IDR_TRAYMENU, TrayMouse::LeftDown);
    EXPECT_TRUE(dlg->isVisible());

    dlg->close();  // Alt+F4 or the taskbar
    EXPECT_FALSE(dlg->isVisible());
    dlg->OnCommand(ID_TRAY_SHOW);
    EXPECT_TRUE(dlg->isVisible());

    dlg->OnCommand(ID_TRAY_EXIT);
    EXPECT_TRUE(dlg->m_bExit);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(tray.log, (std::vector<std::string>{"add", "remove"}));
}

// On a desktop without a notification area the icon cannot bring a hidden window back:
// closing ends the program. An area that starts later gets the icon, and close hides again.
TEST_F(DialogFixture, WithoutANotificationAreaCloseEndsAndALaterAreaGetsTheIcon) {
    tray.present = false;
    bringUpInputPanel();
    EXPECT_EQ(tray.log, std::vector<std::string>{"add"});
    tray.present = true;
    QElapsedTimer waited;
    waited.start();
    while (tray.log.size() < 2 && waited.elapsed() < 3 * CLoanCalcDlg::kTrayRetryMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(tray.log, (std::vector<std::string>{"add", "add"})) << "docked once the area came";
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->m_bExit) << "hidden, with the icon to bring it back";
    dlg->OnCommand(ID_TRAY_SHOW);

    tray.present = false;  // the notification area ends
    dlg->close();
    EXPECT_TRUE(dlg->m_bExit);
    EXPECT_FALSE(dlg->isVisible());
}

// Enter and Escape are the calculator's keys now: they reach the surface, which may use
// them; neither closes the window, and neither types into a field.
TEST_F(DialogFixture, EnterAndEscapeReachTheCalculatorAndNeverCloseTheWindow) {
    auto* field = stage.root()->createTextField("field", 10, 20, 20, 100, 40);
    field->setKind(surface::TextField::Kind::Input);
    std::vector<int> heard;
    field->parent()->setOnKey([&heard](int key, int, const QString&) {
        heard.push_back(key);
        return true;
    });
    ASSERT_TRUE(stage.setFocus(field));
    sendKey(view, Qt::Key_1, "1");
    sendKey(view, Qt::Key_Return, "\r");
    sendKey(view, Qt::Key_Enter, "\r");
    sendKey(view, Qt::Key_Escape, "\x1b");
    sendKey(view, Qt::Key_2, "2");
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_EQ(heard, (std::vector<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}));
    EXPECT_TRUE(dlg->isVisible());
}

// Without a menu under it, a right press does nothing: no press handler hears it.
TEST_F(DialogFixture, RightPressesReachNoPressHandlerLeftPressesReachTheSurface) {
    dlg->OnFSCommand("ffish_run", "open");
    sendMouse(view, QEvent::MouseButtonPress, QPoint(50, 200), Qt::RightButton, Qt::RightButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(50, 200), Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(pressed.empty());
    sendMouse(view, QEvent::MouseButtonPress, QPoint(50, 200), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(50, 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(pressed, std::vector<std::string>{"page"});
}

TEST_F(DialogFixture, TheStripDragsTheWindowAndThePressStillReachesTheSurface) {
    dlg->OnFSCommand("ffish_run", "loadEnd");
    const QPoint start = dlg->pos();

    // Outside the strip: no drag.
    sendMouse(view, QEvent::MouseButtonPress, QPoint(209, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(dlg->isDragging());
    sendMouse(view, QEvent::MouseMove, QPoint(239, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(239, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(dlg->pos(), start);

    pressed.clear();
    sendMouse(view, QEvent::MouseButtonPress, QPoint(210, 1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(dlg->isDragging());
    EXPECT_EQ(pressed, std::vector<std::string>{"page"});
    sendMouse(view, QEvent::MouseMove, QPoint(240, 21), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dlg->pos(), start + QPoint(30, 20));
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(210, 1), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(dlg->isDragging());

    // After the panels opened the strip is on the left.
    dlg->OnFSCommand("ffish_run", "openEnd");
    sendMouse(view, QEvent::MouseButtonPress, QPoint(300, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(dlg->isDragging());
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(300, 10), Qt::LeftButton, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, QPoint(287, 49), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(dlg->isDragging());
}

TEST_F(DialogFixture, TheCaretBlinksAndTypingShowsItAgain) {
    dlg->OnFSCommand("ffish_run", "open");
    auto* field = stage.root()->createTextField("field", 10, 20, 20, 100, 20);
    field->setKind(surface::TextField::Kind::Input);
    field->graphics().beginFill(0xFFFFFF);
    field->graphics().drawRect(0, 0, 100, 20);
    field->graphics().endFill();
    ASSERT_TRUE(stage.setFocus(field));
    view->present();
    // Dark pixels in the empty field's box: the caret alone.
    auto caretPixels = [&] {
        int dark = 0;
        for (int y = 20; y < 40; ++y)
            for (int x = 20; x < 120; ++x) dark += qGray(view->frame().pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(caretPixels(), 0);
    view->blinkCaret();
    EXPECT_EQ(caretPixels(), 0);
    sendKey(view, Qt::Key_Right);
    EXPECT_GT(caretPixels(), 0);
}

TEST_F(DialogFixture, TheCaretBlinksOnlyWithAFocusedFieldInTheActiveWindow) {
    auto* field = stage.root()->createTextField("field", 10, 20, 20, 100, 20);
    field->setKind(surface::TextField::Kind::Input);
    auto* other = stage.root()->createTextField("other", 11, 20, 60, 100, 20);
    other->setKind(surface::TextField::Kind::Input);
    struct Step {
        const char* what;
        surface::TextField* focus;
        bool active;
        bool blinking;
    };
    const Step steps[] = {
        {"no focus, active window", nullptr, true, false},        {"focus in the active window", field, true, true},
        {"focus moves to another field", other, true, true},      {"the window is deactivated", other, false, false},
        {"the focus goes while inactive", nullptr, false, false}, {"focus while inactive", field, false, false},
        {"the window is activated again", field, true, true},     {"the focus goes while active", nullptr, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QApplication::setActiveWindow(s.active ? dlg.get() : nullptr);
        ASSERT_EQ(view->isActiveWindow(), s.active);
        stage.setFocus(s.focus);
        EXPECT_EQ(view->caretBlinking(), s.blinking);
    }
    // A blink that hid the caret does not leave it hidden when the window goes inactive.
    stage.setFocus(field);
    QApplication::setActiveWindow(dlg.get());
    view->blinkCaret();
    ASSERT_FALSE(field->caretShown());
    QApplication::setActiveWindow(nullptr);
    EXPECT_FALSE(view->caretBlinking());
    EXPECT_TRUE(field->caretShown());
}

TEST_F(DialogFixture, ShiftClickInTheFocusedFieldExtendsItsSelection) {
    auto* field = stage.root()->createTextField("field", 10, 20, 20, 200, 20);
    field->setKind(surface::TextField::Kind::Input);
    field->setText(QStringLiteral("123456789"));
    sendMouse(view, QEvent::MouseButtonPress, QPoint(21, 30), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(21, 30), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(stage.focus(), field);
    ASSERT_EQ(field->caretIndex(), 0);
    sendMouse(view, QEvent::MouseButtonPress, QPoint(210, 30), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(view, QEvent::MouseButtonRelease, QPoint(210, 30), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(field->selectionBegin(), 0);
    EXPECT_EQ(field->selectionEnd(), 9);
    EXPECT_EQ(stage.copySelection(), QStringLiteral("123456789"));
}

TEST_F(DialogFixture, FineWheelStepsAddUpToLines) {
    int lines = 0;
    std::vector<int> deltas;
    stage.addMouseListener({.onMouseWheel = [&](int d) {
        lines += d;
        deltas.push_back(d);
    }});
    auto wheel = [&](int angle) {
        const QPointF at(50, 200);
        QWheelEvent e(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    };
    wheel(120);
    EXPECT_EQ(lines, 3) << "a notch: three lines";
    lines = 0;
    for (int i = 0; i < 8; ++i) wheel(15);  // a high-resolution wheel: eighths of a notch
    EXPECT_EQ(lines, 3);
    lines = 0;
    for (int i = 0; i < 8; ++i) wheel(-15);
    EXPECT_EQ(lines, -3);
    for (int d : deltas) EXPECT_NE(d, 0);
}
