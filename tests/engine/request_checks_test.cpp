// The requests of the five calculators and their checks, which the window and the tool
// share: what each refuses, and with which message.
#include "engine/request_checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>

#include "engine/requests.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

using classes::ComboRequest;
using classes::LoanRequest;
using classes::PrepayRequest;
using classes::TaxRequest;

// A dispatch that only takes checked requests is worth nothing if a request can be
// marked checked any other way.
static_assert(!std::is_constructible_v<classes::Checked<LoanRequest>, LoanRequest>);
static_assert(!std::is_constructible_v<classes::Checked<PrepayRequest>, const PrepayRequest&>);

PrepayRequest prepayment(double loan, double rate, int kind, double part) {
    return {.loan = loan,
            .months = 240,
            .rate = rate,
            .firstYear = 2020,
            .firstMonth = 1,
            .prepayYear = 2025,
            .prepayMonth = 1,
            .kind = kind,
            .part = part,
            .handling = 0};
}

PrepayRequest penalised(double penalty) {
    PrepayRequest r = prepayment(30, 5.94, 1, 5);
    r.penalty = penalty;
    return r;
}

// A plan with one further prepayment of `amount` yuan (absent: the payoff).
PrepayRequest withFurther(std::optional<double> amount) {
    PrepayRequest r = prepayment(30, 5.94, 1, 5);
    r.further = {{{2030, 3}, amount, classes::Handling::ShortenTerm}};
    return r;
}

// The message a request is refused with, or "" when it is accepted.
template <class Request>
std::string refusal(const Request& request, const std::type_identity_t<classes::Rule<Request>>& rule) {
    const auto checked = classes::check(request, rule);
    return checked.refused() ? checked.refusal() : "";
}

