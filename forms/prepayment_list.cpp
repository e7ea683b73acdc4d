#include "forms/prepayment_list.h"

#include <algorithm>
#include <iterator>

#include "components/calculator_state.h"
#include "components/focus_cycle.h"
#include "components/drop_down_list.h"
#include "components/panel_keys.h"
#include "components/pop_up_frame.h"
#include "components/session.h"
#include "components/small_button.h"
#include "components/stage_layers.h"
#include "components/text_input.h"
#include "components/title_button.h"
#include "forms/date_table.h"
#include "forms/form_keys.h"
#include "forms/month_field.h"
#include "forms/prepayment_row.h"
#include "surface/accessible.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/palette.h"

namespace vnl {

namespace {
constexpr int kBodyDepth = 1, kTitleDepth = 2, kCaptionDepth = 3, kCloseDepth = 4, kRowsDepth = 5, kEmptyDepth = 6,
              kAddDepth = 7, kCountDepth = 8, kOkDepth = 9, kHitDepth = 10, kColumnDepth = 20, kPickerDepth = 30;
constexpr double kCloseX = PrepaymentList::kWidth - 10, kCloseY = 12.9;
constexpr double kColumnY = 29;
constexpr double kRowsX = 6, kRowsY = 47;
static_assert(2 * kRowsX + PrepaymentRow::kWidth == PrepaymentList::kWidth, "the rows keep a margin each side");
constexpr double kFooterGap = 6, kFooterHeight = 28;
// Where the picker of a row's month opens from the row's month field.
constexpr QPointF kPickerOffset{0, 20};
// The rows' tab stops come first, then the footer's.
constexpr int kFirstRowTab = 1;

struct Caption {
    const char* text;
    double x;
};
constexpr Caption kCaptions[] = {{"还款时间", 8}, {"金额（元）", 94}, {"处理方式", 162}};

using Record = CalculatorState::FurtherPrepayment;

void sortByMonth(std::vector<Record>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Record& a, const Record& b) { return a.year * 12 + a.month < b.year * 12 + b.month; });
}

}  // namespace

PrepaymentList* PrepaymentList::open(surface::Stage& stage, QPointF at, Suggest suggest, Callback changed) {
    surface::DisplayObject* win = StageLayers::win(stage);
    if (!win) return nullptr;
    auto* list = win->createChild<PrepaymentList>(kName, kDepth);
    const QPointF local = win->globalToLocal(at);
    list->setPosition(local.x(), local.y());
    list->suggest_ = std::move(suggest);
    list->changed_ = std::move(changed);
    return list;
}

void PrepaymentList::onLoad() {
    panelRegistry(*this).set(keys::tqList, this);
    sortByMonth(calculatorState(*this).furtherPrepayments);
    build();
    buildRows();
    setOnTick([this] {
        obj_.update(*this, [this](QPointF p) { return inside(p); }, [this] { destory(); });
    });
    addCleanUp([state = &calculatorState(*this)] { sortByMonth(state->furtherPrepayments); });
    if (surface::Stage* s = stage()) {
        s->addKeyListener([this](int k, int modifiers, const QString&) { return key(k, modifiers); }, this);
        // The first thing to edit: the first row's month, or where a row is added.
        s->setFocusObject(rows_.empty() ? static_cast<surface::DisplayObject*>(add_) : rows_.front()->date());
    }
    PopUp::onLoad();
}

void PrepaymentList::build() {
    setAccessible({.role = surface::Role::Dialog, .name = [] { return QStringLiteral("提前还款计划"); }});
    // Nor does a right click on it offer the menu of the panel beneath.
    setContextMenu([] { return surface::MenuItems{}; });
    body_ = createChild("body", kBodyDepth);
    body_->setOnRollOver([] {});
    body_->setHandCursor(false);
    components::drawPopUpTitle(*createChild("titleBar", kTitleDepth), kWidth);
    components::popUpText(*this, "caption", kCaptionDepth, 7.5, 7, 120, palette::kInk)
        ->setText(QStringLiteral("提前还款计划"));
    close_ = createChild<TitleButton>("close", kCloseDepth, TitleButton::Glyph::Close, [this] { destory(); });
    close_->setPosition(kCloseX, kCloseY);
    for (int i = 0; i < static_cast<int>(std::size(kCaptions)); ++i) {
        const Caption& c = kCaptions[i];
        components::popUpText(*this, "column" + std::to_string(i), kColumnDepth + i, c.x, kColumnY, 80,
                              palette::kLabelInk)
            ->setText(QString::fromUtf8(c.text));
    }

    rowsLayer_ = createChild("rows", kRowsDepth);
    rowsLayer_->setPosition(kRowsX, kRowsY);
    empty_ = components::popUpText(*this, "empty", kEmptyDepth, 8, kRowsY + 3, kWidth - 16, palette::kLabelInk);
    empty_->setText(QStringLiteral("表单中的为第1笔，可再添加10笔"));

    add_ = createChild<SmallButton>("add", kAddDepth, QStringLiteral("添加一笔"), 60);
    add_->setAction([this] { add(); });
    count_ = components::popUpText(*this, "count", kCountDepth, 72, 0, 140, palette::kLabelInk);
    ok_ = createChild<SmallButton>("ok", kOkDepth, QStringLiteral("确定"), 44);
    ok_->setAction([this] { destory(); });
    hitArea_ = createChild("hitArea", kHitDepth);
}

