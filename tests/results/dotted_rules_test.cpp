// The dotted rules between the rows of the summaries, the prepayment result and the tax
// panels: drawn alone, every rule is a single row of whole grey dots with free pixels
// between them, at 1 and 2 device pixels a stage pixel, one rule between each two rows.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>

#include "results/sf_layout.h"
#include "results/sy_out.h"
#include "results/tq_out.h"
#include "results/zh_out.h"
#include "support/pixels.h"
#include "surface/stage.h"
#include "ui/palette.h"

namespace {

struct PanelCase {
    const char* name;
    std::function<surface::DisplayObject&(surface::DisplayObject& slot)> make;
    int rules;  // one fewer than the rows the rules separate
};

const PanelCase kPanels[] = {
    {"syOut", [](surface::DisplayObject& s) -> surface::DisplayObject& { return *s.createChild<vnl::syOut>("p", 1); },
     5},
    // The loan total, then four totals each with its breakdown line: no rule under the last.
    {"zhOut", [](surface::DisplayObject& s) -> surface::DisplayObject& { return *s.createChild<vnl::zhOut>("p", 1); },
     4},
    {"tqOut", [](surface::DisplayObject& s) -> surface::DisplayObject& { return *s.createChild<vnl::tqOut>("p", 1); },
     7},
    {"sf1", [](surface::DisplayObject& s) -> surface::DisplayObject& {
         return vnl::createSf(s, "p", 1, vnl::SfLayout::sf1);
     },
     7},
    {"sf2", [](surface::DisplayObject& s) -> surface::DisplayObject& {
         return vnl::createSf(s, "p", 1, vnl::SfLayout::sf2);
     },
     5},
    {"sf4", [](surface::DisplayObject& s) -> surface::DisplayObject& {
         return vnl::createSf(s, "p", 1, vnl::SfLayout::sf4);
     },
     8},
};

// One rule as it lands on the device pixels.
struct Rule {
    int y = -1, rows = 0, dots = 0;
};

TEST(DottedRules, AreRowsOfWholeDotsWithRoomBetweenThem) {
    for (const PanelCase& c : kPanels) {
        for (const int ratio : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
            surface::Stage stage;
            surface::DisplayObject* panel = nullptr;
            stage.run([&] {
                surface::DisplayObject* slot = stage.root()->createChild("slot", 1);
                slot->setPosition(55, 82);
                panel = &c.make(*slot);
            });
            // Only the rules stay in sight.
            ASSERT_NE(panel->child("rules"), nullptr);
            for (surface::DisplayObject* child : panel->children())
                if (child->name() != "rules") child->setVisible(false);
            const QImage img = stage.renderFull(ratio);

            std::vector<Rule> rules;
            for (int y = 0; y < img.height(); ++y) {
                int dots = 0, run = 0, gap = -1, shortestGap = img.width(), badPixels = 0;
                for (int x = 0; x < img.width(); ++x) {
                    const std::uint32_t rgb = uitest::rgbAt(img, x, y);
                    if (rgb == surface::Stage::kBackground) {
                        if (run > 0) {
                            ++dots;
                            EXPECT_EQ(run, ratio) << "a dot " << run << " wide at " << x << "," << y;
                            run = 0, gap = 1;
                        } else if (gap >= 0) {
                            ++gap;
                        }
                        continue;
                    }
                    // Half-tone pixels would mean a dot spread over two pixels.
                    if (rgb != vnl::palette::kRule) ++badPixels;
                    if (run == 0 && gap >= 0) shortestGap = std::min(shortestGap, gap);
                    ++run;
                }
                if (dots == 0) continue;
                EXPECT_EQ(badPixels, 0) << "blended pixels in row " << y;
                EXPECT_GE(shortestGap, 2 * ratio) << "dots run together in row " << y;
                if (!rules.empty() && rules.back().y + rules.back().rows == y) {
                    ++rules.back().rows;
                } else {
                    rules.push_back({y, 1, dots});
                }
            }
            ASSERT_EQ(static_cast<int>(rules.size()), c.rules);
            for (const Rule& r : rules) {
                EXPECT_EQ(r.rows, ratio) << "the rule at " << r.y << " is " << r.rows << " rows high";
                EXPECT_GT(r.dots, 50) << "the rule at " << r.y;
            }
        }
    }
}

}  // namespace
