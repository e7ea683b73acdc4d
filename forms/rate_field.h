#pragma once
// The rate row of a loan form: the rate field with the band rates it carries, the "%"
// after it, the rate table button (its view fills the field) and the help button. The
// form places the row's label and decides when the field is named `lvInput`.

#include <QPointF>

#include <string>

#include "components/text_input.h"
#include "forms/loan_kind.h"
#include "forms/tip_button.h"
#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::forms {

// The "%" after a rate field, as a field label at `at`; where the substitute face draws it
// too wide to end clear of the rate table button at `buttonX`, it moves left so that a
// free pixel stays between its glyph and the button, which stays where the form puts it.
surface::TextField& percentSign(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                                double buttonX);

class RateField {
public:
    struct Layout {
        // The names of the field ("t3", ...), its rate table button ("btn") and its help
        // button ("help1").
        std::string name, buttonName, helpName;
        int depth;  // the field's; the row's other parts take the next three
        QPointF field, percent, button, help;
        int tabIndex;
        QPointF helpOffset;  // of the help button's tip
        QPointF viewOffset;  // of the rate table view, from the button's stage position
    };

    // Builds the row in `form`, the field showing the kind's initial rate and carrying
    // its band rates; the field takes the amount rule, with no effect of its own.
    RateField(surface::DisplayObject& form, const LoanKind& kind, const Layout& layout);

    components::textInput& field() const { return *field_; }
    TipButton& button() const { return *button_; }
    TipButton& helpButton() const { return *help_; }

    // Puts the band rate of a `months`-month term into the field, whatever it shows.
    void applyTerm(double months);
    // Opens the kind's rate table view beside the button; a pick fills the field.
    void openRateView();

private:
    const LoanKind& kind_;
    QPointF viewOffset_;
    components::textInput* field_;
    TipButton* button_;
    TipButton* help_;
};

}  // namespace vnl::forms