TEST(RequestChecks, EachRequestRefusesWhatItCannotCalculate) {
    const std::string incomplete = classes::kIncompleteMessage, limit = "公积金贷款最大限额为50万元!";
    const auto fundRule = classes::providentFundLoanRule(500000);
    const auto comboRule = classes::combinationRule(500000);
    struct Case {
        const char* what;
        std::string got, want;
    } cases[] = {
        {"loan accepted", refusal(LoanRequest{300000, 4.9, 240}, classes::refuseLoan), ""},
        {"loan zero amount", refusal(LoanRequest{0, 4.9, 240}, classes::refuseLoan), incomplete},
        {"loan zero rate", refusal(LoanRequest{300000, 0, 240}, classes::refuseLoan), incomplete},
        {"loan zero months", refusal(LoanRequest{300000, 4.9, 0}, classes::refuseLoan), incomplete},
        {"loan empty rate", refusal(LoanRequest{300000, NaN, 240}, classes::refuseLoan), incomplete},
        {"loan overflowing amount", refusal(LoanRequest{Inf, 4.9, 240}, classes::refuseLoan), incomplete},
        {"commercial loan has no limit", refusal(LoanRequest{9e6, 4.9, 240}, classes::refuseLoan), ""},
        {"fund loan at the limit", refusal(LoanRequest{500000, 3.25, 240}, fundRule), ""},
        {"fund loan above it", refusal(LoanRequest{500000.01, 3.25, 240}, fundRule), limit},
        {"the limit before the rest", refusal(LoanRequest{600000, NaN, 240}, fundRule), limit},
        {"empty fund loan", refusal(LoanRequest{NaN, 3.25, 240}, fundRule), incomplete},
        {"combination accepted", refusal(ComboRequest{{700000, 4.9, 240}, {500000, 3.25, 240}}, comboRule), ""},
        {"combination zero fund part", refusal(ComboRequest{{700000, 4.9, 240}, {0, 3.25, 240}}, comboRule),
         incomplete},
        {"combination empty commercial months",
         refusal(ComboRequest{{700000, 4.9, NaN}, {500000, 3.25, 240}}, comboRule), incomplete},
        {"combination fund part above the limit",
         refusal(ComboRequest{{9e6, 4.9, 240}, {500001, 3.25, 240}}, comboRule), limit},
        {"taxes zero area", refusal(TaxRequest{0, 5000}, classes::refuseTaxes), ""},
        {"taxes zero price", refusal(TaxRequest{100, 0}, classes::refuseTaxes), ""},
        {"taxes empty price", refusal(TaxRequest{100, NaN}, classes::refuseTaxes), incomplete},
        {"taxes overflowing area", refusal(TaxRequest{Inf, 5000}, classes::refuseTaxes), incomplete},
        {"prepayment without partial amount", refusal(prepayment(30, 5.94, 0, 0), classes::refusePrepayment), ""},
        {"prepayment zero amount", refusal(prepayment(0, 5.94, 0, 0), classes::refusePrepayment), incomplete},
        {"prepayment zero rate", refusal(prepayment(30, 0, 0, 0), classes::refusePrepayment), incomplete},
        {"prepayment empty partial amount", refusal(prepayment(30, 5.94, 1, NaN), classes::refusePrepayment),
         incomplete},
        // An amount below a fen is no money, however far from 0 a check for 0 finds it.
        {"loan of a fen", refusal(LoanRequest{0.01, 4.9, 240}, classes::refuseLoan), ""},
        {"loan below a fen", refusal(LoanRequest{0.0099, 4.9, 240}, classes::refuseLoan), incomplete},
        {"loan of the least double", refusal(LoanRequest{5e-324, 4.9, 240}, classes::refuseLoan), incomplete},
        {"fund loan below a fen", refusal(LoanRequest{0.001, 3.25, 240}, fundRule), incomplete},
        {"combination fund part below a fen",
         refusal(ComboRequest{{700000, 4.9, 240}, {1e-9, 3.25, 240}}, comboRule), incomplete},
        {"combination commercial part below a fen",
         refusal(ComboRequest{{1e-300, 4.9, 240}, {500000, 3.25, 240}}, comboRule), incomplete},
        // The prepayment's amount is in 万元, as the form divides its field in yuan.
        {"prepayment of a fen", refusal(prepayment(0.01 / 10000, 5.94, 0, 0), classes::refusePrepayment), ""},
        {"prepayment below a fen", refusal(prepayment(0.009 / 10000, 5.94, 0, 0), classes::refusePrepayment),
         incomplete},
        {"prepayment partial amount below a fen, as 0 may be",
         refusal(prepayment(30, 5.94, 1, 1e-9), classes::refusePrepayment), ""},
        {"prepayment with a penalty", refusal(penalised(1), classes::refusePrepayment), ""},
        {"prepayment with a penalty not a number", refusal(penalised(NaN), classes::refusePrepayment), incomplete},
        {"prepayment with a penalty below 0", refusal(penalised(-0.5), classes::refusePrepayment), incomplete},
        {"further prepayment", refusal(withFurther(50000), classes::refusePrepayment), ""},
        {"further payoff", refusal(withFurther(std::nullopt), classes::refusePrepayment), ""},
        {"further prepayment of 0", refusal(withFurther(0), classes::refusePrepayment), ""},
        {"further prepayment left empty", refusal(withFurther(NaN), classes::refusePrepayment), incomplete},
        {"further prepayment below 0", refusal(withFurther(-1), classes::refusePrepayment), incomplete},
        {"further prepayment overflowing", refusal(withFurther(Inf), classes::refusePrepayment), incomplete},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// Cities set their own limits; the message names the one in force, in 万元.
TEST(RequestChecks, AConfiguredProvidentFundLimitIsHeldAndNamed) {
    struct Case {
        long long limit;
        double atLimit;
        const char* message;
    } cases[] = {
        {800000, 800000, "公积金贷款最大限额为80万元!"},
        {1205000, 1205000, "公积金贷款最大限额为120.5万元!"},
        {1234567, 1234567, "公积金贷款最大限额为123.4567万元!"},
        {10000, 10000, "公积金贷款最大限额为1万元!"},
        {1, 1, "公积金贷款最大限额为0.0001万元!"},
    };
    for (const Case& c : cases) {
        const auto fund = classes::providentFundLoanRule(c.limit);
        const auto combo = classes::combinationRule(c.limit);
        EXPECT_EQ(classes::providentFundLimitMessage(c.limit), c.message);
        EXPECT_EQ(refusal(LoanRequest{c.atLimit, 3.1, 240}, fund), "") << c.limit;
        EXPECT_EQ(refusal(LoanRequest{c.atLimit + 0.01, 3.1, 240}, fund), c.message) << c.limit;
        EXPECT_EQ(refusal(ComboRequest{{9e6, 3.5, 240}, {c.atLimit, 3.1, 240}}, combo), "") << c.limit;
        EXPECT_EQ(refusal(ComboRequest{{9e6, 3.5, 240}, {c.atLimit + 0.01, 3.1, 240}}, combo), c.message) << c.limit;
    }
}

}  // namespace
