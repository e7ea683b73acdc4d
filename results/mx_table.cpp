#include "results/mx_table.h"

#include "components/calculator_state.h"
#include "components/help_button_face.h"
#include "components/help_tip.h"
#include "components/panel_keys.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "results/month_table.h"
#include "results/panel_copy.h"
#include "results/result_text.h"
#include "results/tab_titles.h"
#include "results/table_head.h"
#include "results/table_row.h"
#include "surface/accessible.h"
#include "surface/text_field.h"

namespace vnl {

namespace {
constexpr int kBgDepth = 0, kHeadDepth = 5, kTableDepth = 10, kCaptionDepth = 15, kRbn1Depth = 16, kRbn2Depth = 17,
              kHelpDepth = 18;
}  // namespace

mxTable::mxTable() {
    results::drawPanelBackground(*this, kBgDepth, kWidth, kHeight);
    head_ = createChild<components::tableHead>("tableHead", kHeadDepth);
    head_->setPosition(4.2, 11);
    table_ = createChild<components::table>("table", kTableDepth);
    table_->setPosition(3.35, 32.8);
    // Only the rows in the table's window are in the tree; the count is of every row.
    table_->setAccessible({.role = surface::Role::Table,
                           .name = [] { return results::kDetailTitle; },
                           .rowCount = [this] { return static_cast<int>(table_->copyRows().size()); },
                           .columnCount = [this] { return static_cast<int>(head_->columnTitles().size()); }});
    // The keys the result side passes on: Up/Down by a row, Page Up/Down by a window,
    // Home/End to either end.
    setOnKey([this](int key, int modifiers, const QString&) {
        return (modifiers & ~Qt::KeypadModifier) == 0 && table_->scrollForKey(key);
    });

    auto* caption = createTextField("caption", kCaptionDepth, 152.75, 328.75, 60, 18);
    caption->setKind(surface::TextField::Kind::Static);
    caption->setFont(QStringLiteral("Microsoft YaHei"), 12);
    caption->setColor(0x5C5C5C);
    caption->setAutoSize(surface::TextField::AutoSize::Left);
    caption->setText(QStringLiteral("还款方式"));
    rbn1_ = createChild<components::RadioOption>("rbn1", kRbn1Depth, QStringLiteral("等额本金"),
                                                 results::kMethodOptionLayout);
    rbn1_->setPosition(269.5, 338.8);
    rbn2_ = createChild<components::RadioOption>("rbn2", kRbn2Depth, QStringLiteral("等额本息"),
                                                 results::kMethodOptionLayout);
    rbn2_->setPosition(344.5, 338.8);

    help_ = createChild("help", kHelpDepth);
    help_->setPosition(362, 331);
    components::drawHelpButtonFace(*help_);
    help_->setHandCursor(false);
    help_->setOnRollOver(
        [this] { tip_ = std::make_unique<Help>(help_->x(), help_->y(), kHelpText, *this, Help::kLeft); });
    help_->setOnRollOut([this] {
        if (tip_) tip_->destory();
        tip_.reset();
    });

    Session& session = Session::of(*this);
    session.registry.set(keys::mxTable, this);
    session.ff = 1;
    results::offerCopy(*this, [this] { return copyText(); });
}

QString mxTable::copyText() const {
    const DetailSchedule& shown = _outData[_id == 0 ? 0 : 1];
    if (Session::of(*this).ff == 1 || std::holds_alternative<std::monostate>(shown)) return {};
    QStringList titles = head_->columnTitles();
    if (std::holds_alternative<classes::PlanSchedule>(shown)) titles << components::kPrepaymentMark;
    QStringList lines{titles.join(QLatin1Char('\t'))};
    lines << table_->copyRows();
    return lines.join(QLatin1Char('\n'));
}

mxTable::~mxTable() = default;

surface::DisplayObject* mxTable::tip() const { return tip_ ? tip_->tip() : nullptr; }

void mxTable::onLoad() {
    setSelect(_id);
    surface::DisplayObject::onLoad();
}

void mxTable::setSelect(int val) {
    const int chosen = val == 0 ? 0 : 1;
    // The chosen option is inert; the other one switches.
    rbn1_->setState(chosen == 0 ? components::RadioOption::kSelected : components::RadioOption::kNotSelected);
    rbn2_->setState(chosen == 1 ? components::RadioOption::kSelected : components::RadioOption::kNotSelected);
    rbn1_->setOnClick(chosen == 0 ? surface::DisplayObject::Callback{} : [this] { setSelect(0); });
    rbn2_->setOnClick(chosen == 1 ? surface::DisplayObject::Callback{} : [this] { setSelect(1); });
    showResult(chosen);
    calculatorState(*this)._debj_ = chosen;
    head_->resetCollapse();
    _id = chosen;
}

void mxTable::showResult(int val) {
    table_->wid(380);
    table_->rowNum(12);
    table_->clearAll();
    table_->dataProvider(_outData[val == 0 ? 0 : 1]);
}

void mxTable::outData(DetailSchedules value) {
    _outData = std::move(value);
    showResult(_id);
}

void mxTable::showOn(DetailSchedules schedules, int method) {
    _outData = std::move(schedules);
    setSelect(method);
}

}  // namespace vnl
