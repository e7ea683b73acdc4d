#pragma once
// Builds the rows of a tax panel: a grey label, an orange amount ending at one column
// edge, a grey unit after it, dotted rules between rows; and the same rows, in the same
// order, in the panel's copy (a row without a label of its own goes under the one above).

#include <QString>

#include "results/panel_copy.h"
#include "results/result_text.h"

namespace vnl::results {

inline const QString kTotalPrefix = QStringLiteral("合计约人民币 ");

class TaxRows {
public:
    // The columns of the new-home and buyer layouts; the seller layout passes its own.
    TaxRows(surface::DisplayObject& panel, PanelCopy& copy, double labelX = 69.8, double amountRight = 280,
            double unitX = 286.1);

    // A labelled computed cell `name`, empty until a result, with its unit.
    surface::TextField& cell(const char* label, const char* name, double y, const QString& unit = QStringLiteral("元"));
    // A labelled amount printed on the panel, ending with the computed cells, and its
    // unit, whose leading spaces stand before the unit column.
    surface::TextField& printed(const char* label, const char* name, double y, const QString& amount,
                                const QString& unit);
    // The total line `name` ("合计约人民币 " and the amount once there is a result) with its
    // unit `yuan`, hidden until then.
    void total(const char* name, double y, surface::TextField*& total, surface::TextField*& yuan);
    // A grey text at (x, y), for the rule texts of the seller layouts.
    surface::TextField& text(const char* name, double x, double y, const QString& text);
    // A grey label in the label column.
    surface::TextField& label(const char* text, double y);
    // The dotted rules under the rows.
    surface::DisplayObject& rules() const { return rules_; }

private:
    void rowAt(double y);

    surface::DisplayObject& panel_;
    PanelCopy& copy_;
    surface::DisplayObject& rules_;
    QString lastLabel_;
    double labelX_, amountRight_, unitX_;
    int depth_ = 10;
    int labels_ = 0;
    double lastY_ = -1;
};

}  // namespace vnl::results
