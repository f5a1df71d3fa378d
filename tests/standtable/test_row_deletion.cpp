// The data behind the stand table after a row deletion, without a window:
// records, flags, yield entries and timber revenues follow the rows left.
#include <gtest/gtest.h>

#include "shared/Runtime.h"
#include "standtable/RowDeletion.h"
#include "support/Fixtures.h"
#include "support/StandRecords.h"

namespace {

// Rows of ages 20, 25, 30, 30 (an assortment row of the same year) and 35;
// removals of 40 at 25 and 50 at 35; revenues 400 at 25 and 500 at 35.
class RowDeletionData : public ::testing::Test {
protected:
    void SetUp() override {
        Declarations& d = t.s.D;
        const float ages[] = {20, 25, 30, 30, 35};
        d.StandTable.ReDim(0, 5);
        d.GrowthRow.ReDim(0, 5);
        d.ThinRow.ReDim(0, 5);
        d.AsmtRow.ReDim(0, 5);
        d.YieldTab.ReDim(0, 4, 0, 4);
        for (long r = 1; r <= 5; ++r) {
            d.StandTable(r) = Rec(ages[r - 1], 10.f + r, 20, 1000, 100.f * r);
            d.GrowthRow(r) = true;
            d.YieldTab(0, r - 1) = ages[r - 1];
            d.YieldTab(1, r - 1) = 100.0 * r;
        }
        d.AsmtRow(4) = true;
        d.GrowthRow(4) = false;
        for (long r : {2L, 5L}) {
            d.ThinRow(r) = true;
            d.GrowthRow(r) = false;
        }
        d.YieldTab(2, 1) = 40;
        d.YieldTab(2, 4) = 50;
        d.TimberRev.ReDim(0, 15);
        d.TimberRev(5) = 400;
        d.TimberRev(15) = 500;
    }
    TestSession t;
};

}  // namespace

TEST_F(RowDeletionData, MiddleRowsMoveUpAndTakeTheirRemovalAlong) {
    Misc::DeleteStandRows(t.s, 2, 3, 5);   // ages 25 and 30 go
    const Declarations& d = t.s.D;
    ASSERT_EQ(d.StandTable.UBound(), 3);
    EXPECT_EQ(d.StandTable(1).Age, 20.f);
    EXPECT_EQ(d.StandTable(2).Age, 30.f);   // the assortment row
    EXPECT_EQ(d.StandTable(3).Age, 35.f);
    EXPECT_EQ(d.StandTable(3).Volume, 500.f);
    EXPECT_TRUE(d.AsmtRow(2));
    EXPECT_TRUE(d.ThinRow(3));
    EXPECT_FALSE(d.ThinRow(2));
    EXPECT_TRUE(d.GrowthRow(1));
    ASSERT_EQ(d.YieldTab.UBound(2), 2);
    EXPECT_DOUBLE_EQ(d.YieldTab(0, 1), 30);
    EXPECT_DOUBLE_EQ(d.YieldTab(1, 2), 500);
    // The 40 removed at 25 goes with its row; the 50 of 35 stays with its own.
    EXPECT_DOUBLE_EQ(d.YieldTab(2, 0), 0);
    EXPECT_DOUBLE_EQ(d.YieldTab(2, 1), 0);
    EXPECT_DOUBLE_EQ(d.YieldTab(2, 2), 50);
    // Revenues by year from 20: the one of the deleted year 25 is gone.
    ASSERT_EQ(d.TimberRev.UBound(), 15);
    EXPECT_DOUBLE_EQ(d.TimberRev(5), 0);
    EXPECT_DOUBLE_EQ(d.TimberRev(15), 500);
}

