#include "forms/tab_a.h"

#include <QPointF>
#include <QString>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "components/busy_indicator.h"
#include "components/combo_box.h"
#include "components/drop_down_list.h"
#include "components/message_window.h"
#include "components/panel_registry.h"
#include "components/result_flags.h"
#include "components/result_tabs.h"
#include "components/stage_layers.h"
#include "components/tab_button.h"
#include "components/text_input.h"
#include "dispatch/error_report.h"
#include "dispatch/examination.h"
#include "dispatch/request_checks.h"
#include "events/event_broadcaster.h"
#include "forms/calculator_state.h"
#include "forms/gjj.h"
#include "forms/month_field.h"
#include "forms/rules/field_rules.h"
#include "forms/sf.h"
#include "forms/sy.h"
#include "forms/tqhk.h"
#include "forms/zh.h"
#include "surface/stage.h"
#include "ui/dessin.h"
#include "ui/palette.h"
#include "ui/tab_face.h"

namespace vnl::components {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The two rows of tabs: the row in front stands on the frame at y 21.5.
constexpr double kFrontRowY = 21.5, kBackRowY = 0;
constexpr double kFrameY = 42;
constexpr int kFrameDepth = 500, kBlockDepth = 501;
constexpr double kBlockHeight = 2;

constexpr int kFormDepth = 1;

// Where each calculator's form stands in the form layer.
QPointF formPosition(int val) {
    switch (val) {
    case 3: return {28, 40};
    case 4: return {20, 20};
    case 5: return {15, 12};
    default: return {7, 5};
    }
}

struct TabPlace {
    const char* label;
    double x, y;
    TabButton::Shape shape;
};

constexpr TabButton::Shape narrowTab(double labelX, double edgeHeight) {
    return {kTabWidth, edgeHeight, labelX, 2, 1.5, 82, 20};
}
constexpr TabButton::Shape wideTab() { return {kWideTabWidth, kTabHeight, 41, 1, 1, 128, 20}; }

const TabPlace kTabs[5] = {
    {"商业贷款", 0, 0, narrowTab(18.5, kTabHeight)},
    {"公积金贷款", 89, 0, narrowTab(13.4, kShortTabHeight)},
    {"组合贷款", 178, 0, narrowTab(18.5, kShortTabHeight)},
    {"税费计算", 0, 21.5, wideTab()},
    {"提前还款", 134, 21.5, wideTab()},
};

// A text field of a form found in the registry, read as the calculate action reads it:
// commas stripped, then a plain decimal; anything else is not a number.
double fieldNumber(std::string_view form, std::string_view field) {
    surface::DisplayObject* panel = PanelRegistry::instance().get(form);
    const textInput* input = panel ? panel->childAs<textInput>(field) : nullptr;
    if (!input) return NaN;
    return forms::toNumber(forms::arrange(input->text().toStdString()));
}

// A combo box of a form, read as its chosen item's number.
double comboNumber(std::string_view form, std::string_view field) {
    surface::DisplayObject* panel = PanelRegistry::instance().get(form);
    const comboBox* box = panel ? panel->childAs<comboBox>(field) : nullptr;
    return box && box->data() ? *box->data() : NaN;
}

// A month field of the prepayment form.
const MonthField* monthField(std::string_view name) {
    surface::DisplayObject* form = PanelRegistry::instance().get("tqhk");
    return form ? form->childAs<MonthField>(name) : nullptr;
}

void withResultTabs(const std::function<void(ResultTabs&)>& fn) {
    PanelRegistry::instance().with<ResultTabs>("tabB", fn);
}

}  // namespace

tabA::tabA(surface::DisplayObject& container, surface::DisplayObject& sumbit)
    : container_mc(&container), sumbit(&sumbit) {
    PanelRegistry::instance().set("tabA", this);
    for (int i = 0; i < 5; ++i) {
        const TabPlace& place = kTabs[i];
        tabs_[i] =
            createChild<TabButton>("tab" + std::to_string(i + 1), 200 + i, QString::fromUtf8(place.label), place.shape);
        tabs_[i]->setPosition(place.x, place.y);
        tabs_[i]->onClick([this, n = i + 1] { clickTab(n); });
    }
    _container = createChild("_container", kFrameDepth);
    _container->setPosition(0, kFrameY);
    _block = createChild("_block", kBlockDepth);
    drawFrame();
    _idx = 1;
    setSelect(_idx);
    initEvent();
    method<events::HanleError>([this](const events::HanleError& e) { hanleError(e); });
    EventBroadcaster::getInstance().addEventListener<events::HanleError>(*this);
}

