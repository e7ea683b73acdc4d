#pragma once
// What the two loan summaries (`vnl::syOut`, `vnl::zhOut`) share: the grey-edged method
// box and figures box, the two method options of which the chosen one is inert, the help
// button, the link to the detail table tab, the method `_id` under which a result is
// shown, and the copy of the figures headed "本息总计（method）". Each summary lays out its
// own figures (and their rows in the copy) and fills them in showResult().

#include <QString>

#include <optional>

#include "components/help_tip.h"
#include "components/method_choice.h"
#include "components/radio_option.h"
#include "results/panel_copy.h"
#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl::results {

class LoanSummary : public surface::DisplayObject, public MethodChoice {
public:
    static constexpr double kWidth = 347;
    static constexpr double kMethodHeight = 48;
    static constexpr double kFiguresY = 53;
    static constexpr double kHelpX = 177, kHelpY = 26;
    static inline const QString kHelpText = QStringLiteral(
        "简单的说，等额本金就是每月还贷的本金相同，利息不同；等额本息就是每月还贷的本金利息之和是一样的。");

    // 0 = equal principal, 1 = equal installment: marks the options, shows that result
    // and makes the other option the one that reacts to clicks.
    void setSelect(int val) final;
    // Fills the figures from the result of method `val`.
    virtual void showResult(int val) = 0;

    int id() const { return _id; }
    const components::RadioOption& rbn(int n) const { return n == 1 ? *rbn1_ : *rbn2_; }
    // The open help tip, if any.
    const std::optional<Help>& tip() const { return tip_; }

protected:
    // `figuresHeight` / `faceHeight`: the figures box's grey and white heights. `close`
    // ends the caption around the link.
    LoanSummary(double figuresHeight, double faceHeight, const QString& close);

    void onLoad() override;
    // After every choice of method, for a summary that shares it.
    virtual void methodChosen(int /*val*/) {}

    // The layer the dotted rules between rows go into.
    surface::DisplayObject& rules() const { return *rules_; }
    int nextDepth() { return depth_++; }

    int _id = 0;
    std::optional<Help> tip_;
    // The figures' rows, as each summary lays them out.
    PanelCopy copy_;

private:
    void buildMethodBox(const QString& close);
    void showMethod(int val);

    components::RadioOption* rbn1_ = nullptr;
    components::RadioOption* rbn2_ = nullptr;
    surface::DisplayObject* rules_ = nullptr;
    int depth_ = 100;
};

}  // namespace vnl::results
