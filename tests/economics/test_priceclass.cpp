// The price-class lookup and the choice of the active list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economics/Prices.h"
#include "shared/Format.h"
#include "shared/Runtime.h"
#include "support/Fixtures.h"

namespace {

// The position of a caption is the class number GetPriceClass returns and the subscript used in
// the price lists, so the order matters as much as the texts.
TEST(PriceClassCaptions, AreTheThirteenClassTexts) {
    const std::vector<std::string> expected = {
        "Up to .074:",   ".075 to .124:", ".125 to .174:", ".175 to .224:", ".225 to .274:",
        ".275 to .424:", ".425 to .499:", ".500 to .599:", ".600 to .699:", ".700 to .799:",
        ".800 to .899:", ".900 to .999:", "1.000 and Over:"};
    ASSERT_EQ(Misc::PriceClassCaptions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Misc::PriceClassCaptions[i], expected[i]);
}

struct ClassCase {
    double volume;
    int cls;
};

// The upper limits alone decide: the class is the first whose limit is not below the volume.
// 0.0745 exceeds 0.074 and lands in class 1, although that caption starts at .075.
TEST(GetPriceClass, EveryBoundaryOfTheCaptions) {
    const std::vector<ClassCase> cases = {
        {0.074, 0},  {0.075, 1},  {0.124, 1},  {0.125, 2},  {0.174, 2},  {0.175, 3},  {0.224, 3},
        {0.225, 4},  {0.274, 4},  {0.275, 5},  {0.424, 5},  {0.425, 6},  {0.499, 6},  {0.5, 7},
        {0.599, 7},  {0.6, 8},    {0.699, 8},  {0.7, 9},    {0.799, 9},  {0.8, 10},   {0.899, 10},
        {0.9, 11},   {0.999, 11}, {1.0, 12},   {3.5, 12},   {1000.0, 12},
        // zero and negative volumes
        {0.0, 0},    {-0.0, 0},   {-0.5, 0},   {-1e9, 0},
        // between two limits: the class whose upper limit it does not exceed
        {0.0745, 1}, {0.1245, 2}, {0.4245, 6}, {0.4999, 7}, {0.9991, 12}, {0.0741, 1},
    };
    TestSession t;
    for (const auto& c : cases) EXPECT_EQ(Misc::GetPriceClass(t.s, c.volume), c.cls) << c.volume;
}

// The class of a whole number of thousandths, from the captions' table.
int ClassOfThousandths(int k) {
    const int upper[] = {74, 124, 174, 224, 274, 424, 499, 599, 699, 799, 899, 999};
    for (int i = 0; i < 12; ++i)
        if (k <= upper[i]) return i;
    return 12;
}

// As a 32-bit float, 0.074 widens to about 0.07400000095, which exceeds the limit and would give
// class 1. Formatting to three decimals and reading the text back restores 0.074 and class 0, so
// callers must pass the cell's value and not the raw float.
TEST(GetPriceClass, VolumesFromSingleFloatsReadBackThroughTheirGridText) {
    TestSession t;
    for (int k = 0; k <= 1200; ++k) {
        const float v = rt::CSng(k / 1000.0);
        const std::string cell = rt::Format(v, "#0.000");
        ASSERT_EQ(Misc::GetPriceClass(t.s, rt::Val(cell)), ClassOfThousandths(k)) << cell;
    }
    // Mean tree volumes as the stand-table writers form them: volume per
    // hectare over stems per hectare as a 32-bit float, shown "#0.000".
    struct Removal {
        float volume;
        float stems;
        int cls;
    };
    // For example 42.6 / 300 = 0.142 gives class 2, and 22.2 / 300 = 0.074 sits exactly on the
    // limit of class 0.
    for (const Removal& r : {Removal{42.6f, 300.0f, 2}, Removal{22.2f, 300.0f, 0}, Removal{37.5f, 500.0f, 1},
                             Removal{74.0f, 1000.0f, 0}, Removal{424.5f, 1000.0f, 6}, Removal{350.0f, 350.0f, 12}}) {
        const float m = rt::CSng(static_cast<double>(r.volume) / r.stems);
        const std::string cell = rt::Format(m, "#0.000");
        EXPECT_EQ(Misc::GetPriceClass(t.s, rt::Val(cell)), r.cls) << cell;
    }
}

TEST(SelectPriceList, ActivePricesAreTheAbsoluteValuesOfTheList) {
    TestSession t;
    auto& D = t.s.D;
    // Each list gets its own range of tens, so a value copied from the wrong list is noticed.
    for (long i = 0; i < 13; ++i) {
        D.CurPrices(i) = 10 + i;
        D.UsrPrices(i) = 20 + i;
        D.AvNpvPrices(i) = 30 + i;
        D.KvmaPrices(i) = 40 + i;
    }
    D.KvmaPrices(4) = -12.5;
    D.UsrPrices(0) = -8;
    // The position in this array is the list number passed to SelectPriceList.
    const rt::Array<double>* lists[] = {&D.CurPrices, &D.UsrPrices, &D.AvNpvPrices, &D.KvmaPrices};
    for (int16_t list = 0; list <= 3; ++list) {
        Misc::SelectPriceList(t.s, list);
        for (long i = 0; i < 13; ++i) EXPECT_EQ(D.ActivePrices(i), std::fabs((*lists[list])(i))) << list;
    }
    EXPECT_EQ(D.ActivePrices(4), 12.5);
    // The stored sign stays.
    EXPECT_EQ(D.KvmaPrices(4), -12.5);

    // An unknown number leaves the active prices as they were, here those of list 3 from the last
    // pass: 12.5 in class 4 and 40 + 12 = 52 in class 12.
    for (int16_t other : {int16_t{4}, int16_t{-1}, int16_t{100}}) {
        Misc::SelectPriceList(t.s, other);
        EXPECT_EQ(D.ActivePrices(4), 12.5) << other;
        EXPECT_EQ(D.ActivePrices(12), 52) << other;
    }
}

// The lookup has a side effect: it copies the list chosen in PriceList into ActivePrices on the
// way. The active prices are zero before the first lookup, and a price or list changed later takes
// effect with the next one.
TEST(GetPriceClass, MakesTheSelectedListActiveAsTheClosedPriceWindowWould) {
    TestSession t;
    auto& D = t.s.D;
    for (long i = 0; i < 13; ++i) {
        D.CurPrices(i) = 5;
        D.UsrPrices(i) = -7;
    }
    EXPECT_EQ(D.ActivePrices(2), 0);
    // Called for that side effect, so the returned class is ignored here.
    Misc::GetPriceClass(t.s, 0.142);
    EXPECT_EQ(D.ActivePrices(2), 5);
    D.PriceList = 1;
    D.UsrPrices(2) = 11.25;  // accepted in the price window
    EXPECT_EQ(Misc::GetPriceClass(t.s, 0.142), 2);
    EXPECT_EQ(D.ActivePrices(2), 11.25);
    // The stored -7 becomes active as 7, by the same absolute value as in SelectPriceList.
    EXPECT_EQ(D.ActivePrices(3), 7);
}

TEST(InitPriceEdit, SwitchesEditingOff) {
    TestSession t;
    // Switched on first, so that the call has something to change.
    t.s.D.PricesEditable = true;
    Misc::InitPriceEdit(t.s);
    EXPECT_FALSE(t.s.D.PricesEditable);
}

}  // namespace
