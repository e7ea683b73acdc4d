#pragma once
// What the schedule and the combination commands share: the method's name, the named
// fields of a month row, and the month table as the window lays it out.

#include <optional>
#include <string>
#include <vector>

#include "args.h"
#include "engine/cal.h"
#include "json_writer.h"
#include "output.h"

namespace cli {

// 0: 等额本金, 1: 等额本息.
const char* methodName(int method);
// --method debj|debx (or the Chinese names); nullopt when not given.
std::optional<int> methodOption(const Args& args);

// "payment", "interest", "principal", "balance" of one row, inside an open object.
void writeRowFields(JsonWriter& w, const classes::Row& r);

// The window's columns: 期数 or 月份, 类型 for a combination, 本月应还, 本月本金, 本月利息, 贷款余额.
std::vector<std::string> monthTableHead(bool dates, bool combination);
// One row: `type` is 合计, 商业 or 公积金 for a combination (the part rows leave the
// first column empty, as the window does), nullptr for a single loan.
std::vector<std::string> monthTableRow(const FirstMonth& first, long index, const char* type, const classes::Row& r);

}  // namespace cli
