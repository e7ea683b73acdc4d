#pragma once
// What a rate document's maintainer should hear about a document the calculator
// accepts: labels whose month the prepayment form cannot read (it picks the period of a
// month by the year and month a label begins with), and periods out of order (the lists
// are meant to run newest first, so the document oldest first).

#include <optional>
#include <vector>

#include <QString>
#include <QStringView>

#include "rates/rate_lists.h"

namespace rates {

// year * 100 + month of a label that begins with "YYYY.M" (month 1-12, one or two
// digits, e.g. "2007.8.22上限" → 200708); nullopt for any other label.
std::optional<int> labelMonth(QStringView label);

// One line per finding, in English; empty when there is nothing to say.
std::vector<QString> documentWarnings(const RateData& data);

}  // namespace rates
