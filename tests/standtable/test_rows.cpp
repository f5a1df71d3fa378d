// The stand table's rows, increments and yield class on the grid data alone,
// without a window.
#include <gtest/gtest.h>

#include "engine/Grow.h"
#include "shared/Runtime.h"
#include "standtable/StandTable.h"
#include "support/StandRecords.h"
#include "support/Fixtures.h"

namespace {

// A session with a model chosen and a grid that holds only its header row,
// as after Clear All.
class StandTableRows : public ::testing::Test {
protected:
    void UseModel(int16_t index) { ASSERT_TRUE(Grow::GetModel(t.s, index, 0)); }
    // Puts records at StandTable indexes first.. and appends first..last.
    void Append(long first, const std::vector<StandRecord>& recs, int16_t kind = 0) {
        Declarations& d = t.s.D;
        const long last = first + static_cast<long>(recs.size()) - 1;
        d.StandTable.ReDimPreserve(last);
        d.ThinRow.ReDimPreserve(last);
        for (std::size_t k = 0; k < recs.size(); ++k) d.StandTable(first + static_cast<long>(k)) = recs[k];
        d.FirstRow = static_cast<int32_t>(first);
        d.LastRow = static_cast<int32_t>(last);
        Misc::AppendGridRows(t.s, g, kind, yc);
    }
    std::vector<std::string> Column(int c) const {
        std::vector<std::string> out;
        for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, c));
        return out;
    }

    TestSession t;
    FlexGridData g{1, 26};
    Misc::YieldClassText yc;
};

using Cells = std::vector<std::string>;

}  // namespace

TEST_F(StandTableRows, IncrementsAndTheYieldClassOnceTheMaiCulminates) {
    UseModel(1);
    t.s.D.GrowFlags = {false, true};   // the first request: the start record is a row
    Append(1, {Rec(20, 15, 30, 1500, 100), Rec(25, 17, 34, 1400, 150), Rec(30, 19, 36, 1300, 174)});
    EXPECT_EQ(Column(0), (Cells{"20", "25", "30"}));
    // CAI: (150 - 100) / 5 and (174 - 150) / 5 = 4.8; MAI: 150 / 25 and 174 / 30 = 5.8.
    EXPECT_EQ(Column(24), (Cells{"", "10", "5"}));
    EXPECT_EQ(Column(25), (Cells{"", "6", "6"}));
    // The MAI fell after 6 at age 25: yield class 6.
    EXPECT_EQ(yc.text, "6");
    EXPECT_EQ(yc.toolTip, "");
    EXPECT_TRUE(t.log->entries.empty());
}

TEST_F(StandTableRows, WhileTheMaiRisesThereIsNoYieldClass) {
    UseModel(1);
    t.s.D.GrowFlags = {false, true};
    yc.text = "12";
    Append(1, {Rec(20, 15, 30, 1500, 100), Rec(25, 17, 34, 1400, 150)});
    EXPECT_EQ(yc.text, "");
    EXPECT_EQ(yc.toolTip, "Insufficient data to calculate accurate Yield Class");
}

// Growing on from an accepted thinning starts from the thinned record, which
// the table already shows: it is not written a second time.
TEST_F(StandTableRows, GrowingOnFromAThinningDoesNotRepeatTheThinnedRow) {
    UseModel(2);   // a thinned model
    ASSERT_FALSE(Grow::IsUnthinnedModel(t.s));
    t.s.D.GrowFlags = {false, true};
    Append(1, {Rec(20, 15, 30, 1500, 100), Rec(25, 17, 34, 1400, 150)});
    // The thinning at 25 as its acceptance leaves it: the record holds the
    // removal, the row is flagged and shows the stand after the thinning.
    Declarations& d = t.s.D;
    StandRecord thinned = Rec(25, 17, 24, 1000, 110);
    thinned.BaRemoved = 10;
    thinned.NRemoved = 400;
    thinned.VRemoved = 40;
    d.StandTable.ReDimPreserve(3);
    d.StandTable(3) = thinned;
    d.ThinRow.ReDimPreserve(3);
    d.ThinRow(3) = true;
    g.SetRows(4);
    g.SetTextMatrix(3, 0, "25");
    d.YieldTab.ReDimPreserve(2);
    d.YieldTab(0, 2) = 25;
    d.YieldTab(1, 2) = 110;
    d.YieldTab(2, 2) = 40;
    // Grown on from the thinned record (index 3) to 35 by 5.
    d.GrowFlags[0] = true;
    Append(3, {thinned, Rec(30, 19, 29, 980, 160), Rec(35, 21, 33, 960, 205)});
    EXPECT_EQ(Column(0), (Cells{"20", "25", "25", "30", "35"}));
    EXPECT_EQ(g.Rows(), 6);
    // The removal counts in the increments: (160 + 40 - 110) / 5 and (40 + 160) / 30.
    EXPECT_EQ(g.TextMatrix(4, 24), "18");
    EXPECT_EQ(g.TextMatrix(4, 25), "7");
}

