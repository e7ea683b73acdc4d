#include "engine/counter.h"

namespace classes {

namespace {

const char* const kMortgageFee = "公积金贷款:100元/套;组合贷款或其它贷款:200元/套";
const char* const kCertificateStamp = "5元/本";

// A second-hand buyer's list with the given deed-tax rate for homes over the threshold.
TaxList buyer(double mj, double price, double deedRate) {
    const double deed = mj <= 90 ? price * 0.001 : price * deedRate;
    const double stamp = mj <= 90 ? 0 : price * 0.0005;
    const double fee = mj * 2.5;
    const double total = deed + stamp + fee + 80 + 100 + 25 + 5;
    return TaxList{deed, stamp, fee, 80.0, kMortgageFee, 25.0, kCertificateStamp, total};
}

TaxList newHome(double mj, double price, double deedRate) {
    const double deed = mj <= 90 ? price * 0.001 : price * deedRate;
    const double stamp = mj <= 90 ? 0 : price * 0.0003;
    const double total = deed + stamp + 50 + 200 + 5 + 25 + 100 + 200;
    return TaxList{deed, stamp, total};
}

}  // namespace

Taxes Counter::sfCount(double mj, double dj) {
    const double price = mj * dj;
    TaxList seller{price * 0.0555, mj <= 90 ? 0 : price * 0.0005, mj * 2.5};
    return Taxes{buyer(mj, price, 0.015), std::move(seller), buyer(mj, price, 0.03), newHome(mj, price, 0.015),
                 newHome(mj, price, 0.03)};
}

}  // namespace classes
