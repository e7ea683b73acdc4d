#pragma once
// The combination summary (`vnl::zhOut`): every total of a combination loan combined and,
// on the line beneath, split into its commercial and provident-fund parts. Its method is
// the one the detail table shows too (`_debj_`): one loan, one method, whichever of the
// two panels switches it.

#include <array>

#include "components/out_data.h"
#include "engine/counter.h"
#include "results/loan_summary.h"

namespace vnl {

class zhOut : public results::LoanSummary, public OutData<std::array<classes::Combination, 2>> {
public:
    static constexpr double kFiguresHeight = 252;
    static constexpr double kHelp1X = 223, kHelp1Y = 244;
    static inline const QString kHelp1Text =
        QStringLiteral("如果选择等额本金的贷款方式，每月还款额是不一样的，见每月本息。");

    // Enters itself in the panel registry as "zhOut".
    zhOut();

    // [0]: both parts by equal principal, [1]: by equal installment.
    void outData(std::array<classes::Combination, 2> value) override;
    const std::array<classes::Combination, 2>& outData() const override { return _outData; }

    void showResult(int val) override;
    void methodChosen(int val) override;

private:
    std::array<classes::Combination, 2> _outData{};
    std::array<surface::TextField*, 13> fields_{};
};

}  // namespace vnl