TEST(StandTableMai, UpdateMaiCellOnItsOwn) {
    struct Case {
        bool thinPending;
        int16_t row;
        double mai;        // worked by hand
        const char* cell;
    } cases[] = {
        // Removals 40, 15 and 10 at ages 20, 25, 30; volumes 120, 150, 180.
        {false, 2, (65 + 150) / 25.0, "9"},   // 8.6
        {false, 3, (65 + 180) / 30.0, "8"},   // 8.17
        {false, 1, (65 + 120) / 20.0, "9"},   // 9.25
        {true, 2, (55 + 150) / 25.0, "8"},    // 8.2: the pending removal of the last row is left out
    };
    for (const Case& c : cases) {
        TestSession t;
        Declarations& d = t.s.D;
        d.YieldTab.ReDim(0, 4, 0, 2);
        const double ages[] = {20, 25, 30}, vols[] = {120, 150, 180}, removed[] = {40, 15, 10};
        for (long k = 0; k < 3; ++k) {
            d.YieldTab(0, k) = ages[k];
            d.YieldTab(1, k) = vols[k];
            d.YieldTab(2, k) = removed[k];
        }
        d.ThinPending = c.thinPending;
        FlexGridData g(5, 26);
        g.SetRow(4);   // the cell written is on the grid's current row
        int16_t row = c.row;
        Misc::UpdateMAICell(t.s, g, row);
        EXPECT_DOUBLE_EQ(d.YieldTab(4, c.row - 1), c.mai) << c.row;
        EXPECT_EQ(g.TextMatrix(4, 25), c.cell) << c.row;
        EXPECT_EQ(row, c.row);
    }
}

TEST(StandTableMai, AZeroAgeIsADivisionByZeroForTheCaller) {
    TestSession t;
    t.s.D.YieldTab.ReDim(0, 4, 0, 0);
    t.s.D.YieldTab(1, 0) = 100;
    FlexGridData g(3, 26);
    g.SetTextMatrix(1, 25, "5");
    int16_t row = 1;
    try {
        Misc::UpdateMAICell(t.s, g, row);
        ADD_FAILURE() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_EQ(g.TextMatrix(1, 25), "5");
    EXPECT_DOUBLE_EQ(t.s.D.YieldTab(4, 0), 0);
}

TEST(StandTableYears, LastAgeMinusFirstAndATextThatIsNoAge) {
    FlexGridData g(4, 26);
    for (auto [r, age] : {std::pair{1, "20"}, {2, "25"}, {3, "32"}}) g.SetTextMatrix(r, 0, age);
    g.SetCol(5);
    EXPECT_EQ(Misc::GetTableYears(g), 12);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 0);
    g.SetTextMatrix(2, 0, "O.R.");
    try {
        Misc::GetTableYears(g);
        ADD_FAILURE() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

TEST(StandTableYieldClass, EvenRounding) {
    // The whole part, raised by one where x Mod 2 is 1 (x rounded half to even).
    const std::pair<double, int16_t> cases[] = {{0, 0}, {1, 2}, {11.5, 11}, {12.5, 12}, {13.4, 14}, {14.6, 15}};
    for (const auto& [x, yc] : cases) EXPECT_EQ(Misc::EvenYC(x), yc) << x;
}
