#pragma once
// Feed documents shared by the rate tests, and the lists a reader must make of them.

#include <QByteArray>

#include "rates/lv_types.h"

namespace ratestest {

// Periods oldest first; commercial periods without levels and with 1, 2, 4, 5 and 3
// levels (the newest has three); provident-fund periods with 1, 0 and 3 levels.
inline const QByteArray kNormalFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<lv>
  <sy>
    <period start="2004.10.29"/>
    <period start="2005.1.1">
      <level lv1="4.77" lv2="5.04"/>
    </period>
    <period start="2006.4.28">
      <level lv1="6.03" lv2="6.39" lv35="6.12"/>
      <level lv1="5.43" lv2="5.75" lv35="5.51"/>
    </period>
    <period start="2007.8.22">
      <level lv1="7.92" lv2="8.32" lv35="8.12"/>
      <level lv1="7.20" lv2="7.56" lv35="7.38"/>
      <level lv1="6.12" lv2="6.43" lv35="6.27"/>
      <level lv1="5.76" lv2="6.05" lv35="5.90"/>
    </period>
    <period start="2008.10.9">
      <level lv1="7.29" lv2="7.65" lv35="7.47"/>
      <level lv1="6.66" lv2="7.02" lv35="6.84"/>
      <level lv1="5.66" lv2="5.97" lv35="5.81"/>
      <level lv1="4.66" lv2="4.91" lv35="4.79"/>
      <level lv1="1.11" lv2="1.11" lv35="1.11"/>
    </period>
    <period start="2008.12.23">
      <level lv1="5.94" lv2="6.26" lv35="6.10"/>
      <level lv1="5.40" lv2="5.94" lv35="5.76"/>
      <level lv1="3.78" lv2="4.16" lv35="4.03"/>
    </period>
  </sy>
  <gjj>
    <period start="2005.1.1前"><level lv1="3.60" lv2="4.05"/></period>
    <period start="2006.5.8后"></period>
    <period start="2007.8.22后">
      <level lv1="4.59" lv2="5.04"/>
      <level lv1="4.13" lv2="4.54"/>
      <level lv1="9.99" lv2="9.99"/>
    </period>
  </gjj>
  <note title="2008年12月23日起执行新利率"/>
</lv>
)";

inline rates::RateItem item(const char* l15, const char* l5, const char* l35, const char* label) {
    auto text = [](const char* t) { return t ? rates::RateText(QString::fromUtf8(t)) : std::nullopt; };
    return rates::RateItem{text(l15), text(l5), text(l35), QString::fromUtf8(label)};
}

inline rates::RateList normalCommercial() {
    return {
        item("5.94", "6.26", "6.10", "2008.12.23上浮"), item("5.40", "5.94", "5.76", "2008.12.23基准"),
        item("3.78", "4.16", "4.03", "2008.12.23优惠"), item("7.29", "7.65", "7.47", "2008.10.9上浮"),
        item("6.66", "7.02", "6.84", "2008.10.9基准"),  item("5.66", "5.97", "5.81", "2008.10.9优惠"),
        item("4.66", "4.91", "4.79", "2008.10.9最低"),  item("7.92", "8.32", "8.12", "2007.8.22上浮"),
        item("7.20", "7.56", "7.38", "2007.8.22基准"),  item("6.12", "6.43", "6.27", "2007.8.22优惠"),
        item("5.76", "6.05", "5.90", "2007.8.22最低"),  item("6.03", "6.39", "6.12", "2006.4.28上限"),
        item("5.43", "5.75", "5.51", "2006.4.28下限"),  item("4.77", "5.04", nullptr, "2005.1.1"),
        item(nullptr, nullptr, nullptr, "2004.10.29"),
    };
}

inline rates::RateList normalProvidentFund() {
    return {
        item("4.59", "5.04", nullptr, "2007.8.22后上限"),
        item("4.13", "4.54", nullptr, "2007.8.22后下限"),
        item(nullptr, nullptr, nullptr, "2006.5.8后"),
        item("3.60", "4.05", nullptr, "2005.1.1前"),
    };
}

// Element names differ from the normal feed (position alone counts), no whitespace,
// a comment and a processing instruction in between; the newest commercial period has
// two levels, and the root has a fourth child that is ignored.
inline const QByteArray kTwoLevelFeed =
    R"(<?xml version="1.0"?><a><!-- rates --><b><c start="2007.7.21"><d lv1="7.02" lv2="7.38" lv35="7.20"/>)"
    R"(<d lv1="5.97" lv2="6.27" lv35="6.12"/></c><?pi x?><c start="2007.8.22"><d lv1="7.20" lv2="7.56" lv35="7.38"/>)"
    R"(<d lv1="6.12" lv2="6.43" lv35="6.27"/></c></b><e><f start="2007.8.22后"><g lv1="4.59" lv2="5.04"/></f></e>)"
    R"(<h title=""/><b><c start="9999.1.1"><d lv1="1" lv2="1"/></c></b></a>)";

// Parses, has three children, but the lists are too short for the default records.
inline const QByteArray kShortFeed =
    R"(<lv><sy><p start="2008.12.23"><l lv1="5.94" lv2="6.26" lv35="6.10"/></p></sy><gjj/><note/></lv>)";

}  // namespace ratestest
