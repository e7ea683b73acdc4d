#pragma once
// The loan summary (`vnl::syOut`) of a commercial or provident-fund loan: the loan amount,
// the term and the four totals under the method chosen in its method box. The choice is
// the one the detail table shows too, so this panel records it in `_debj_`.

#include <array>

#include "components/out_data.h"
#include "engine/cal.h"
#include "results/loan_summary.h"

namespace classes {
class NumberFormat;
}

namespace vnl {

class syOut : public results::LoanSummary, public OutData<std::array<classes::Schedule, 2>> {
public:
    static constexpr double kFiguresHeight = 188;

    // Enters itself in the panel registry as "syOut".
    syOut();

    // [0]: equal principal, [1]: equal installment. Shown under the current method.
    void outData(std::array<classes::Schedule, 2> value) override;
    const std::array<classes::Schedule, 2>& outData() const override { return _outData; }

    void showResult(int val) override;

    // An amount as the figures show it: rounded to fen, grouped in `format`'s symbols, two
    // decimals; NaN shows nothing.
    static QString amount(double yuan, const classes::NumberFormat& format);

protected:
    void methodChosen(int val) override;

private:
    std::array<classes::Schedule, 2> _outData{};
    bool hasResult_ = false;
    std::array<surface::TextField*, 6> fields_{};
};

}  // namespace vnl
