#include "results/loan_summary.h"

#include "components/panel_keys.h"
#include "components/result_tabs.h"
#include "components/session.h"
#include "results/result_text.h"
#include "results/tab_titles.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::results {

namespace {

constexpr surface::Rgb kCaptionInk = 0x5C5C5C;
constexpr double kCaptionX = 9, kCaptionY = 5;
constexpr double kRbn1X = 84.5, kRbn2X = 159.5, kRbnY = 32.8;

// Places `field` right after `before` on its line.
void follow(surface::TextField& field, const surface::TextField& before) {
    field.setX(before.x() + before.fieldWidth() - 4);
}

}  // namespace

LoanSummary::LoanSummary(double figuresHeight, double faceHeight, const QString& close) {
    surface::DisplayObject& container = *createChild("container", 0);
    Dessin::arrondisPlace(container, 0, 0, kWidth, kMethodHeight, 3, palette::kRule, 100);
    Dessin::arrondisPlace(container, 0.5, 0.5, kWidth - 1, kMethodHeight - 1, 3, palette::kWhite, 100);
    Dessin::arrondisPlace(container, 0, kFiguresY, kWidth, figuresHeight, 3, palette::kRule, 100);
    Dessin::arrondisPlace(container, 0.5, kFiguresY + 0.5, kWidth - 1, faceHeight, 3, palette::kWhite, 100);
    rules_ = createChild("rules", 1);
    buildMethodBox(close);
    offerCopy(*this, [this] { return copy_.text(titleWithMethod(kSummaryTitle, _id)); });
    describePanel(*this, [this] { return titleWithMethod(kSummaryTitle, _id); });
}

void LoanSummary::buildMethodBox(const QString& close) {
    surface::TextField& caption =
        addLabel(*this, "caption", nextDepth(), kCaptionX, kCaptionY, QStringLiteral("还款方式"), kCaptionInk);
    caption.setFont(QStringLiteral("Microsoft YaHei"), 12);

    // "（详情请参见" + link + close, on the caption's line.
    surface::TextField& open = addLabel(*this, "see", nextDepth(), 0, kCaptionY + 1, QStringLiteral("（详情请参见"));
    follow(open, caption);
    surface::TextField& item = *createTextField("item", nextDepth(), 0, kCaptionY + 1, 60, kRowHeight);
    item.setSelectable(false);
    item.setColor(palette::kGreen);
    item.setAutoSize(surface::TextField::AutoSize::Left);
    item.setText(QStringLiteral("每月本息"));
    follow(item, open);
    surface::TextField& end = addLabel(*this, "seeEnd", nextDepth(), 0, kCaptionY + 1, close);
    follow(end, item);
    surface::TextField* link = &item;
    item.setHandCursor(true);
    item.setOnRollOver([link] { link->setUnderline(true); });
    item.setOnRollOut([link] { link->setUnderline(false); });
    item.setOnDragOut([link] { link->setUnderline(false); });
    item.setOnReleaseOutside([link] { link->setUnderline(false); });
    item.setOnRelease(
        [this] { panelRegistry(*this).with(keys::tabB, [](ResultTabs& t) { t.setSelect(ResultTabs::kDetailTab); }); });

    rbn1_ = createChild<components::RadioOption>("rbn1", nextDepth(), QStringLiteral("等额本金"), kMethodOptionLayout);
    rbn1_->setPosition(kRbn1X, kRbnY);
    rbn2_ = createChild<components::RadioOption>("rbn2", nextDepth(), QStringLiteral("等额本息"), kMethodOptionLayout);
    rbn2_->setPosition(kRbn2X, kRbnY);
    showMethod(_id);

    addHelpButton(*this, "help", nextDepth(), kHelpX, kHelpY, kHelpText, tip_);
}

void LoanSummary::onLoad() {
    // Shows the current method without recording it: a panel that merely loaded must not
    // reset the choice it shares with the detail table.
    showMethod(_id);
    showResult(_id);
    surface::DisplayObject::onLoad();
}

void LoanSummary::showMethod(int val) {
    const bool first = val == 0;
    rbn1_->setState(first ? components::RadioOption::kSelected : components::RadioOption::kNotSelected);
    rbn2_->setState(first ? components::RadioOption::kNotSelected : components::RadioOption::kSelected);
    (first ? rbn1_ : rbn2_)->setOnClick({});
    (first ? rbn2_ : rbn1_)->setOnClick([this, other = first ? 1 : 0] { setSelect(other); });
}

void LoanSummary::setSelect(int val) {
    val = val == 0 ? 0 : 1;
    showMethod(val);
    showResult(val);
    methodChosen(val);
    _id = val;
}

}  // namespace vnl::results
