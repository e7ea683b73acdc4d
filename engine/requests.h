#pragma once
// What each calculator asks of the engine, read from its form, and the one way to check
// it. Amounts are in yuan (the prepayment's in units of 10000 yuan), rates in percent,
// terms in months, as typed; a field that holds no number gives not-a-number.
//
// The dispatch takes only a Checked request, and only check() makes one: a request is
// checked exactly once, before anything is calculated.

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/prepayment_plan.h"
#include "engine/refusable.h"

namespace classes {

struct LoanRequest {
    double loan;
    double rate;
    double months;
};

struct ComboRequest {
    LoanRequest commercial;
    LoanRequest providentFund;
};

struct TaxRequest {
    double area;   // m²
    double price;  // yuan per m²
};

struct PrepayRequest {
    double loan = 0;  // 万元
    double months = 0;
    double rate = 0;
    int firstYear = 0, firstMonth = 1;  // of the first repayment, month 1-12
    int prepayYear = 0, prepayMonth = 1;
    int kind = 0;      // 0 one-time, 1 partial
    double part = 0;   // the partial amount, 万元; 0 for a one-time prepayment
    int handling = 0;  // 0 shorten the term, 1 reduce the payment
    Method method = Method::EqualInstallment;  // of the running loan
    double penalty = 0;                        // percent of the amount prepaid
    // Further prepayments of the same plan, besides the one above, in any order; their
    // amounts in yuan, as the engine takes them.
    std::vector<PlannedPrepayment> further = {};
};

// A plan of prepayments of a running loan of either method: the prepayment form's loan
// with the plan's prepayments (amounts in yuan) and the penalty, percent of every amount
// prepaid. The form's own checks are those of its PrepayRequest.
struct PrepayPlanRequest {
    double loan = 0;  // yuan
    double months = 0;
    double rate = 0;
    Method method = Method::EqualInstallment;
    CalendarMonth first;
    std::vector<PlannedPrepayment> prepayments;
    double penalty = 0;
};

// Why a request cannot be calculated, or nothing when it can.
template <class Request>
using Rule = std::function<std::optional<Refusal>(const Request&)>;

template <class Request>
class Checked {
public:
    const Request& operator*() const { return request_; }
    const Request* operator->() const { return &request_; }

private:
    explicit Checked(const Request& request) : request_(request) {}
    template <class R>
    friend Refusable<Checked<R>> check(const R& request, const std::type_identity_t<Rule<R>>& rule);

    Request request_;
};

// The rule's type is taken from the request, so a plain function converts to it.
template <class Request>
Refusable<Checked<Request>> check(const Request& request, const std::type_identity_t<Rule<Request>>& rule) {
    if (std::optional<Refusal> refusal = rule(request)) return *refusal;
    return Checked<Request>(request);
}

}  // namespace classes
