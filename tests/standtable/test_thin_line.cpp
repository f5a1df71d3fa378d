// The thinning line of the stand table on the grid data alone: the removal,
// its value, the stand left, the record, the yield table and the timber
// revenue of the thinned row.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/FlexGridData.h"
#include "shared/Runtime.h"
#include "standtable/ThinLine.h"
#include "support/Fixtures.h"
#include "support/StandRecords.h"

namespace {

class ThinLine : public ::testing::Test {
protected:
    // A table of two rows, ages 20 and 30; the thinned row is the second.
    // Every class has the active price 10 and the long-term average price 9.
    ThinLine() {
        Declarations& d = t.s.D;
        d.StandTable.ReDim(0, 2);
        d.StandTable(1) = Rec(20, 15, 30, 1500, 202);
        d.StandTable(2) = Rec(30, 22.7f, 45.2f, 700, 420);
        d.LastRow = 2;
        d.YieldTab.ReDim(0, 4, 0, 1);
        d.TimberRev.ReDim(0, 0);
        d.TimberRev(0) = 7;   // an earlier entry stays
        d.PriceList = 0;
        d.CurPrices.Fill(10);
        d.AvNpvPrices.Fill(9);
        g.SetTextMatrix(1, 0, "20");
        g.SetTextMatrix(2, 0, "30");
        g.SetRow(2);
    }
    StandRecord& R() { return t.s.D.StandTable(2); }
    void Removal(float n, float ba, float v) {
        R().NRemoved = n;
        R().BaRemoved = ba;
        R().VRemoved = v;
    }
    // Writes the line; true when it was written to its end.
    bool Write() {
        int line = 0;
        try {
            Misc::WriteThinLineCells(t.s, g, texts, line);
            return true;
        } catch (const rt::RuntimeError&) {
            return false;
        }
    }
    std::vector<std::string> Cells(int from, int to) const {
        std::vector<std::string> out;
        for (int c = from; c <= to; ++c) out.push_back(g.TextMatrix(2, c));
        return out;
    }

    TestSession t;
    FlexGridData g{3, 26};
    Misc::ThinLineTexts texts{"22.4", "30.25", "0.512", "358.40", "2"};
};

using Strings = std::vector<std::string>;

}  // namespace

// 300 stems, 8.5 m2/ha and 42.6 m3/ha removed from 2 ha at prices 10 and 9.
TEST_F(ThinLine, WorkedExampleCellByCell) {
    Removal(300, 8.5f, 42.6f);
    ASSERT_TRUE(Write());
    EXPECT_EQ(Cells(7, 23), (Strings{"\t", "300", "19.0", "8.5", "0.142", "43", "430", "85", "852", "\t", "700",
                                     "22.4", "30.3", "0.512", "358", "717", "\t"}));
    EXPECT_EQ(g.Col(), 23);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_NEAR(R().RemovedDbh, 200 * std::sqrt(8.5 / (300 * 3.14159265358979)), 1e-4);
    EXPECT_FLOAT_EQ(R().MeanDbh, 0);   // the mean DBH after the thinning is not the line's
    EXPECT_DOUBLE_EQ(t.s.D.YieldTab(2, 1), 42.6f);
    ASSERT_EQ(t.s.D.TimberRev.UBound(), 10);
    EXPECT_NEAR(t.s.D.TimberRev(10), 383.4, 1e-4);
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(0), 7);
    for (long y = 1; y < 10; ++y) EXPECT_DOUBLE_EQ(t.s.D.TimberRev(y), 0);
}

TEST_F(ThinLine, EmptyNetAreaKeepsThePerHectareValues) {
    Removal(300, 8.5f, 42.6f);
    texts.NetArea = "";
    ASSERT_TRUE(Write());
    EXPECT_EQ(Cells(13, 15), (Strings{"430", "0", "0"}));
    EXPECT_EQ(g.TextMatrix(2, 22), "0");
    EXPECT_NEAR(t.s.D.TimberRev(10), 383.4, 1e-4);
}

TEST_F(ThinLine, NoVolumeRemovedIsClassZeroAndWorthNothing) {
    t.s.D.CurPrices(0) = 4;   // class 0 only
    Removal(100, 2, 0);
    ASSERT_TRUE(Write());
    EXPECT_EQ(Cells(11, 15), (Strings{"0.000", "0", "0", "0", "0"}));
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(10), 0);
    EXPECT_DOUBLE_EQ(t.s.D.YieldTab(2, 1), 0);
}