TEST_F(RowDeletionData, FirstRowsGoAndTheRevenuesCountFromTheNewFirstAge) {
    Misc::DeleteStandRows(t.s, 1, 2, 5);   // ages 20 and 25 go; 30 is the first age
    const Declarations& d = t.s.D;
    ASSERT_EQ(d.StandTable.UBound(), 3);
    EXPECT_EQ(d.StandTable(1).Age, 30.f);
    ASSERT_EQ(d.TimberRev.UBound(), 5);   // 35 - 30
    EXPECT_DOUBLE_EQ(d.TimberRev(5), 500);
    EXPECT_DOUBLE_EQ(d.TimberRev(0), 0);
    // The removal at 25 is gone with its row.
    EXPECT_DOUBLE_EQ(d.YieldTab(2, 0), 0);
    EXPECT_DOUBLE_EQ(d.YieldTab(2, 2), 50);
}

TEST_F(RowDeletionData, AnAssortmentRowOfAKeptYearLeavesItsRevenue) {
    t.s.D.TimberRev(10) = 300;   // a thinning at 30
    t.s.D.ThinRow(3) = true;
    t.s.D.GrowthRow(3) = false;
    Misc::DeleteStandRows(t.s, 4, 4, 5);
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(10), 300);
    EXPECT_EQ(t.s.D.StandTable.UBound(), 4);
    EXPECT_FALSE(t.s.D.AsmtRow(3));
}

// Only a row that carries a removal owns a revenue: the clearfell, which is
// no thinning, keeps its own when it is named; a growth row keeps none.
TEST_F(RowDeletionData, TheClearfellKeepsItsRevenueAndAGrowthRowNone) {
    Declarations& d = t.s.D;
    d.ThinRow(5) = false;
    d.GrowthRow(5) = true;
    d.TimberRev(10) = 300;   // at 30, a growth row
    Misc::DeleteStandRows(t.s, 2, 2, 5, 5);
    ASSERT_EQ(d.TimberRev.UBound(), 15);
    EXPECT_DOUBLE_EQ(d.TimberRev(15), 500);
    EXPECT_DOUBLE_EQ(d.TimberRev(10), 0);
    EXPECT_DOUBLE_EQ(d.TimberRev(5), 0);
    Misc::DeleteStandRows(t.s, 1, 1, 4);   // no clearfell named: 35 is a growth row
    ASSERT_EQ(d.TimberRev.UBound(), 5);
    for (double v : d.TimberRev) EXPECT_DOUBLE_EQ(v, 0);
}

TEST_F(RowDeletionData, LastRowsTakeTheirRemovalsAndRevenuesWithThem) {
    Misc::DeleteStandRows(t.s, 4, 5, 5);
    const Declarations& d = t.s.D;
    ASSERT_EQ(d.StandTable.UBound(), 3);
    EXPECT_DOUBLE_EQ(d.YieldTab(2, 0) + d.YieldTab(2, 1) + d.YieldTab(2, 2), 40);
    ASSERT_EQ(d.TimberRev.UBound(), 10);
    EXPECT_DOUBLE_EQ(d.TimberRev(5), 400);
}

TEST_F(RowDeletionData, RowsThatAreNotTheTablesChangeNothing) {
    const long before = t.s.D.StandTable.UBound();
    EXPECT_THROW(Misc::DeleteStandRows(t.s, 2, 3, 7), rt::RuntimeError);   // a grid longer than the table
    EXPECT_THROW(Misc::DeleteStandRows(t.s, 1, 5, 5), rt::RuntimeError);   // nothing would be left
    EXPECT_EQ(t.s.D.StandTable.UBound(), before);
    EXPECT_DOUBLE_EQ(t.s.D.YieldTab(2, 1), 40);
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(5), 400);
}

// A table grown on from an earlier row has its ages out of order: the last
// row's year ends the revenues, a year before the first one none.
TEST_F(RowDeletionData, RevenuesOfAgesOutOfOrderFollowTheirRows) {
    Misc::AjustArraysAfterDelete(t.s, 20, {{25, true}, {30, false}, {35, true}, {30, false}});
    EXPECT_TRUE(t.log->entries.empty());
    ASSERT_EQ(t.s.D.TimberRev.UBound(), 5);
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(0), 400);
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(5), 0);   // 35 lies beyond the last row's year
    Misc::AjustArraysAfterDelete(t.s, 25, {{25, true}, {20, false}});
    ASSERT_EQ(t.s.D.TimberRev.UBound(), 0);
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(0), 400);
}

