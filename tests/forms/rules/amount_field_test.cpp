#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/locale.h"
#include "engine/number_format.h"
#include "forms/rules/amount_field.h"

namespace vf = vnl::forms;

namespace {

class AmountField : public testing::Test {
protected:
    // Types `keys` at the end of a field the form built with `built`; '\b' deletes the
    // last character. Returns what the field shows after each key.
    static std::vector<std::string> type(const std::string& keys, std::string built = "") {
        std::string text = built, oldVal = built;
        std::vector<std::string> shown;
        for (char key : keys) {
            std::string edited = text;
            if (key == '\b') {
                if (!edited.empty()) edited.pop_back();
            } else {
                edited += key;
            }
            text = vf::amountFieldText(edited, oldVal);
            oldVal = text;
            shown.push_back(text);
        }
        return shown;
    }
};

TEST_F(AmountField, TypingRegroupsTheIntegerPartOnEveryKeyAndKeepsTheFractionAsTyped) {
    struct Case {
        const char* keys;
        std::vector<std::string> shown;
    } cases[] = {
        {"1234", {"1", "12", "123", "1,234"}},
        {"1000", {"1", "10", "100", "1,000"}},
        {"1000000", {"1", "10", "100", "1,000", "10,000", "100,000", "1,000,000"}},
        {"10001", {"1", "10", "100", "1,000", "10,001"}},
        {"5.50", {"5", "5.", "5.5", "5.50"}},
        {"3.10", {"3", "3.", "3.1", "3.10"}},
        {"1000.000", {"1", "10", "100", "1,000", "1,000.", "1,000.0", "1,000.00", "1,000.000"}},
        {"1234567.25",
         {"1", "12", "123", "1,234", "12,345", "123,456", "1,234,567", "1,234,567.", "1,234,567.2", "1,234,567.25"}},
    };
    for (const Case& c : cases) EXPECT_EQ(type(c.keys), c.shown) << c.keys;
}

// Texts a user edit can leave anywhere in the field, not only at its end.
TEST_F(AmountField, AnEditAnywhereRegroupsTheWholeIntegerPart) {
    struct Case {
        const char* edited;
        const char* shown;
    } cases[] = {
        {"12,3450", "123,450"},           // a digit typed at the end of a grouped text
        {"123,456,7890", "1,234,567,890"},
        {"1,0000.25", "10,000.25"},
        {"1,2345,678", "12,345,678"},     // a digit typed in the middle
        {",234", "234"},                  // the first digit deleted
        {"1,00", "100"},                  // a digit deleted in the middle
        {"12,345.", "12,345."},
        {"1,234.5678", "1,234.5678"},     // the fraction is never grouped
    };
    for (const Case& c : cases) EXPECT_EQ(vf::amountFieldText(c.edited, "9"), c.shown) << c.edited;
}

TEST_F(AmountField, LeadingZerosGoExceptALoneZeroBeforeThePoint) {
    struct Case {
        const char* edited;
        const char* shown;
    } cases[] = {
        {"0", "0"},   {"00", "0"},     {"000", "0"},   {"05", "5"},         {"0,005", "5"},
        {"0.5", "0.5"}, {"00.5", "0.5"}, {"0.", "0."},  {".", "."},           {".5", ".5"},
        {"0.00", "0.00"}, {"01,000", "1,000"},        {"0,001,000", "1,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(vf::amountFieldText(c.edited, "9"), c.shown) << c.edited;
    // A field showing 0 takes the digits typed after it.
    EXPECT_EQ(type("12", "0"), (std::vector<std::string>{"1", "12"}));
}

TEST_F(AmountField, ASecondPointPutsTheLastAcceptedTextBack) {
    EXPECT_EQ(type("1.5."), (std::vector<std::string>{"1", "1.", "1.5", "1.5"}));
    EXPECT_EQ(type("12.."), (std::vector<std::string>{"1", "12", "12.", "12."}));
    // Also on the first keystroke after the form put its text in.
    EXPECT_EQ(type(".", "7.20"), std::vector<std::string>{"7.20"});
    EXPECT_EQ(type(".", "4.5"), std::vector<std::string>{"4.5"});
}

TEST_F(AmountField, DeletingEverythingLeavesTheEmptyText) {
    EXPECT_EQ(type("\b\b\b\b\b", "1,234"), (std::vector<std::string>{"123", "12", "1", "", ""}));
}

// Values that only an exponent could write, or no number at all, keep the last good text.
TEST_F(AmountField, TextsThatWouldTurnIntoExponentsKeepTheLastAcceptedText) {
    // 10^15 - 1 still groups; one more digit could no longer keep every digit typed.
    EXPECT_EQ(vf::amountFieldText("999999999999999", "99,999,999,999,999"), "999,999,999,999,999");
    EXPECT_EQ(vf::amountFieldText("9,999,999,999,999,991", "999,999,999,999,999"), "999,999,999,999,999");
    // Digits beyond what a number holds, whatever the last one.
    const std::string huge = std::string(400, '9');
    EXPECT_EQ(vf::amountFieldText(huge + "1", "12"), "12");
    EXPECT_EQ(vf::amountFieldText(huge + "0", "12"), "12");
    // A fraction below a millionth is not kept.
    EXPECT_EQ(vf::amountFieldText("0.0000001", "0.000000"), "0.000000");
}

TEST_F(AmountField, LoanTotalIsTheGroupedProductOnceAreaAndPriceAreTexts) {
    using classes::Value;
    const classes::NumberFormat zh(classes::Locale("zh", "CN"));
    // A fresh run: the area is still the number 0, so a typed price gives no total.
    EXPECT_EQ(vf::loanTotalText(Value(0.0), Value("12,000"), zh, 0.7), "");
    EXPECT_EQ(vf::loanTotalText(Value("100"), Value("12,000"), zh, 0.7), "840,000");
    EXPECT_EQ(vf::loanTotalText(Value("100"), Value("12,000"), zh), "1,200,000");
    EXPECT_EQ(vf::loanTotalText(Value(""), Value("12,000"), zh, 0.7), "");
    EXPECT_EQ(vf::loanTotalText(Value("89.5"), Value("13,333"), zh, 0.8), "954,642.8");
}

// A paste is judged whole: what the field would drop of it must not change the number.
TEST_F(AmountField, APasteIsANumberOrRefusedWhole) {
    const struct {
        const char* pasted;
        const char* wouldBe;
        std::string why;
    } cases[] = {
        {"500000", "500000", ""},
        {"1,234,567.5", "1234567.5", ""},
        {"  12000\n", "12000", ""},
        {".5", ".5", ""},
        {"1e5", "15", vf::kPasteNotANumber},
        {"-500", "500", vf::kPasteNotANumber},
        {"¥300", "300", vf::kPasteNotANumber},
        {"1.2.3", "1.23", vf::kPasteNotANumber},
        {"", "", vf::kPasteNotANumber},
        {",", "", vf::kPasteNotANumber},
        {"1234567890123456", "1234567890123456", vf::kPasteTooLarge},
        {"99", "999999999999999" "99", vf::kPasteTooLarge},
        {"0000001", "0.0000001", vf::kPasteNotAnAmount},
        {"5", "1.5.5", vf::kPasteNotAnAmount},
    };
    for (const auto& c : cases) EXPECT_EQ(vf::amountPasteRefusal(c.pasted, c.wouldBe), c.why) << c.pasted;
}

}  // namespace
