#include "stage/calculators.h"

#include <functional>
#include <string>

#include "components/session.h"
#include "dispatch/examination.h"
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
surface::DisplayObject& build(surface::DisplayObject& layer, const std::string& name, int depth) {
    return *layer.createChild<Form>(name, depth);
}

// The calculate action of a form whose request() yields a Request, checked by the rule
// the session's settings make.
template <class Form, class Request>
auto calculateWith(std::function<classes::Rule<Request>(const Session&)> ruleOf, examination::Run<Request> run) {
    return [ruleOf, run](surface::DisplayObject& form) {
        if (auto* shown = dynamic_cast<Form*>(&form)) {
            Session& session = Session::of(form);
            examination::submit(session, shown->request(), ruleOf(session), run);
        }
    };
}

// The same with a rule that needs no settings.
template <class Form, class Request>
auto calculateWith(std::optional<classes::Refusal> (*rule)(const Request&), examination::Run<Request> run) {
    return calculateWith<Form, Request>([rule](const Session&) { return classes::Rule<Request>(rule); }, run);
}

classes::Rule<classes::LoanRequest> providentFundLoanRule(const Session& session) {
    return classes::providentFundLoanRule(session.providentFundLimit);
}

classes::Rule<classes::ComboRequest> combinationRule(const Session& session) {
    return classes::combinationRule(session.providentFundLimit);
}

template <class Panel>
CalculatorRow::ResultPanel panel(QPointF at, bool fresh) {
    return {.make = [](surface::DisplayObject& area, const std::string& slot, int depth) -> surface::DisplayObject& {
                return *area.createChild<Panel>(slot, depth);
            },
            .at = at,
            .freshPerCalculation = fresh};
}

// The tax panel that fits the purchase chosen in the taxes form, read when it is made.
CalculatorRow::ResultPanel taxPanel() {
    return {.make = [](surface::DisplayObject& area, const std::string& slot, int depth) -> surface::DisplayObject& {
                const CalculatorState& state = calculatorState(area);
                return createSf(area, slot, depth, sfLayout(state.ys, state.mf, state.pt),
                                [&state] { return state.pt; });
            },
            .at = kSummaryAt,
            .freshPerCalculation = true};
}

}  // namespace

SharedCalculatorTable calculators() {
    static const SharedCalculatorTable table = std::make_shared<const CalculatorTable>(CalculatorTable{
        {.tab = {QStringLiteral("商业贷款"), 1, 0, narrowTab(18.5, kTabHeight), 1, kNarrowBlock},
         .buildForm = build<sy>,
         .formAt = {7, 5},
         .calculate = calculateWith<sy, classes::LoanRequest>(classes::refuseLoan, examination::calA),
         .resultTab = 1,
         .resultPanel = panel<syOut>(kSummaryAt, true),
         .tabsGoTogether = false},
        {.tab = {QStringLiteral("公积金贷款"), 1, 89, narrowTab(13.4, kShortTabHeight), 89.5, kNarrowBlock},
         .buildForm = build<gjj>,
         .formAt = {7, 5},
         .calculate = calculateWith<gjj, classes::LoanRequest>(providentFundLoanRule, examination::calA),
         .resultTab = 1,
         .resultPanel = panel<syOut>(kSummaryAt, true),
         .tabsGoTogether = false},
        {.tab = {QStringLiteral("组合贷款"), 1, 178, narrowTab(18.5, kShortTabHeight), 178, kNarrowBlock},
         .buildForm = build<zh>,
         .formAt = {28, 40},
         .calculate = calculateWith<zh, classes::ComboRequest>(combinationRule, examination::calB),
         .resultTab = 1,
         .resultPanel = panel<zhOut>(kCombinationAt, true),
         .tabsGoTogether = false},
        {.tab = {QStringLiteral("税费计算"), 2, 0, wideTab(), 1, kWideBlock},
         .buildForm = build<sf>,
         .formAt = {20, 20},
         .calculate = calculateWith<sf, classes::TaxRequest>(classes::refuseTaxes, examination::calC),
         .resultTab = 3,
         .resultPanel = taxPanel(),
         .tabsGoTogether = true},
        {.tab = {QStringLiteral("提前还款"), 2, 134, wideTab(), 134, kWideBlock},
         .buildForm = build<tqhk>,
         .formAt = {15, 12},
         .calculate = calculateWith<tqhk, classes::PrepayRequest>(classes::refusePrepayment, examination::calD),
         .resultTab = 4,
         .resultPanel = panel<tqOut>(kSummaryAt, false),
         .tabsGoTogether = true},
    });
    return table;
}

}  // namespace vnl