TEST_F(RowDeletionData, NoRowLeftIsLoggedAndKeepsTheRevenues) {
    Misc::AjustArraysAfterDelete(t.s, 20, {});
    ASSERT_EQ(t.log->entries.size(), 1u);
    EXPECT_EQ(t.log->entries[0].location, " in procedure AjustArraysAfterDelete of Module Misc");
    EXPECT_EQ(t.log->entries[0].number, 9);
    EXPECT_EQ(t.s.D.TimberRev.UBound(), 15);
    EXPECT_DOUBLE_EQ(t.s.D.TimberRev(15), 500);
}

TEST_F(RowDeletionData, NoRevenueRecordedStaysSo) {
    t.s.D.TimberRev.Erase();
    Misc::DeleteStandRows(t.s, 2, 2, 5);
    EXPECT_TRUE(t.s.D.TimberRev.Empty());
    EXPECT_TRUE(t.log->entries.empty());
}

TEST_F(RowDeletionData, EveryRowGoneLeavesTheDataOfANewTable) {
    Declarations& d = t.s.D;
    d.GrowFlags = {false, false};
    d.LetFirstThin(false);
    Misc::EmptyStandTable(t.s);
    EXPECT_EQ(d.StandTable.UBound(), 0);
    for (const rt::Array<bool>* a : {&d.GrowthRow, &d.ThinRow, &d.AsmtRow}) EXPECT_EQ(a->UBound(), 0);
    EXPECT_TRUE(d.GrowFlags[0] && d.GrowFlags[1]);
    EXPECT_TRUE(d.GetFirstThin());
    EXPECT_EQ(d.YieldTab.UBound(2), 0);
    EXPECT_DOUBLE_EQ(d.YieldTab(2, 0), 0);
    ASSERT_EQ(d.TimberRev.UBound(), 15);   // zeroed, bounds kept, as a reset does
    for (double v : d.TimberRev) EXPECT_DOUBLE_EQ(v, 0);
}

// The cash flow after its first row went: what was typed for an age stays at
// that age, the years before the new first age go, and the computed columns
// wait for the next computation.
TEST_F(RowDeletionData, TheCashFlowKeepsWhatWasTypedAtItsAge) {
    Declarations& d = t.s.D;
    d.NpvTab.ReDim(0, 15, 0, 7);
    d.OpText.ReDim(0, 15);
    for (long i = 0; i <= 15; ++i) {
        d.NpvTab(i, 0) = 20 + i;
        for (int j = 5; j <= 7; ++j) d.NpvTab(i, j) = 99;
    }
    d.NpvTab(10, 2) = 150;   // a cost at 30
    d.NpvTab(10, 4) = 70;
    d.OpText(10) = "Brashing";
    d.NpvTab(2, 2) = 40;     // at 22, before the new first age
    Misc::MoveCashFlowAfterDelete(t.s, 20, 25);
    ASSERT_EQ(d.NpvTab.UBound(1), 15);
    EXPECT_DOUBLE_EQ(d.NpvTab(5, 2), 150);
    EXPECT_DOUBLE_EQ(d.NpvTab(5, 4), 70);
    EXPECT_EQ(d.OpText(5), "Brashing");
    EXPECT_DOUBLE_EQ(d.NpvTab(5, 0), 30);
    double costs = 0, computed = 0;
    for (long i = 0; i <= 15; ++i) {
        costs += d.NpvTab(i, 2);
        for (int j = 5; j <= 7; ++j) computed += d.NpvTab(i, j);
        if (i != 5) {
            EXPECT_EQ(d.OpText(i), "") << i;
        }
    }
    EXPECT_DOUBLE_EQ(costs, 150);
    EXPECT_DOUBLE_EQ(computed, 0);
}
