#include "components/lv_table.h"

#include "components/table2.h"

namespace vnl {

LvTable::LvTable()
    : RateView({250,
                242,
                236.2,
                466,
                {{QStringLiteral("年 限 "), 28},
                 {QStringLiteral("1-3年"), 113.7},
                 {QStringLiteral("3-5年"), 157.1},
                 {QStringLiteral("5-30年"), 197.9}}},
               [](surface::DisplayObject& into, int depth) -> components::rateList* {
                   return into.createChild<components::table2>("table", depth);
               }) {}

LvTable* LvTable::open(surface::Stage& stage, QPointF at, rates::RateList list, components::textInput* target) {
    return openOn<LvTable>(stage, at, std::move(list), target);
}

}  // namespace vnl
