#pragma once
// The titles of the four result tabs, which also head the copies of their panels.

#include <QString>

namespace vnl::results {

inline const QString kSummaryTitle = QStringLiteral("本息总计");
inline const QString kDetailTitle = QStringLiteral("每月本息");
inline const QString kTaxTitle = QStringLiteral("税费结果");
inline const QString kPrepaymentTitle = QStringLiteral("提前还款");

// "本息总计（等额本金）": a title with the repayment method its panel shows (0 equal
// principal, 1 equal installment).
inline QString titleWithMethod(const QString& title, int method) {
    return title + QStringLiteral("（") + (method == 0 ? QStringLiteral("等额本金") : QStringLiteral("等额本息")) +
           QStringLiteral("）");
}

}  // namespace vnl::results
