// The runtime layer: checked operations, conversions, numeric text, arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "shared/Format.h"
#include "shared/Runtime.h"
#include "shared/VbArray.h"

using namespace rt;

namespace {
// Turns a call into the number of the runtime error it raises, or 0 when it finishes, so that
// tables can list failures and successes together. Exceptions of other types pass through and fail
// the test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

// A zero divisor is error 11 even for 0 / 0, whereas a quotient too large for a double is error 6.
// Arguments outside a function's domain give 5, results outside the range give 6, and a result too
// small to hold becomes 0 without an error.
TEST(CheckedOps, ErrorNumbers) {
    struct Case {
        const char* what;
        // Cases that should succeed check their value inside the call. A failed EXPECT does not
        // throw, so a wrong value is reported there and the error number still comes out as 0.
        std::function<void()> op;
        int err;
    };
    const Case cases[] = {
        {"1 / 0", [] { Div(1, 0); }, 11},
        {"0 / 0", [] { Div(0, 0); }, 11},
        {"1e308 / 1e-308", [] { Div(1e308, 1e-308); }, 6},
        {"6 / 3", [] { EXPECT_EQ(Div(6, 3), 2); }, 0},
        {"(-8) ^ (1/3)", [] { Pow(-8, 1.0 / 3); }, 5},
        {"(-8) ^ 3", [] { EXPECT_EQ(Pow(-8, 3), -512); }, 0},
        {"0 ^ -1", [] { Pow(0, -1); }, 5},
        {"0 ^ 0", [] { EXPECT_EQ(Pow(0, 0), 1); }, 0},
        {"10 ^ 400", [] { Pow(10, 400); }, 6},
        {"Log(0)", [] { Log(0); }, 5},
        {"Log(-1)", [] { Log(-1); }, 5},
        {"Log(NaN)", [] { Log(std::nan("")); }, 5},
        {"Sqr(-1)", [] { Sqr(-1); }, 5},
        {"Sqr(0)", [] { EXPECT_EQ(Sqr(0), 0); }, 0},
        {"Exp(1000)", [] { Exp(1000); }, 6},
        {"Exp(-1000)", [] { EXPECT_EQ(Exp(-1000), 0); }, 0},
        {"Checked(inf)", [] { Checked(std::numeric_limits<double>::infinity()); }, 6},
        {"Checked(NaN)", [] { Checked(std::nan("")); }, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.op), c.err) << c.what;
}

TEST(CheckedOps, ErrorCarriesDescription) {
    try {
        Div(1, 0);
        // Reached only if the division returns, which would otherwise let the test pass without
        // looking at the description.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.description(), "Division by zero");
    }
    EXPECT_EQ(Description(5), "Invalid procedure call or argument");
    EXPECT_EQ(Description(6), "Overflow");
    EXPECT_EQ(Description(9), "Subscript out of range");
    EXPECT_EQ(Description(13), "Type mismatch");
    EXPECT_EQ(Description(53), "File not found");
    EXPECT_EQ(Description(62), "Input past end of file");
}

TEST(Conversions, HalfToEvenAndLimits) {
    struct Case {
        double x;
        int expect;  // value, or -999999 for error 6
    };
    // Lies outside the 16-bit range, so it cannot be mistaken for a real result of CInt.
    const int kErr = -999999;
    // The range is tested after rounding, and halves go to the even neighbour. So 32766.5 gives
    // 32766, but 32767.5 would become 32768 and overflows; at the other end -32768.5 still fits as
    // -32768, while -32768.6 rounds to -32769 and does not.
    const Case ints[] = {
        {2.5, 2},       {3.5, 4},         {-2.5, -2},      {-3.5, -4},     {0.5, 0},
        {1.5, 2},       {2.4999, 2},      {32767.4, 32767}, {32767.5, kErr}, {32766.5, 32766},
        {-32768.5, -32768}, {-32768.6, kErr}, {40000, kErr},
    };
    for (const auto& c : ints) {
        if (c.expect == kErr)
            EXPECT_EQ(ErrorOf([&] { CInt(c.x); }), 6) << c.x;
        else
            EXPECT_EQ(CInt(c.x), c.expect) << c.x;
    }
    // The same rule at the 32-bit limit: this half goes down to the even 2147483646, and the next
    // one would go up to 2147483648.
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
    EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), 6);
    EXPECT_EQ(ErrorOf([] { CLng(std::nan("")); }), 6);
    EXPECT_EQ(CSng(0.1), 0.1f);
    // Beyond the largest float, about 3.4e38, so it must be an error and not a silent infinity.
    EXPECT_EQ(ErrorOf([] { CSng(1e39); }), 6);
    EXPECT_EQ(ErrorOf([] { CSng(-1e39); }), 6);
    EXPECT_EQ(ErrorOf([] { CSng(std::numeric_limits<double>::infinity()); }), 6);
}

