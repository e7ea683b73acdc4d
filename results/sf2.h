#pragma once
// Taxes and fees of a second-hand home, seller's side, in two printed variants: the
// ordinary home (layout sf2) and the non-ordinary one (layout sf3) differ only in the
// rule texts; both show the same three computed amounts and no total.

#include <array>
#include <optional>

#include "components/help_tip.h"
#include "results/sf_out.h"

namespace surface {
class TextField;
}

namespace vnl {

class sf2 : public sfOut {
public:
    static constexpr double kHeight = 200;
    static inline const QString kHelpText =
        QStringLiteral("不能正确计算房屋原值和应纳税额的，在住房转让收入1%-3%的幅度内确定。");

    // nonOrdinary: the sf3 variant.
    explicit sf2(bool nonOrdinary = false);

    // Always list 1: the seller's taxes do not depend on the kind of home.
    void showResult() override;

    // The open help tip, if any.
    const std::optional<Help>& tip() const { return tip_; }

private:
    void buildHelp();

    std::array<surface::TextField*, 3> cells_{};  // t1-t3
    std::optional<Help> tip_;
};

}  // namespace vnl
