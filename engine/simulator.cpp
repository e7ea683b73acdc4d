#include "engine/simulator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace classes {

namespace {

// Re-spreading the very balance of an unchanged plan gives its payment back only up to
// the last bits of a double; within this much it counts as the same payment, so that a
// prepayment of 0 keeps the plan as it was.
constexpr double kSamePayment = 1e-9;

struct Running {
    double balance;
    double monthly;    // this month's rate
    int left;          // payments still to make, this month's included
    double payment;    // 等额本息: the regular payment
    double principal;  // 等额本金: the monthly principal
};

// The fewest months that repay the balance with no payment above `payment`.
int monthsAtMost(double balance, double monthly, double payment, int atMost) {
    if (monthly == 0)
        return std::max(1, std::min(atMost, static_cast<int>(std::ceil(balance / payment - kSamePayment))));
    // n = −ln(1 − B·m / A) / ln(1 + m), rounded up; then checked against the payment
    // itself, since the logarithms are not exact.
    const double ratio = 1 - balance * monthly / payment;
    int n = ratio > 0 ? static_cast<int>(std::ceil(-std::log(ratio) / std::log1p(monthly))) : atMost;
    n = std::max(1, std::min(n, atMost));
    while (n > 1 && equalInstallment(balance, monthly, n - 1) <= payment * (1 + kSamePayment)) --n;
    while (n < atMost && equalInstallment(balance, monthly, n) > payment * (1 + kSamePayment)) ++n;
    return n;
}

int monthOf(const Event& e) {
    return std::visit([](const auto& ev) { return ev.month; }, e);
}

}  // namespace

double equalInstallment(double balance, double monthly, int months) {
    if (months <= 0) return balance;
    if (monthly == 0) return balance / months;
    const double grown = std::pow(1 + monthly, months);
    return (balance * monthly) * grown / (grown - 1);
}

Refusable<Simulation> simulate(const Plan& plan) {
    const Loan& loan = plan.loan;
    const bool installment = loan.method == Method::EqualInstallment;
    // In month order, and within a month a rate change first: it sets the month's interest.
    std::vector<Event> events = plan.events;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return monthOf(a) != monthOf(b) ? monthOf(a) < monthOf(b) : a.index() > b.index();
    });
    if (!events.empty() && monthOf(events.front()) < 0) return Refusal{kEventOutsideTheLoan};

    Running r{loan.principal, loan.annualRate / 12, loan.months, 0, 0};
    r.payment = equalInstallment(r.balance, r.monthly, r.left);
    r.principal = loan.months > 0 ? loan.principal / loan.months : 0;
    double annualRate = loan.annualRate;

    Simulation out;
    out.rows.reserve(static_cast<std::size_t>(std::max(loan.months, 0)));
    std::size_t next = 0;
    for (int month = 0; r.left > 0; ++month) {
        for (; next < events.size() && monthOf(events[next]) == month; ++next) {
            const auto* change = std::get_if<RateChange>(&events[next]);
            if (!change) break;
            annualRate = change->annualRate;
            r.monthly = annualRate / 12;
            if (installment) r.payment = equalInstallment(r.balance, r.monthly, r.left);
        }

        PlanRow row;
        row.month = month;
        row.annualRate = annualRate;
        row.interest = r.balance * r.monthly;
        // The last month takes whatever is still owed.
        row.principal = r.left == 1 ? r.balance : installment ? r.payment - row.interest : r.principal;
        row.payment = row.principal + row.interest;
        r.balance = r.left == 1 ? 0 : r.balance - row.principal;
        --r.left;

        for (; next < events.size() && monthOf(events[next]) == month; ++next) {
            const PrepaymentEvent& prepay = std::get<PrepaymentEvent>(events[next]);
            if (r.left == 0) return Refusal{kPrepaymentPaysAll};  // nothing is owed after this month
            const double amount = prepay.amount ? *prepay.amount : r.balance;
            if (prepay.amount && !(amount < r.balance)) return Refusal{kPrepaymentPaysAll};
            row.prepaid += amount;
            if (!prepay.amount) {
                r.balance = 0, r.left = 0;
                continue;
            }
            r.balance -= amount;
            if (prepay.handling == Handling::ReducePayment) {
                if (installment)
                    r.payment = equalInstallment(r.balance, r.monthly, r.left);
                else
                    r.principal = r.balance / r.left;
            } else if (installment) {
                r.left = monthsAtMost(r.balance, r.monthly, r.payment, r.left);
                r.payment = equalInstallment(r.balance, r.monthly, r.left);
            } else {
                // The monthly principal stays; the last month takes what is left.
                const int n = static_cast<int>(std::ceil(r.balance / r.principal - kSamePayment));
                r.left = std::max(1, std::min(r.left, n));
            }
        }
        row.balance = r.balance;
        out.summary.paid += row.payment + row.prepaid;
        out.summary.interest += row.interest;
        out.summary.prepaid += row.prepaid;
        out.rows.push_back(row);
    }
    if (next < events.size()) return Refusal{kEventOutsideTheLoan};
    out.summary.payments = static_cast<int>(out.rows.size());

    // What the borrower pays from each event on: the payment of the month a rate change
    // first applies to, of the month after a prepayment.
    for (const Event& event : plan.events) {
        const std::size_t from = static_cast<std::size_t>(monthOf(event)) + (event.index() == 0 ? 1 : 0);
        out.paymentAfter.push_back(from < out.rows.size() ? out.rows[from].payment : 0);
    }
    return out;
}

}  // namespace classes