tabA::~tabA() = default;

TabButton* tabA::tab(int n) const { return n >= 1 && n <= 5 ? tabs_[n - 1] : nullptr; }

void tabA::drawFrame() {
    Dessin::arrondisPlace(*_container->createChild("_bg", 10), 0, 0, 286, 347, 3, 0xA0C832, 100);
    Dessin::arrondisPlace2(*_container->createChild("_clr", 15), 1, 1, 284, 345, 2, palette::kWhite, 0xFFF9EC);
    auto* whileline = _container->createChild("_whileline", 20);
    whileline->setPosition(4.5, 5);
    Dessin::arrondisPlace(*whileline, 0, 0, 277, 279, 3, 0xE4E4E4, 100);
    auto* white = _container->createChild("_while", 25);
    white->setPosition(4.5, 5);
    Dessin::arrondisPlace(*white, 1, 1, 275, 277, 2, palette::kWhite, 100);
}

void tabA::setSelect(int val) {
    const bool firstRow = val <= 3;
    // The selected tab's row stands in front, on the frame; the other row behind it.
    for (int i = 0; i < 3; ++i) {
        tabs_[i]->swapDepths(firstRow ? 200 + i : -3 - i);
        tabs_[i]->setY(firstRow ? kFrontRowY : kBackRowY);
    }
    for (int i = 3; i < 5; ++i) {
        tabs_[i]->swapDepths(firstRow ? 2 - i : 200 + i);
        tabs_[i]->setY(firstRow ? kBackRowY : kFrontRowY);
    }
    const double blockWidth = firstRow ? 85 : 129;
    _block->setPosition(firstRow ? 88.5 * (val - 1) + 1 : 133 * (val - 4) + 1, kFrameY);
    _block->graphics().clear();
    Dessin::arrondisPlace(*_block, 0, 0, blockWidth, kBlockHeight, 0, palette::kWhite, 100);

    for (int n = 1; n <= 5; ++n) {
        if (n == val) {
            tabs_[n - 1]->look(2);
            attachPanel(val);
        } else {
            tabs_[n - 1]->look(1);
        }
    }
    initEvent();
}

void tabA::initEvent() {
    if (surface::DisplayObject* button = sumbit.get()) button->setOnRelease([this] { handleClick(); });
}

void tabA::clickTab(int n) {
    _idx = n;
    setSelect(_idx);
    if (_idx == 5) withResultTabs([](ResultTabs& tabs) { tabs.setSelect(4); });
    if (_idx == 4) withResultTabs([](ResultTabs& tabs) { tabs.setSelect(3); });
    closeDropDown();
}

void tabA::attachPanel(int val) {
    surface::DisplayObject* layer = container_mc.get();
    if (!layer) return;
    // The new form takes depth 1, which removes the one shown before.
    surface::DisplayObject* form = nullptr;
    switch (val) {
    case 2: form = layer->createChild<gjj>("panel", kFormDepth); break;
    case 3: form = layer->createChild<zh>("panel", kFormDepth); break;
    case 4: form = layer->createChild<sf>("panel", kFormDepth); break;
    case 5: form = layer->createChild<tqhk>("panel", kFormDepth); break;
    default: form = layer->createChild<sy>("panel", kFormDepth); break;
    }
    const QPointF at = formPosition(val);
    form->setPosition(at.x(), at.y());
}

void tabA::hanleError(const events::HanleError& evt) {
    if (surface::Stage* s = stage()) window::show(*s, QString::fromStdString(evt.t));
}

void tabA::handleClick() {
    closeDropDown();
    switch (_idx) {
    case 1: return calculateLoan(false);
    case 2: return calculateLoan(true);
    case 3: return calculateCombination();
    case 4: return calculateTaxes();
    case 5: return calculatePrepayment();
    default: return;
    }
}

void tabA::prepareResults() {
    if (!vnl::f) {
        if (surface::Stage* s = stage())
            if (BusyIndicator* loader = StageLayers::calLoader(*s)) loader->play();
    }
    ff = 0;
}

