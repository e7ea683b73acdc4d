// A stage with a person's pointer and keyboard to drive what a test builds on it.
#pragma once

#include <QPointF>
#include <QString>

#include <gtest/gtest.h>

#include "components/session.h"
#include "surface/display_object.h"
#include "surface/stage.h"

namespace uitest {

struct PersonAtStage : ::testing::Test {
    surface::Stage stage;

    // What the calculator's parts on this stage share, fresh for every test.
    vnl::Session& session() const { return vnl::Session::of(const_cast<surface::Stage&>(stage)); }

    // A person's click: the pointer comes, rests a frame, presses and lets go.
    void click(QPointF at) {
        stage.pointerMove(at);
        stage.tick();
        stage.pointerPress(at);
        stage.pointerRelease(at);
    }
    void clickOn(const surface::DisplayObject& o, QPointF local) { click(o.localToGlobal(local)); }
    // A click in the middle of what `o` draws.
    void clickOn(const surface::DisplayObject& o) { clickOn(o, o.bounds().center()); }
    void type(const QString& keys) {
        for (QChar c : keys) stage.keyPress(0, 0, QString(c));
    }
};

}  // namespace uitest
