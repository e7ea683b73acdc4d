#pragma once
// The pieces the prepayment and tax panels are made of: the bordered white background,
// grey labels and units, orange figures that keep their right edge, dotted rules, help
// buttons.

#include <QString>

#include <optional>

#include "components/help_tip.h"
#include "components/radio_option.h"
#include "surface/graphics.h"
#include "ui/palette.h"

namespace surface {
class DisplayObject;
class TextField;
}  // namespace surface

namespace vnl::results {

inline constexpr surface::Rgb kFigureOrange = 0xFF6600;
inline constexpr double kRowHeight = 18;
// The repayment-method options: their marks stand level with their labels' text.
inline const components::RadioOption::Layout kMethodOptionLayout{{-51.1, -4.9}, {-40.5, -6.5}};

// The layer `container` at `depth`: a grey box of width x height under a white one half a
// pixel in, radius 3.
surface::DisplayObject& drawPanelBackground(surface::DisplayObject& panel, int depth, double width, double height);

// A static label (or a printed unit or rule text) starting at (x, y).
surface::TextField& addLabel(surface::DisplayObject& panel, const char* name, int depth, double x, double y,
                             const QString& text, surface::Rgb color = palette::kLabelInk);

// An orange figure whose text ends at `right`: the field follows its text and keeps its
// right edge, so a long figure grows to the left instead of being clipped.
surface::TextField& addFigure(surface::DisplayObject& panel, const char* name, int depth, double right, double y,
                              const QString& text = {});

// A round green "?" button `name` at (x, y) that opens a help tip with `text` at its own
// position while the pointer rests on it (side `direct`, as Help takes it). `tip` holds
// the open tip and must live as long as the button.
surface::DisplayObject& addHelpButton(surface::DisplayObject& panel, const char* name, int depth, double x, double y,
                                      const QString& text, std::optional<Help>& tip, const QString& direct = {});

// A row of one-pixel grey dots, two pixels apart, from x0 to x1 at height y (rounded to
// a whole pixel), drawn into `into`.
void drawDottedRule(surface::DisplayObject& into, double x0, double x1, double y);

}  // namespace vnl::results