namespace {

// The provident-fund limit's message, with the limit written as a number.
std::string limitMessage() { return "公积金贷款最大限额为" + QString::number(tabA::_gjjmax).toStdString() + "万元!"; }

}  // namespace

void tabA::calculateLoan(bool providentFund) {
    const bool byArea = calculatorState().style == 0;
    const char* form = providentFund ? (byArea ? "gjj1" : "gjj2") : (byArea ? "sy1" : "sy2");
    double loan, months, rate;
    if (byArea) {
        loan = fieldNumber(form, "t1") * fieldNumber(form, "t2") * comboNumber(form, "cb1");
        months = comboNumber(form, "cb2");
        rate = fieldNumber(form, "t3");
    } else {
        loan = fieldNumber(form, "t1");
        months = comboNumber(form, "cb1");
        rate = fieldNumber(form, "t2");
    }
    // A refused request leaves the last result on the result side untouched.
    if (providentFund && loan > _gjjmax * 10000) return classes::reportError(limitMessage());
    if (!classes::completeA(loan, rate, months)) return classes::reportError(classes::kIncompleteMessage);
    prepareResults();
    withResultTabs([](ResultTabs& tabs) {
        tabs.attachDk(1);
        tabs.setSelect(1);
    });
    classes::examination::executeA(loan, rate, months);
}

void tabA::calculateCombination() {
    const double syTotal = fieldNumber("zh", "t1"), syMonths = comboNumber("zh", "cb1"),
                 syRate = fieldNumber("zh", "t2");
    const double gjjTotal = fieldNumber("zh", "t3"), gjjMonths = comboNumber("zh", "cb2"),
                 gjjRate = fieldNumber("zh", "t4");
    if (gjjTotal > _gjjmax * 10000) return classes::reportError(limitMessage());
    if (!classes::completeB(syTotal, syRate, syMonths, gjjTotal, gjjRate, gjjMonths))
        return classes::reportError(classes::kIncompleteMessage);
    prepareResults();
    withResultTabs([](ResultTabs& tabs) {
        tabs.attachDk(2);
        tabs.setSelect(1);
    });
    classes::examination::executeB(syTotal, syRate, syMonths, gjjTotal, gjjRate, gjjMonths);
}

void tabA::calculateTaxes() {
    const double area = fieldNumber("sf", "t1"), price = fieldNumber("sf", "t2");
    if (!classes::completeC(area, price)) return classes::reportError(classes::kIncompleteMessage);
    const CalculatorState& state = calculatorState();
    // A first-hand purchase has one panel, whatever the seller choice left behind.
    const int panel = state.ys == 1 ? (state.mf == 0 ? 1 : (state.pt == 0 ? 2 : 3)) : 4;
    prepareResults();
    withResultTabs([panel](ResultTabs& tabs) {
        tabs.attachSf(panel);
        tabs.setSelect(3);
    });
    classes::examination::executeC(area, price);
}

void tabA::calculatePrepayment() {
    const CalculatorState& state = calculatorState();
    const double loanWan = fieldNumber("tqhk", "t2") / 10000;
    const double months = comboNumber("tqhk", "cb1");
    const double rate = fieldNumber("tqhk", "t3");
    const MonthField* first = monthField("dateSel1");
    const MonthField* prepay = monthField("dateSel2");
    const double firstYear = first ? first->year() : NaN, firstMonth = first ? first->month() : NaN;
    const double prepayYear = prepay ? prepay->year() : NaN, prepayMonth = prepay ? prepay->month() : NaN;
    const double kind = state.ychq == 0 ? 0 : 1;
    // A one-time prepayment has no partial amount; its field is disabled and not read.
    const double partWan = kind == 0 ? 0 : fieldNumber("tqhk", "t1") / 10000;
    const double handling = state.clfs == 0 ? 0 : 1;
    if (!classes::completeD(loanWan, months, rate, firstYear, firstMonth, prepayYear, prepayMonth, kind, partWan,
                            handling))
        return classes::reportError(classes::kIncompleteMessage);
    prepareResults();
    withResultTabs([](ResultTabs& tabs) { tabs.setSelect(4); });
    classes::examination::executeD(loanWan, months, rate, firstYear, firstMonth, prepayYear, prepayMonth, kind, partWan,
                                   handling);
}

}  // namespace vnl::components
