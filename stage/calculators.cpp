#include "stage/calculators.h"

#include <array>
#include <functional>
#include <string>
#include <type_traits>

#include "components/calculator_state.h"
#include "components/session.h"
#include "dispatch/examination.h"
#include "engine/calculations.h"
#include "engine/request_checks.h"
#include "forms/gjj.h"
#include "forms/sf.h"
#include "forms/sy.h"
#include "forms/tqhk.h"
#include "forms/zh.h"
#include "results/sf_layout.h"
#include "results/sy_out.h"
#include "results/tq_out.h"
#include "results/zh_out.h"
#include "ui/tab_face.h"

namespace vnl {

namespace {

using classes::examination;
using Shape = components::TabButton::Shape;

// The three loan tabs stand in the first row, narrow; the two others in the second, wide.
constexpr Shape narrowTab(double labelX, double edgeHeight) { return {kTabWidth, edgeHeight, labelX, 2, 1.5, 82, 20}; }
constexpr Shape wideTab() { return {kWideTabWidth, kTabHeight, 41, 1, 1, 128, 20}; }
constexpr double kNarrowBlock = 85, kWideBlock = 129;

// Where the result panels stand in their slots; the combination summary is taller.
constexpr QPointF kSummaryAt{55, 82}, kCombinationAt{55, 60};

template <class Form>
using RequestOf = std::remove_cvref_t<decltype(std::declval<const Form&>().request())>;

// How a row checks its form's request: by a rule the session's settings make.
template <class Request>
using RuleOf = std::function<classes::Rule<Request>(const Session&)>;

template <class Request>
RuleOf<Request> always(std::optional<classes::Refusal> (*rule)(const Request&)) {
    return [rule](const Session&) { return classes::Rule<Request>(rule); };
}

RuleOf<classes::LoanRequest> providentFundLoanRule() {
    return [](const Session& session) { return classes::providentFundLoanRule(session.providentFundLimit); };
}

// A refused prepayment reaches its panel as no figures at all, which empties its rows.
classes::Refusable<keys::PrepaymentResult> prepaymentResult(const classes::PrepayRequest& request) {
    classes::Refusable<classes::PrepaymentPlanFigures> figures = classes::calculatePrepaymentFigures(request);
    if (figures.refused()) return classes::Refusal{figures.refusal()};
    return keys::PrepaymentResult(figures.result());
}

// The new plan under either method, for the detail table; none after a refusal, whatever
// the other method would have allowed.
vnl::DetailSchedules prepaymentSchedules(const classes::PrepayRequest& request, const keys::PrepaymentResult& figures) {
    if (!figures) return {};
    vnl::DetailSchedules out;
    const std::array<std::optional<classes::PlanSchedule>, 2> plans = classes::calculatePrepaymentSchedules(request);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (plans[i]) out[i] = std::move(*plans[i]);
    return out;
}

// The table opens on the running loan's method, as the form names it.
int prepaymentMethod(const classes::PrepayRequest& request) {
    return request.method == classes::Method::EqualPrincipal ? 0 : 1;
}

RuleOf<classes::ComboRequest> combinationRule() {
    return [](const Session& session) { return classes::combinationRule(session.providentFundLimit); };
}

// A result panel of type Panel: how it is made in its slot, where it stands, and whether
// each calculation gets a fresh one.
template <class Panel>
struct PanelSlot {
    std::function<Panel&(surface::DisplayObject& area, const std::string& slot, int depth)> make;
    QPointF at;
    bool freshPerCalculation;
};

template <class Panel>
PanelSlot<Panel> panel(QPointF at, bool fresh) {
    return {[](surface::DisplayObject& area, const std::string& slot, int depth) -> Panel& {
                return *area.createChild<Panel>(slot, depth);
            },
            at, fresh};
}

// The tax panel that fits the purchase chosen in the taxes form, read when it is made.
PanelSlot<sfOut> taxPanel() {
    return {[](surface::DisplayObject& area, const std::string& slot, int depth) -> sfOut& {
                const CalculatorState& state = calculatorState(area);
                return createSf(area, slot, depth, sfLayout(state.ys, state.mf, state.pt),
                                [&state] { return state.pt; });
            },
            kSummaryAt, true};
}

// One row of the table, from its form to its result panel. The form's request is the
// calculation's, and the panel takes the calculation's result, or the row does not
// compile; the form this row builds is the one its calculate action reads.
template <class Form, class Panel, class Request, class Result>
CalculatorRow calculatorRow(CalculatorRow::InputTab tab, QPointF formAt, RuleOf<Request> rule,
                            classes::Calculation<Request, Result> calculation, int resultTab, PanelSlot<Panel> slot,
                            bool tabsGoTogether) {
    static_assert(std::is_same_v<RequestOf<Form>, Request>, "the form yields the request the calculation takes");
    static_assert(std::is_base_of_v<OutData<Result>, Panel>, "the result panel takes the calculation's result");
    auto run = examination::runOf(std::move(calculation));
    return {.tab = std::move(tab),
            .buildForm = [](surface::DisplayObject& layer, const std::string& name,
                            int depth) -> surface::DisplayObject& { return *layer.createChild<Form>(name, depth); },
            .formAt = formAt,
            .calculate =
                [rule = std::move(rule), run = std::move(run)](surface::DisplayObject& form) {
                    Session& session = Session::of(form);
                    examination::submit(session, static_cast<Form&>(form).request(), rule(session), run);
                },
            .resultTab = resultTab,
            .resultPanel = {.make = [make = std::move(slot.make)](surface::DisplayObject& area, const std::string& name,
                                                                  int depth) -> surface::DisplayObject& {
                                return make(area, name, depth);
                            },
                            .at = slot.at,
                            .freshPerCalculation = slot.freshPerCalculation},
            .tabsGoTogether = tabsGoTogether};
}

// What the calculators compute, and where their results go.
vnl::DetailSchedules loanSchedules(const std::array<classes::Schedule, 2>& s) { return {s[0].rows, s[1].rows}; }
vnl::DetailSchedules combinationSchedules(const std::array<classes::Combination, 2>& c) {
    return {c[0].months, c[1].months};
}

classes::Calculation<classes::LoanRequest, std::array<classes::Schedule, 2>> loanCalculation() {
    return {classes::calculateLoan, keys::syOut, loanSchedules, 0};
}

}  // namespace

SharedCalculatorTable calculators() {
    static const SharedCalculatorTable table = std::make_shared<const CalculatorTable>(CalculatorTable{
        calculatorRow<sy, syOut>({QStringLiteral("商业贷款"), 1, 0, narrowTab(18.5, kTabHeight), 1, kNarrowBlock},
                                 {7, 5}, always(classes::refuseLoan), loanCalculation(), 1,
                                 panel<syOut>(kSummaryAt, true), false),
        calculatorRow<gjj, syOut>(
            {QStringLiteral("公积金贷款"), 1, 89, narrowTab(13.4, kShortTabHeight), 89.5, kNarrowBlock}, {7, 5},
            providentFundLoanRule(), loanCalculation(), 1, panel<syOut>(kSummaryAt, true), false),
        calculatorRow<zh, zhOut>(
            {QStringLiteral("组合贷款"), 1, 178, narrowTab(18.5, kShortTabHeight), 178, kNarrowBlock}, {28, 40},
            combinationRule(),
            classes::Calculation<classes::ComboRequest, std::array<classes::Combination, 2>>{
                classes::calculateCombination, keys::zhOut, combinationSchedules, 1},
            1, panel<zhOut>(kCombinationAt, true), false),
        calculatorRow<sf, sfOut>(
            {QStringLiteral("税费计算"), 2, 0, wideTab(), 1, kWideBlock}, {20, 20}, always(classes::refuseTaxes),
            classes::Calculation<classes::TaxRequest, classes::Taxes>{classes::calculateTaxes, keys::sfOut}, 3,
            taxPanel(), true),
        calculatorRow<tqhk, tqOut>({QStringLiteral("提前还款"), 2, 134, wideTab(), 134, kWideBlock}, {15, 12},
                                   always(classes::refusePrepayment),
                                   classes::Calculation<classes::PrepayRequest, keys::PrepaymentResult>{
                                       prepaymentResult, keys::tqOut, prepaymentSchedules, 0, prepaymentMethod},
                                   4, panel<tqOut>(kSummaryAt, false), true),
    });
    return table;
}

}  // namespace vnl