void PrepaymentList::buildRows() {
    for (PrepaymentRow* row : rows_) row->remove();
    rows_.clear();
    const int n = rowCount();
    for (int i = 0; i < n; ++i) {
        // Row i is the plan's (i + 2)th prepayment: the form holds the first.
        auto* row = rowsLayer_->createChild<PrepaymentRow>("row" + std::to_string(i + 1), i + 1, i + 2, i,
                                                           kFirstRowTab + i * PrepaymentRow::kTabStops);
        row->setPosition(0, i * PrepaymentRow::kHeight);
        row->setOnOpenPicker([this](MonthField& field) { openPicker(field); });
        row->setOnRemove([this, i] { removeRow(i); });
        rows_.push_back(row);
    }
    const int footerTab = kFirstRowTab + n * PrepaymentRow::kTabStops;
    add_->tabInx(footerTab);
    ok_->tabInx(footerTab + 1);
    add_->setEnabled(n < kMostRows);
    layout();
}

int PrepaymentList::rowCount() const {
    return static_cast<int>(std::min<std::size_t>(calculatorState(*this).furtherPrepayments.size(), kMostRows));
}

double PrepaymentList::bodyHeight() const {
    const int shown = std::max(1, static_cast<int>(rows_.size()));
    return kRowsY + shown * PrepaymentRow::kHeight + kFooterGap + kFooterHeight;
}

void PrepaymentList::layout() {
    const double h = bodyHeight();
    components::drawPopUpBody(*body_, kWidth, h);
    const double footerY = h - kFooterHeight + 4;
    add_->setPosition(kRowsX + 1.5, footerY + 0.5);
    ok_->setPosition(kWidth - 50, footerY + 0.5);
    count_->setY(footerY - 1);
    const int n = static_cast<int>(rows_.size());
    count_->setText(n == 0 ? QString() : QStringLiteral("另有%1笔，共%2笔").arg(n).arg(n + 1));
    empty_->setVisible(n == 0);
    auto& g = hitArea_->graphics();
    g.clear();
    g.beginFill(palette::kWhite, 0);
    g.drawRect(0, 0, kWidth + 1, h + 1);
    g.endFill();
}

void PrepaymentList::add() {
    std::vector<Record>& records = calculatorState(*this).furtherPrepayments;
    if (static_cast<int>(records.size()) >= kMostRows) return;
    const NewRow s = suggest_ ? suggest_() : NewRow{};
    // A year after the latest one already planned, or after the form's.
    int months = s.year * 12 + (s.month - 1);
    for (const Record& r : records) months = std::max(months, r.year * 12 + (r.month - 1));
    months += 12;
    records.push_back({.year = months / 12, .month = months % 12 + 1, .amount = std::string(), .handling = s.handling});
    buildRows();
    if (surface::Stage* st = stage()) st->setFocusObject(rows_.back()->amount()->input());
    if (changed_) changed_();
}

void PrepaymentList::removeRow(int index) {
    std::vector<Record>& records = calculatorState(*this).furtherPrepayments;
    if (index < 0 || index >= static_cast<int>(records.size())) return;
    records.erase(records.begin() + index);
    buildRows();
    // The focus stays where it was, on the row that took the removed one's place.
    if (surface::Stage* st = stage()) {
        if (rows_.empty())
            st->setFocusObject(add_);
        else
            st->setFocusObject(rows_[static_cast<std::size_t>(std::min<int>(index, rows_.size() - 1))]->removeButton());
    }
    if (changed_) changed_();
}

void PrepaymentList::openPicker(MonthField& field) {
    dateTable::openWithin(*this, kPickerDepth, globalToLocal(field.localToGlobal({0, 0})) + kPickerOffset, &field);
}

bool PrepaymentList::inside(QPointF p) const {
    surface::Stage* s = stage();
    if (!s) return false;
    if (hitArea_->bounds(s->root()).contains(p)) return true;
    if (auto* picker = childAs<dateTable>(dateTable::kName); picker && picker->hitAreas() &&
                                                             picker->hitAreas()->bounds(s->root()).contains(p))
        return true;
    // A row's open handling list hangs below the row, perhaps below the list.
    if (auto* list = panelRegistry(*this).get(keys::_list); list && list->bounds(s->root()).contains(p)) return true;
    return false;
}

bool PrepaymentList::key(int k, int modifiers) {
    const int mods = modifiers & ~Qt::KeypadModifier;
    if (k == Qt::Key_Escape && mods == 0) {
        destory();
        return true;
    }
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
        if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
        return components::cycleFocusWithin(*this, k == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == 0) {
        // Enter in an amount ends the editing; on a button or a month field it is theirs.
        surface::Stage* s = stage();
        if (s && s->focus() && components::within(s->focus(), *this)) {
            destory();
            return true;
        }
    }
    return false;
}

void PrepaymentList::destory() {
    if (isAlive()) close();
}

}  // namespace vnl
