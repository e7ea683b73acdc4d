#include "components/this_month.h"

#include <QDate>

namespace vnl {

YearMonth systemMonth() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month()};
}

}  // namespace vnl
