#include <cmath>
#include <cstdio>

#include "engine/counter.h"
#include "engine/number_format.h"

namespace classes {

namespace {

const char* const kDatesInconsistent = "预计提前还款时间与第一次还款时间有矛盾，请查实!";
const char* const kAmountPaysAll = "您的提前还款额已足够还清所欠贷款！";

std::string wholeText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// T counts months from year 0: T = year * 12 + month - 1.
std::string monthText(double T) {
    const double year = std::floor(T / 12);
    const double month = T - year * 12 + 1;
    return wholeText(year) + "年" + wholeText(month) + "月";
}

}  // namespace

Refusable<Prepayment> Counter::tqCount(double loanWan, double months, double annualRate, int firstYear, int firstMonth,
                                       int prepayYear, int prepayMonth, int kind, double prepayWan, int handling) {
    const double P0 = loanWan;
    const double N = months;
    const double m = annualRate / 12;
    const double W = prepayWan;

    const double k = (double(prepayYear) * 12 + prepayMonth) - (double(firstYear) * 12 + firstMonth);
    if (k < 0 || k > N) return Refusal{kDatesInconsistent};

    const double A = (P0 * (m * std::pow(1 + m, N))) / (std::pow(1 + m, N) - 1);
    const double T0 = double(firstYear) * 12 + firstMonth + N - 2;
    const double paidBefore = A * k;

    double I = 0;
    double P = 0;
    for (double j = 0; j < k; ++j) {
        I = I + (P0 - P) * m;
        P = (P + A) - (P0 - P) * m;
    }
    // Paying off in the prepayment month: the principal still owed and its month's interest.
    const double payoff = (P0 - P) * (1 + m);

    double paidThisMonth;
    double newPayment;
    double saved;
    std::string lastMonth;
    if (kind == 1) {
        if (W + A >= payoff) return Refusal{kAmountPaysAll};
        P = P + A;
        paidThisMonth = A + W;
        if (handling == 0) {
            double Q = P + W;
            double r = 0;
            while (Q <= P0) {
                Q = (Q + A) - (P0 - Q) * m;
                r = r + 1;
            }
            r = r - 1;
            // The month after the prepayment month, in month-text terms.
            const double nextMonth = double(prepayYear) * 12 + prepayMonth;
            if (r >= 1) {
                newPayment = ((P0 - P - W) * (m * std::pow(1 + m, r))) / (std::pow(1 + m, r) - 1);
                saved = ((A * N - paidBefore) - paidThisMonth) - newPayment * r;
                // With one payment to come, "r - 1 months after the prepayment month" would
                // be the prepayment month itself, before the payment still due.
                lastMonth = monthText(r >= 2 ? nextMonth + r - 2 : nextMonth);
            } else {
                // The count finds no month to come, yet the amount falls short of the
                // payoff (the refusal above): what is really owed after this month's
                // payment and the prepayment is paid, with its month's interest, in the
                // month after, and the saving counts what is really paid.
                const double owed = payoff - A - W;
                newPayment = owed * (1 + m);
                saved = ((A * N - paidBefore) - paidThisMonth) - newPayment;
                lastMonth = monthText(nextMonth);
            }
        } else {
            const double R = N - k;
            // Near the payoff the month's payment, booked whole as principal, leaves the
            // model nothing to spread, though the payoff is not reached: then what is
            // really owed is spread over the months left.
            const double rest = P0 - P - W > 0 ? P0 - P - W : payoff - A - W;
            newPayment = (rest * (m * std::pow(1 + m, R))) / (std::pow(1 + m, R) - 1);
            saved = ((A * N - paidBefore) - paidThisMonth) - newPayment * R;
            lastMonth = monthText(T0);
        }
    } else {
        paidThisMonth = payoff;
        newPayment = 0;
        saved = (A * N - paidBefore) - paidThisMonth;
        lastMonth = std::to_string(prepayYear) + "年" + std::to_string(prepayMonth) + "月";
    }

    const NumberFormat F;
    auto amount = [&F](double x) { return F.format(std::floor(x * 1000000 + 0.5) / 100); };
    return Prepayment{
        amount(A),     amount(paidBefore), amount(I), amount(paidThisMonth), amount(newPayment), amount(saved),
        monthText(T0), lastMonth,          ""};
}

}  // namespace classes