// IsNumeric wants the whole text to be a number, apart from blanks and tabs around it. Val takes
// the longest number at the start and ignores the rest: "1.2.3" gives 1.2, "10,50" gives 10, "1E"
// gives 1, and text with no number at its start gives 0. Both accept D as well as E before an
// exponent.
TEST(NumericText, IsNumericAndValAgree) {
    struct Case {
        const char* text;
        bool numeric;
        double val;
    };
    const Case cases[] = {
        {"", false, 0},       {" 12 ", true, 12},  {"12.", true, 12},    {".5", true, 0.5},
        {"1.2.3", false, 1.2}, {"+5", true, 5},    {"-5", true, -5},     {"5a", false, 5},
        {".", false, 0},      {"1E2", true, 100},  {"1e-2", true, 0.01}, {"2D3", true, 2000},
        {"-12.5", true, -12.5}, {"10,50", false, 10}, {"abc", false, 0}, {"1E", false, 1},
        {"\t7\t", true, 7},   {"0", true, 0},      {"-.5", true, -0.5},  {"--5", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(Val(c.text), c.val) << '"' << c.text << '"';
    }
}

TEST(NumericText, OutOfRangeIsNotNumericAndValOverflows) {
    EXPECT_FALSE(IsNumeric("1e400"));
    // Here Val raises an error and does not fall back to 0, so a caller that has not asked
    // IsNumeric first must be ready for error 6.
    EXPECT_EQ(ErrorOf([] { Val("1e400"); }), 6);
    EXPECT_TRUE(IsNumeric("1e-400"));  // underflow reads as zero
    EXPECT_EQ(Val("1e-400"), 0);
}

// A float is written with at most 7 significant digits and a double with at most 15, which hides
// binary tails such as that of 0.1f.
TEST(NumericText, PlainTextOfFloatsAndDoubles) {
    EXPECT_EQ(NumText(0.1f), "0.1");
    EXPECT_EQ(NumText(49.35f), "49.35");
    EXPECT_EQ(NumText(1500.0f), "1500");
    EXPECT_EQ(NumText(-0.5f), "-0.5");
    EXPECT_EQ(NumText(0.0f), "0");
    EXPECT_EQ(NumText(1234567.0f), "1234567");
    // Whole numbers at the edge of the plain form.
    EXPECT_EQ(NumText(9999999.0f), "9999999");
    // Ten million needs eight digits, one more than a float's text may have, so it changes to the
    // exponent form. For doubles the same step comes at 1e15, which needs sixteen.
    EXPECT_EQ(NumText(10000000.0f), "1E+07");
    EXPECT_EQ(NumText(-5.0f), "-5");
    EXPECT_EQ(NumText(999999999999999.0), "999999999999999");
    EXPECT_EQ(NumText(1e15), "1E+15");
    EXPECT_EQ(NumText(11.25), "11.25");
    EXPECT_EQ(NumText(2.5), "2.5");
    EXPECT_EQ(NumText(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(NumText(1e20), "1E+20");
    // Small values change form too: 0.0001 is still written plainly, and one decimal place further
    // is not.
    EXPECT_EQ(NumText(0.00001), "1E-05");
    EXPECT_EQ(NumText(0.0001), "0.0001");
    EXPECT_EQ(NumText(12.5 * 0.9), "11.25");
    EXPECT_EQ(NumText(42LL), "42");
}

// Rounding works on the decimal text of the value, not on its binary form. The double 2.675 lies
// slightly below the half, but its text is exactly "2.675", so two decimals give 2.68. A 0 in the
// pattern forces a digit and a # drops it when it is not needed, so 0.5 is "0.5" under "#0.0" and
// ".5" under "#.0". A negative value that rounds to zero loses its sign.
TEST(Format, Patterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expect;
    };
    const Case cases[] = {
        // required and optional digits
        {12.345, "##0.00", "12.35"},   {0.5, "#.0", ".5"},       {0.5, "#0.0", "0.5"},
        {0.05, "#.0", ".1"},           {0, "#", ""},             {0, "0", "0"},
        {0, "#.0", ".0"},              {0, "##0", "0"},          {7, "#", "7"},
        {1.5, "0.00##", "1.50"},       {1.23456, "0.00##", "1.2346"}, {1.2, "0.000", "1.200"},
        {1.2, "0.0", "1.2"},           {1234, "####0", "1234"},  {5, "#####0", "5"},
        {3.14159, "#0.000", "3.142"},  {3.14159, "###0.00", "3.14"}, {15.04, "#0.0", "15.0"},
        // past the pattern's width: the integer part is never cut
        {12345.6, "##0.0", "12345.6"}, {98765, "#0", "98765"},   {123456, "###0", "123456"},
        {1e20, "#0.0", "100000000000000000000.0"}, {9.5, "0", "10"}, {0.0004, "0.000", "0.000"},
        {0.0005, "0.000", "0.001"},    {999.9999, "##0.000", "1000.000"},
        // halves round away from zero on the decimal text
        {2.5, "0", "3"},               {0.125, "#0.00", "0.13"}, {0.375, "#0.00", "0.38"},
        {2.675, "#0.00", "2.68"},      {99.95, "##0.0", "100.0"}, {0.5, "#", "1"},
        {1.0005, "0.000", "1.001"},
        // negatives
        {-2.5, "0", "-3"},             {-12.345, "##0.00", "-12.35"}, {-0.4, "0", "0"},
        {-0.04, "#0.0", "0.0"},        {-0.5, "#.0", "-.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expect) << c.value << " " << c.pattern;
}

// The digits after the significant ones are filled with zeros, so the expected text is 1 and 300
// zeros, not the long exact expansion of the binary value.
TEST(Format, VeryLargeValuesKeepEveryIntegerDigit) {
    EXPECT_EQ(Format(1e300, "#"), "1" + std::string(300, '0'));
    EXPECT_EQ(Format(-1.5e200, "0.0"), "-15" + std::string(199, '0') + ".0");
}

TEST(Format, SingleUsesSevenDigits) {
    // 0.0745f is 0.07450000196...; its 7-digit text is 0.0745, a half.
    EXPECT_EQ(Format(0.0745f, "#0.000"), "0.075");
    // As a float this is about 2.67499995, and only its 7-digit text "2.675" makes it a half that
    // rounds up.
    EXPECT_EQ(Format(2.675f, "#0.00"), "2.68");
    EXPECT_EQ(Format(15.05f, "#0.0"), "15.1");
    EXPECT_EQ(Format(1500.0f, "###0"), "1500");
    // The same value as a double keeps its binary tail beyond 15 digits.
    EXPECT_EQ(Format(static_cast<double>(0.0745f), "#0.0000000"), "0.0745000");
}

TEST(Arrays, BoundsAndResize) {
    Array<double> a(0, 12);
    EXPECT_EQ(a.LBound(), 0);
    EXPECT_EQ(a.UBound(), 12);
    a(12) = 3;
    EXPECT_EQ(ErrorOf([&] { a(13) = 1; }), 9);
    EXPECT_EQ(ErrorOf([&] { a(-1) = 1; }), 9);
    // Growing keeps the old elements and sets the new ones to zero; shrinking below drops those
    // past the new bound for good.
    a.ReDimPreserve(20);
    EXPECT_EQ(a(12), 3);
    EXPECT_EQ(a(20), 0);
    a.ReDimPreserve(5);
    EXPECT_EQ(a.UBound(), 5);
    EXPECT_EQ(ErrorOf([&] { a(12); }), 9);

    // Both bounds belong to the array: 30 - 10 + 1 = 21 elements, and index 9 is already outside.
    Array<int> b(10, 30);
    EXPECT_EQ(b.Count(), 21);
    EXPECT_EQ(ErrorOf([&] { b(9); }), 9);

    Array<int> empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.UBound(), -1);
    EXPECT_EQ(ErrorOf([&] { empty(0); }), 9);

    Array2<double> t(0, 4, 0, 2);
    t(4, 2) = 7;
    t(1, 0) = 5;
    EXPECT_EQ(ErrorOf([&] { t(5, 0); }), 9);
    EXPECT_EQ(ErrorOf([&] { t(0, 3); }), 9);
    // Only the second dimension changes, from 0..2 to 0..6. Two cells in different rows are
    // checked because a wider row can shift where later rows are stored.
    t.ReDimPreserve(6);
    EXPECT_EQ(t(4, 2), 7);
    EXPECT_EQ(t(1, 0), 5);
    EXPECT_EQ(t(4, 6), 0);
    EXPECT_EQ(t.UBound(2), 6);
    t.ReDimPreserve(1);
    EXPECT_EQ(t(1, 0), 5);
    EXPECT_EQ(ErrorOf([&] { t(4, 2); }), 9);
}

TEST(Arrays, FlagArraysGiveReferences) {
    Array<bool> flags(0, 3);
    flags(2) = true;
    // This binds only if the array stores real bools; std::vector<bool> would hand out a proxy
    // object and the line would not compile.
    bool& f = flags(3);
    f = true;
    EXPECT_TRUE(flags(2));
    EXPECT_TRUE(flags(3));
    // The flags move down by one: the one set at 2 is now at 1, and the upper bound drops from 3
    // to 2.
    flags.RemoveAt(0);
    EXPECT_TRUE(flags(1));
    EXPECT_EQ(flags.UBound(), 2);
}
