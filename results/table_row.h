#pragma once
// One displayed row of the detail table (`vnl::components::listItem`, symbol
// "listItemT"): a month's main row or one of a combination month's two part rows. It
// shows the date or period number, the part's type, and the payment, principal, interest
// and balance, each rounded to fen; a stripe tints every other row, the pointer lights
// the row up, and a grey rule runs along its foot. The month of a prepayment in a plan
// stands out by a deeper band and an orange diamond before its date, and is read out
// with its prepayment.

#include <QString>

#include <array>
#include <optional>

#include "engine/cal.h"
#include "surface/display_object.h"

namespace classes {
class NumberFormat;
}
namespace surface {
class TextField;
}

namespace vnl::components {

// What the type column t2 shows on a combination month's rows.
inline const QString kCombinedType = QStringLiteral("合计");
inline const QString kCommercialType = QStringLiteral("商业");
inline const QString kProvidentType = QStringLiteral("公积金");
// What a plan's prepayment month is called, to a screen reader and in a copy's column.
inline const QString kPrepaymentMark = QStringLiteral("提前还款");

class listItem : public surface::DisplayObject {
public:
    static constexpr double kHeight = 24;
    // The drawn width of the band and the rule (the list less its scroll bar).
    static constexpr double kWidth = 366;
    static constexpr surface::Rgb kTint = 0xFFF1D9;
    static constexpr surface::Rgb kOver = 0xFFE9BB;
    static constexpr surface::Rgb kText = 0xFF6600;
    // The band of a prepayment month, deeper than the tint and the light under the pointer.
    static constexpr surface::Rgb kPrepaymentBand = 0xFFDCA8;

    // Settings, given before the row loads.
    void zh(int isZH) { this->isZH = isZH; }
    void data(std::optional<classes::Row> record) { _data = record; }
    // 1: tinted; 0: plain.
    void id(int stripe) { _id = stripe; }
    void str(QString type) { _str = std::move(type); }
    // The month as "2024.3"; sub-rows have none.
    void date(QString month) { _date = std::move(month); }
    // The month's index from 0 (main rows only).
    void num(int index) { _num = index; }
    // Starts on the period label instead of the month (a main row made after a toggle).
    void period(bool on) { period_ = on; }
    // The amount prepaid in the month of a plan's prepayment (0 for one of nothing); none
    // in any other month.
    void prepaid(std::optional<double> amount) { prepaid_ = amount; }

    // Toggles the first column between the month and the period ("updateDate").
    void updateDate();
    // Lights the row up while the pointer is over it.
    void setOver(bool over);

    // "2024.3" -> "2024.03"; "" stays "".
    static QString maskDate(const QString& str);
    // The two-decimal completion of the result panels, leaving "--" as it is.
    static QString addZero(const QString& str);
    // The four amounts t3-t6 as a row shows them for `record` once a calculation has
    // started: payment, principal, interest and balance in `format`'s symbols, "--" where
    // there is no record.
    static std::array<QString, 4> amounts(const std::optional<classes::Row>& record,
                                          const classes::NumberFormat& format);
    // One amount as the row shows it: rounded to fen, grouped, two decimals.
    static QString amount(double value, const classes::NumberFormat& format);
    // What t1 shows for month `index` dated `month`: the month ("2024.03"), or with
    // `period` the period label (" 第1期"); empty for a row without a record or a date.
    static QString firstColumn(const std::optional<classes::Row>& record, const QString& month, int index, bool period);

    surface::TextField* t(int column) const { return fields_[static_cast<std::size_t>(column - 1)]; }
    int stripe() const { return _id; }
    const std::optional<double>& prepaid() const { return prepaid_; }
    // The diamond of a prepayment month, or nullptr.
    surface::DisplayObject* mark() const { return mark_; }
    bool over() const { return over_; }

    int isZH = 0;

protected:
    void onLoad() override;

private:
    static QString periodLabel(int index);
    void drawFace();
    void drawMark();

    std::optional<classes::Row> _data;
    QString _date;
    int _num = -1;
    int _id = 0;
    QString _str;
    bool over_ = false;
    bool period_ = false;
    std::optional<double> prepaid_;
    surface::DisplayObject* mark_ = nullptr;
    std::array<surface::TextField*, 6> fields_{};
};

}  // namespace vnl::components
