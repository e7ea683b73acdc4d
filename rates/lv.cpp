/*
 * Builds two fixed rate tables afresh on each call, as labelled records whose rates are kept as
 * text.
 */
#include "rates/lv.h"

namespace classes {

namespace {

// Leaving out bottom marks a period without a second level, which differs from an empty one.
rates::LevelRecord record(const char* label, std::vector<rates::RateText> top,
                          std::optional<std::vector<rates::RateText>> bottom = std::nullopt) {
    return rates::LevelRecord{QString::fromUtf8(label), std::move(top), std::move(bottom)};
}

}  // namespace

std::array<std::vector<rates::LevelRecord>, 2> Lv::getLv2() {
    using V = std::vector<rates::RateText>;
    // Newest first; a row runs short, long, middle band. Bottom rates are the top ones times 0.85
    // from 2006.8.19 on and 0.9 in the two periods before, rounded: 7.56 * 0.85 = 6.426 gives
    // 6.43.
    std::vector<rates::LevelRecord> commercial{
        record("2007.8.22", V{"7.20", "7.56", "7.38"}, V{"6.12", "6.43", "6.27"}),
        record("2007.7.21", V{"7.02", "7.38", "7.20"}, V{"5.97", "6.27", "6.12"}),
        record("2007.5.19", V{"6.75", "7.20", "6.93"}, V{"5.74", "6.12", "5.89"}),
        record("2007.3.18", V{"6.57", "7.11", "6.75"}, V{"5.58", "6.04", "5.74"}),
        record("2006.8.19", V{"6.30", "6.84", "6.48"}, V{"5.36", "5.81", "5.51"}),
        record("2006.4.28", V{"6.03", "6.39", "6.12"}, V{"5.43", "5.75", "5.51"}),
        record("2005.3.17-2006.4.27", V{"5.76", "6.12", "5.85"}, V{"5.18", "5.51", "5.27"}),
        // The two oldest periods had a single level and no middle band.
        record("2005.1.1-3.16", V{"4.95", "5.31"}),
        record("2005.1.1日前", V{"4.77", "5.04"}),
    };
    std::vector<rates::LevelRecord> providentFund{
        record("2007.8.22后", V{"4.59", "5.04"}),   record("2007.7.21后", V{"4.50", "4.95"}),
        record("2007.5.19后", V{"4.41", "4.86"}),   record("2007.3.18后", V{"4.32", "4.77"}),
        record("2006.5.8后", V{"4.14", "4.59"}),    record("2005.3.17-2006.5.7", V{"3.96", "4.41"}),
        record("2005.1.1-3.16", V{"3.78", "4.23"}), record("2005.1.1前", V{"3.60", "4.05"}),
    };
    // Position alone tells the lists apart, commercial at 0 and provident fund at 1; swapping them
    // would still compile.
    return {std::move(commercial), std::move(providentFund)};
}

}  // namespace classes
