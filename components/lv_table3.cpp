#include "components/lv_table3.h"

#include "components/table3.h"

namespace vnl {

LvTable3::LvTable3()
    : RateView({209,
                200,
                196.2,
                391,
                {{QStringLiteral("年 限 "), 28}, {QStringLiteral("1-5年"), 114.2}, {QStringLiteral("5-30年"), 159.1}}},
               [](surface::DisplayObject& into, int depth) -> components::rateList* {
                   return into.createChild<components::table3>("table", depth);
               }) {}

LvTable3* LvTable3::open(surface::Stage& stage, QPointF at, rates::RateList list, components::textInput* target) {
    return openOn<LvTable3>(stage, at, std::move(list), target);
}

}  // namespace vnl
