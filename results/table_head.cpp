#include "results/table_head.h"

#include <string>

#include "components/button_face.h"
#include "components/calculator_events.h"
#include "components/session.h"
#include "results/result_keys.h"
#include "surface/accessible.h"
#include "surface/text_field.h"
#include "ui/expand_box.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {

constexpr int kBtnDepth = 10, kBoxDepth = 20;
constexpr double kLabelY = 0;
constexpr double kBoxX = 1.7, kBoxY = 3.4;
constexpr surface::Rgb kCaption = 0x5C5C5C;

struct Columns {
    double updateBtn, t1, t2, t3, t4, t5;
};
constexpr Columns kOneLoan{2, 0, 75, 149, 220.5, 300};
constexpr Columns kCombination{14, 77.2, 113.5, 178.5, 240.5, 307.5};

const char* const kCaptions[] = {"类型", "本月应还", "本月本金", "本月利息", "贷款余额"};

}  // namespace

tableHead::tableHead() {
    for (int i = 0; i < 5; ++i) {
        auto* f = captions_[i] = createTextField("t" + std::to_string(i + 1), i + 1, 0, kLabelY, 60, 18);
        f->setKind(surface::TextField::Kind::Static);
        f->setColor(kCaption);
        f->setAutoSize(surface::TextField::AutoSize::Left);
        f->setText(QString::fromUtf8(kCaptions[i]));
        f->setAccessible({.role = surface::Role::ColumnHeader, .name = [f] { return f->text(); }});
    }

    updateBtn_ = createChild("updateBtn", kBtnDepth);
    face_ = updateBtn_->createChild<PeriodButtonFace>("face", 1, false);
    auto* label = label_ = updateBtn_->createTextField("label", 2, 0, -1, PeriodButtonFace::kWidth - 3, 18);
    label->setKind(surface::TextField::Kind::Static);
    label->setColor(palette::kWhite);
    label->setAlign(surface::TextField::Align::Center);
    label->setText(QStringLiteral("期数/月份"));
    auto* face = face_;
    updateBtn_->setOnRollOver([face] { face->setOver(true); });
    updateBtn_->setOnRollOut([face] { face->setOver(false); });
    updateBtn_->setOnDragOver([face] { face->setOver(true); });
    updateBtn_->setOnDragOut([face] { face->setOver(false); });
    updateBtn_->setOnPress([face] { face->setOver(true); });
    updateBtn_->setOnReleaseOutside([face] { face->setOver(false); });
    updateBtn_->setOnRelease([this] { broadcaster(*this).broadcastEvent(events::UpdateDate{}); });

    collapseBtn_ = createChild<ExpandBox>("collapseBtn", kBoxDepth);
    collapseBtn_->setPosition(kBoxX, kBoxY);
    collapseBtn_->setOnRelease([this] { collapseAll(); });
}

surface::TextField* tableHead::t(int column) const {
    return column >= 1 && column <= 5 ? captions_[static_cast<std::size_t>(column - 1)] : nullptr;
}

void tableHead::onLoad() {
    layout(false);
    updateBtn_->setEnabled(false);
    panelRegistry(*this).set(keys::tableHead, this);
    listen<events::HandleTHead>([this](const events::HandleTHead& e) { handleTHead(e); });
    ListeningObject::onLoad();
}

void tableHead::handleTHead(const events::HandleTHead& evt) {
    updateBtn_->setEnabled(true);
    layout(evt.id != 0);
}

void tableHead::layout(bool combination) {
    const Columns& c = combination ? kCombination : kOneLoan;
    updateBtn_->setX(c.updateBtn);
    const double xs[] = {c.t1, c.t2, c.t3, c.t4, c.t5};
    for (int i = 0; i < 5; ++i) t(i + 1)->setX(xs[i]);
    t(1)->setVisible(combination);
    collapseBtn_->setVisible(combination);
}

QStringList tableHead::columnTitles() const {
    QStringList titles{label_->text()};
    for (const surface::TextField* caption : captions_)
        if (caption->visible()) titles << caption->text();
    return titles;
}

void tableHead::resetCollapse() { collapseBtn_->setLook(ExpandBox::Look::Plus); }

void tableHead::collapseAll() {
    broadcaster(*this).broadcastEvent(events::Collapse{});
    collapseBtn_->setLook(collapseBtn_->look() == ExpandBox::Look::Plus ? ExpandBox::Look::Minus
                                                                        : ExpandBox::Look::Plus);
}

}  // namespace vnl::components
