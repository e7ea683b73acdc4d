#include "results/sf_out.h"

#include <algorithm>
#include <cmath>

#include "components/panel_keys.h"
#include "components/session.h"
#include "engine/number_format.h"
#include "engine/tax_evaluation.h"
#include "engine/tax_table_2008.h"
#include "results/add_zero.h"
#include "results/result_text.h"
#include "results/tab_titles.h"
#include "results/tax_rows.h"
#include "surface/text_field.h"

namespace vnl {

namespace {

constexpr int kHelpDepth = 200;
constexpr double kRowStep = 24;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The unit a figure is shown with, and the case it covers: "元（ 不满5年 ）".
QString unitOf(const classes::TaxFigure& f) {
    QString unit = qs(f.unit);
    if (!f.note.empty()) unit += QStringLiteral("（ ") + qs(f.note) + QStringLiteral(" ）");
    return unit;
}

}  // namespace

sfOut::sfOut(double height, PtSource pt, classes::TaxChoices purchase, const Layout& layout,
             const classes::TaxTable& table)
    : pt_(std::move(pt)), purchase_(std::move(purchase)) {
    results::drawPanelBackground(*this, 0, kWidth, height);
    panelRegistry(*this).set(keys::sfOut, this);
    results::offerCopy(*this, [this] { return copy_.text(results::kTaxTitle); });
    results::describePanel(*this, [] { return results::kTaxTitle; });
    // The table without a purchase gives the rows: names, fixed amounts and words.
    layOut(layout, classes::computeTaxes(table, {{}, choices()}));
}

classes::TaxChoices sfOut::choices() const {
    classes::TaxChoices c = purchase_;
    if (!c.contains(classes::kHousingChoice)) c[classes::kHousingChoice] = pt_ ? pt_() : 0;
    return c;
}

void sfOut::layOut(const Layout& layout, const classes::TaxResult& blank) {
    results::TaxRows rows(*this, copy_, layout.labelX, layout.amountRight, layout.unitX);
    const classes::NumberFormat format = numberFormat(*this);
    const std::vector<Layout::Row>& at = layout.rows;
    const double step = at.size() >= 2 ? at.back().y - at[at.size() - 2].y : kRowStep;
    double lastY = at.empty() ? 0 : at.front().y - step;
    const std::string* previousName = nullptr;
    bool helpShown = false;
    for (std::size_t i = 0; i < blank.items.size(); ++i) {
        const classes::TaxFigure& f = blank.items[i];
        const double y = i < at.size() ? at[i].y : lastY + step;
        const std::string name = i < at.size() ? at[i].name : "row" + std::to_string(i + 1);
        lastY = y;
        // Items of one name stand under one label.
        const char* label = previousName && *previousName == f.name ? nullptr : f.name.c_str();
        previousName = &f.name;

        if (f.value.isText() && f.unit.empty()) {
            // A rule in words, in the column of rules.
            if (label) rows.label(label, y);
            rows.text(name.c_str(), layout.ruleX, y, qs(f.value.text()));
        } else if (f.value.isText()) {
            // Words standing for an amount show the amount the total counts for them.
            const QString amount = f.counts ? cutCents(*f.counts, format) : qs(f.value.text());
            printed_.push_back(&rows.printed(label, name.c_str(), y, amount, layout.unitGap + unitOf(f)));
        } else if (layout.printsFixedAmounts && !std::isnan(f.value.number())) {
            printed_.push_back(&rows.printed(label, name.c_str(), y, cutCents(f.value, format), layout.unitGap + unitOf(f)));
        } else {
            cells_.emplace_back(f.key, &rows.cell(label, name.c_str(), y, unitOf(f)));
        }
        if (!f.help.empty() && !helpShown) {
            results::addHelpButton(*this, "help", kHelpDepth, layout.helpAt.x(), layout.helpAt.y(), qs(f.help), tip_);
            helpShown = true;
        }
    }
    if (blank.total) {
        const bool fits = layout.total.y > 0 && blank.items.size() <= at.size();
        const double y = fits ? layout.total.y : std::max(layout.total.y, lastY + step);
        rows.total(layout.total.name, y, total_, yuan_);
    }
}

void sfOut::outData(classes::Taxes value) {
    _outData = std::move(value);
    showResult();
}

void sfOut::showResult() {
    const classes::TaxResult* result = classes::selectResult(_outData.results, choices());
    show(result ? *result : classes::TaxResult{});
}

void sfOut::show(const classes::TaxResult& result) {
    const classes::NumberFormat format = numberFormat(*this);
    for (const auto& [key, cell] : cells_) {
        const classes::TaxFigure* f = result.item(key);
        cell->setText(f ? cutCents(f->value, format) : QString());
    }
    if (total_) {
        // From the raw items, so the total may differ by a cent from the sum of the cut cells.
        total_->setText(results::kTotalPrefix + cutCents(result.total.value_or(std::nan("")), format));
        yuan_->setVisible(true);
    }
}

}  // namespace vnl
