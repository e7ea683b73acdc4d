#pragma once
// The small buttons beside a form's fields that explain themselves: a help button (a
// green "?") or a rate table button. While the pointer rests on one, a help tip with
// its text stands in the form, anchored at the button's position plus an offset; it
// goes when the pointer leaves. What a release does is the form's business
// (setOnRelease).

#include <QPointF>
#include <QString>

#include <optional>

#include "components/help_tip.h"
#include "surface/display_object.h"

namespace vnl::forms {

class TipButton : public surface::DisplayObject {
public:
    enum class Look { Help, RateTable };
    static constexpr double kRateWidth = 16, kRateHeight = 14;
    // The tip of every rate table button.
    static inline const QString kRateTip = QStringLiteral("利率");
    static constexpr QPointF kRateTipOffset{-25, -40};

    // The tip shows `tip` at the button's position plus `offset`, in the button's parent.
    TipButton(Look look, QString tip, QPointF offset);

    // The tip shown now, if any.
    const std::optional<Help>& help() const { return help_; }

private:
    void showTip();
    void hideTip();

    QString tip_;
    QPointF offset_;
    std::optional<Help> help_;
};

}  // namespace vnl::forms