// A removal of at most half a stem still has a mean tree over one stem: the
// whole line is written.
TEST_F(ThinLine, HalfAStemOrLessDividesByOneStem) {
    for (float stems : {0.4f, 0.5f, 0.0f}) {
        g.Clear();
        g.SetTextMatrix(1, 0, "20");
        g.SetTextMatrix(2, 0, "30");
        Removal(stems, 0.25f, 5);
        ASSERT_TRUE(Write()) << stems;
        EXPECT_EQ(g.TextMatrix(2, 8), "0") << stems;
        EXPECT_EQ(g.TextMatrix(2, 11), "5.000") << stems;
        EXPECT_EQ(g.TextMatrix(2, 12), "5") << stems;
        EXPECT_EQ(g.TextMatrix(2, 23), "\t") << stems;
        // The record keeps the removal as accepted.
        EXPECT_FLOAT_EQ(R().NRemoved, stems);
    }
}

// A price stored as negative is used as its absolute value.
TEST_F(ThinLine, NegativeLongTermPriceGivesAPositiveRevenue) {
    t.s.D.AvNpvPrices.Fill(-9);
    Removal(300, 8.5f, 42.6f);
    ASSERT_TRUE(Write());
    EXPECT_NEAR(t.s.D.TimberRev(10), 383.4, 1e-4);
}

// A post-thinning stand above the stand before it keeps its signs: the
// basal area "removed" is -2.0, the mean tree 10 m3 over the 50 stems added
// (0.200), worth 10 x 10 = 100 per hectare and 2 x 10 x 10 = 200 on the 2 ha.
// The mean DBH has no trees to take: 0.0.
TEST_F(ThinLine, BackwardThinningKeepsItsSigns) {
    Removal(-50, -2, 10);
    ASSERT_TRUE(Write());
    EXPECT_EQ(Cells(8, 15), (Strings{"-50", "0.0", "-2.0", "0.200", "10", "100", "20", "200"}));
    EXPECT_FLOAT_EQ(R().NRemoved, -50);
    EXPECT_FLOAT_EQ(R().BaRemoved, -2);
    EXPECT_NEAR(t.s.D.TimberRev(10), 90, 1e-9);
}

// Ages that fall from the first row to the last leave no year for the
// revenue: the line stops after column 10, and the revenues and the yield
// table keep what they held.
TEST_F(ThinLine, AgesFallingDownTheTableStopTheLineAfterColumn10) {
    g.SetTextMatrix(1, 0, "30");
    g.SetTextMatrix(2, 0, "20");
    Removal(300, 8.5f, 42.6f);
    int line = 0, number = 0;
    try {
        Misc::WriteThinLineCells(t.s, g, texts, line);
    } catch (const rt::RuntimeError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, 9);   // "Subscript out of range"
    EXPECT_EQ(line, 5);
    EXPECT_EQ(Cells(7, 10), (Strings{"\t", "300", "19.0", "8.5"}));
    for (int c = 11; c <= 23; ++c) EXPECT_EQ(g.TextMatrix(2, c), "") << c;
    EXPECT_DOUBLE_EQ(t.s.D.YieldTab(2, 1), 0);
    ASSERT_EQ(t.s.D.TimberRev.UBound(), 0);
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(0), 7);
}

// Texts that are not numbers are written as they stand; the line goes on.
TEST_F(ThinLine, ShownTextsThatAreNoNumbersStayAsTheyAre) {
    Removal(300, 8.5f, 42.6f);
    texts.PostD = "";
    texts.PostMV = "n/a";
    ASSERT_TRUE(Write());
    EXPECT_EQ(Cells(18, 21), (Strings{"", "30.3", "n/a", "358"}));
}

TEST(AsmtModeDigits, DigitsAscendingEachOnce) {
    EXPECT_EQ(Misc::AsmtModeDigits(""), "");
    EXPECT_EQ(Misc::AsmtModeDigits("2100"), "012");
    EXPECT_EQ(Misc::AsmtModeDigits("x2y2"), "2");
    EXPECT_EQ(Misc::AsmtModeDigits("3459"), "");
}
