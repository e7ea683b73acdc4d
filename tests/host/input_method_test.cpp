// Input methods on the surface's view: they are on while a field has the focus, their
// commits are typed into it through its mapping and edit rule, their composition shows
// at its caret, and they learn where that caret is.

#include <QApplication>
#include <QInputMethodEvent>

#include <gtest/gtest.h>

#include "components/text_input.h"
#include "forms/rules/amount_field.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "surface_view.h"

using host::SurfaceView;

namespace {

struct InputMethod : ::testing::Test {
    surface::Stage stage;
    std::unique_ptr<SurfaceView> view;
    vnl::components::textInput* amount = nullptr;

    void SetUp() override {
        stage.run([&] {
            amount = stage.root()->createChild<vnl::components::textInput>("amount", 1);
            amount->setPosition(200, 150);
            amount->setEditRule(
                [](const QString& edited, const QString& oldVal) {
                    return QString::fromStdString(
                        vnl::forms::amountFieldText(edited.toStdString(), oldVal.toStdString()));
                },
                nullptr);
        });
        view = std::make_unique<SurfaceView>(stage);
        view->start();
    }

    void send(const QString& preedit, const QString& commit, int cursor = -1) {
        QList<QInputMethodEvent::Attribute> attributes;
        if (cursor >= 0) attributes.append({QInputMethodEvent::Cursor, cursor, 1, QVariant()});
        QInputMethodEvent event(preedit, attributes);
        event.setCommitString(commit);
        QApplication::sendEvent(view.get(), &event);
    }
    QVariant query(Qt::InputMethodQuery q) const { return view->inputMethodQuery(q); }
};

}  // namespace

TEST_F(InputMethod, IsOnOnlyWhileAnEditableFieldHasTheFocus) {
    EXPECT_FALSE(view->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(query(Qt::ImEnabled).toBool());
    stage.setFocus(amount->input());
    EXPECT_TRUE(view->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(query(Qt::ImEnabled).toBool());
    amount->isEnabled(false);  // drops the focus
    EXPECT_FALSE(view->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(query(Qt::ImEnabled).toBool());

    // Without a field a commit goes nowhere.
    send({}, QStringLiteral("５"));
    EXPECT_EQ(amount->text(), "");
}

TEST_F(InputMethod, ACommitIsTypedThroughTheMappingAndTheAmountRule) {
    stage.setFocus(amount->input());
    send(QStringLiteral("ershi"), {}, 2);
    EXPECT_EQ(amount->text(), "") << "a composition is not text";
    EXPECT_EQ(amount->input()->preedit(), "ershi");

    send({}, QStringLiteral("２００００。５"));
    EXPECT_EQ(amount->text(), "20,000.5");
    EXPECT_EQ(amount->oldVal(), "20,000.5") << "the edit rule ran";
    EXPECT_EQ(amount->input()->preedit(), "") << "the commit ends the composition";

    EXPECT_EQ(query(Qt::ImSurroundingText).toString(), "20,000.5");
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 8);
    EXPECT_EQ(query(Qt::ImAnchorPosition).toInt(), 8);

    // A commit and a new composition in one event.
    send(QStringLiteral("ling"), QStringLiteral("０"));
    EXPECT_EQ(amount->text(), "20,000.50");
    EXPECT_EQ(amount->input()->preedit(), "ling");
}

TEST_F(InputMethod, TheCandidateWindowIsToldWhereTheCaretIs) {
    stage.setFocus(amount->input());
    const QRect empty = query(Qt::ImCursorRectangle).toRect();
    // The field is right-aligned: an empty one has its caret at its right end.
    const QRectF box(amount->input()->localToGlobal({0, 0}),
                     amount->input()->localToGlobal({amount->input()->fieldWidth(), amount->input()->fieldHeight()}));
    EXPECT_TRUE(box.contains(QRectF(empty).center())) << "the caret box lies in the field, in view pixels";
    EXPECT_GT(empty.x(), box.center().x());
    EXPECT_GE(empty.height(), 10);

    send({}, QStringLiteral("123456"));
    stage.keyPress(Qt::Key_Home);
    const QRect home = query(Qt::ImCursorRectangle).toRect();
    EXPECT_LT(home.x(), empty.x() - 20) << "it follows the caret";
    EXPECT_EQ(home.y(), empty.y());
}
