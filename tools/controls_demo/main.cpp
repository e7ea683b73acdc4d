// A window with the form controls on a plain stage, to try them by hand or under Xvfb:
// two text inputs (the first with the amount-field rule, the second disabled), the combo
// boxes of the loan terms and of the loan ratios, and a push button. Not part of the
// calculator.
//
//   build/controls-demo

#include <QApplication>
#include <QString>

#include <cstdio>

#include "components/calculator_events.h"
#include "components/combo_box.h"
#include "components/face_button.h"
#include "components/text_input.h"
#include "forms/combo_items.h"
#include "forms/rules/amount_field.h"
#include "host/surface_view.h"
#include "surface/stage.h"
#include "ui/dessin.h"

namespace {

// Returns the term box, which tells `onTerm` of every change.
vnl::components::comboBox* build(surface::DisplayObject& root, vnl::Listener& onTerm) {
    vnl::Dessin::arrondisPlace(*root.createChild("panel", 0), 20, 20, 300, 300, 3, 0xCACACA, 100);
    auto* amount = root.createChild<vnl::components::textInput>("amount", 1);
    amount->setPosition(150, 50);
    amount->tabInx(1);
    amount->setEditRule(
        [](const QString& edited, const QString& oldVal) {
            return QString::fromStdString(vnl::forms::amountFieldText(edited.toStdString(), oldVal.toStdString()));
        },
        nullptr);
    auto* disabled = root.createChild<vnl::components::textInput>("disabled", 2);
    disabled->setPosition(150, 80);
    disabled->setText(QStringLiteral("7.20"));
    disabled->isEnabled(false);
    auto* term = root.createChild<vnl::components::comboBox>("term", 3);
    term->setPosition(150, 110);
    term->dataProvider(vnl::forms::comboItems(vnl::forms::_qs));
    term->wid(119);
    term->_rowNum = 8;
    term->selectedIdx(15);
    auto* few = root.createChild<vnl::components::comboBox>("few", 4);
    few->setPosition(150, 140);
    few->dataProvider(vnl::forms::comboItems(vnl::forms::_cs));
    few->wid(119);
    few->_rowNum = 8;
    few->selectedIdx(2);
    auto* button = root.createChild<vnl::FaceButton>("sumbit", 5, QStringLiteral("开始计算"));
    button->setPosition(130, 280);
    term->addEventListener<vnl::events::OnChanged>(onTerm);
    return term;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    surface::Stage stage;
    host::SurfaceView view(stage);
    view.setWindowTitle(QStringLiteral("controls-demo"));
    view.setFixedSize(surface::Stage::kSurfaceWidth, surface::Stage::kSurfaceHeight);
    // What a form would do with a new term: here, say it.
    vnl::components::comboBox* term = nullptr;
    vnl::TypedListener<vnl::events::OnChanged> onTerm([&term](const vnl::events::OnChanged&) {
        std::printf("term: %s\n", term ? qPrintable(term->label()) : "?");
        std::fflush(stdout);
    });
    stage.run([&] { term = build(*stage.root(), onTerm); });
    view.start();
    view.show();
    return app.exec();
}
