// The stand-table writer and the small routines around it: increments,
// yield class, table years, and the Grow-from boxes written and refilled.
#include <QGroupBox>
#include <QLineEdit>

#include "MainFixture.h"
#include "operations/MiscThin.h"
#include "operations/frmThin.h"
#include "support/StandRecords.h"
#include "workbench/MiscMain.h"

namespace {

class StandTableTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Load();
        UseModel(1);   // un-thinned: the start record shows at the first projection
    }
    // Appends records as a projection does: the first call starts the table,
    // a later one reuses the last row as its start record.
    void Project(std::vector<StandRecord> recs, int16_t kind = 0) {
        Declarations& d = s.D;
        long first = d.StandTable.UBound() + 1;
        if (d.StandTable.UBound() >= 1) {
            d.GrowFlags[0] = true;   // a later request: the start row is the last row
            first = d.StandTable.UBound();
            recs.insert(recs.begin(), d.StandTable(first));
        } else {
            d.GrowFlags[0] = false;
        }
        d.StandTable.ReDimPreserve(first + static_cast<long>(recs.size()) - 1);
        d.ThinRow.ReDimPreserve(d.StandTable.UBound());
        for (std::size_t k = 0; k < recs.size(); ++k) d.StandTable(first + static_cast<long>(k)) = recs[k];
        d.FirstRow = static_cast<int32_t>(first);
        d.LastRow = static_cast<int32_t>(d.StandTable.UBound());
        Misc::AppendGrid(s, kind);
    }
};

}  // namespace

TEST_F(StandTableTest, CaiCountsTheRemovalOfThePreviousRow) {
    Project({Rec(30, 20, 40, 1200, 150), Rec(35, 22, 45, 1100, 200)});
    s.D.YieldTab(2, 1) = 50;   // a thinning on the row of age 35 removed 50 m3/ha
    Project({Rec(40, 24, 46, 900, 230)});
    ASSERT_EQ(f->flxMain->Rows(), 4);
    EXPECT_EQ(Cell(3, 0), "40");
    EXPECT_EQ(Cell(3, 24), "16");   // (230 + 50 - 200) / 5
    EXPECT_EQ(Cell(3, 25), "7");    // (50 + 230) / 40
    EXPECT_DOUBLE_EQ(s.D.YieldTab(3, 2), 16);
    EXPECT_DOUBLE_EQ(Misc::GetMAI(s, 3), 7);
    EXPECT_DOUBLE_EQ(Misc::SumThinVol(s), 50);
    s.D.ThinPending = true;   // the last row's own removal is left out while a thinning is pending
    s.D.YieldTab(2, 2) = 10;
    EXPECT_DOUBLE_EQ(Misc::SumThinVol(s), 50);
}

TEST_F(StandTableTest, RowWithoutVolumeShowsNoIncrementAndIsNotWrittenBack) {
    Project({Rec(30, 20, 40, 1200, 300), Rec(35, 22, -1, 0, 0), Rec(40, 24, 46, 900, 400)});
    ASSERT_EQ(f->flxMain->Rows(), 4);
    EXPECT_EQ(Cell(2, 5), "O.R.");
    EXPECT_EQ(Cell(2, 6), "O.R.");
    EXPECT_EQ(Cell(2, 24), "");
    EXPECT_EQ(Cell(2, 25), "");
    // The record keeps what the projection wrote.
    EXPECT_EQ(s.D.StandTable(2).Stocking, 0.f);
    EXPECT_EQ(s.D.StandTable(2).BasalArea, -1.f);
    // The row after it has an MAI but no CAI: there is no volume to grow from.
    EXPECT_EQ(Cell(3, 24), "");
    EXPECT_EQ(Cell(3, 25), "10");
    EXPECT_DOUBLE_EQ(s.D.LastVha, 400);
    EXPECT_EQ(Log().find("Misc.AppendGrid"), std::string::npos);
}

TEST_F(StandTableTest, ZeroAgeStepLogsTheFailedCaiAndShowsNone) {
    Project({Rec(30, 20, 40, 1200, 300), Rec(30, 20, 40, 1200, 310), Rec(35, 21, 42, 1150, 340)});
    EXPECT_EQ(Cell(2, 24), "");
    EXPECT_EQ(Cell(2, 25), "10");   // the MAI of the row is still shown: 310 / 30
    // The rows after it are still written: (340 - 310) / 5 and 340 / 35.
    EXPECT_EQ(Cell(3, 24), "6");
    EXPECT_EQ(Cell(3, 25), "10");
    std::vector<std::string> logged;
    for (const LogEntry& e : ts.log->entries)
        if (e.location == " in Misc.AppendGrid()") logged.push_back(e.text);
    EXPECT_EQ(logged, std::vector<std::string>{
                          "Error # :11  Division by zero in line 19 in Misc.AppendGrid() 14/03/2026 09:26:53"});
}

TEST_F(StandTableTest, RowsOfAFailedProjectionShowTheAgeOnly) {
    Project({Rec(30, 20, 40, 1200, 300), Rec(35, 22, 45, 1100, 350)}, -1);
    ASSERT_EQ(f->flxMain->Rows(), 3);
    EXPECT_EQ(Cell(2, 0), "35");
    for (int c = 1; c < 26; ++c) EXPECT_EQ(Cell(2, c), "") << c;
    EXPECT_FALSE(*(s.D.GrowthRow.begin() + 2));
    EXPECT_FALSE(*(s.D.ThinRow.begin() + 2));
    EXPECT_FALSE(*(s.D.AsmtRow.begin() + 2));
}

TEST_F(StandTableTest, FiguresOfAnEarlierTableDoNotLeakIntoANewOne) {
    s.D.YieldTab.ReDim(0, 4, 0, 5);
    s.D.YieldTab.Fill(99);
    Project({Rec(30, 20, 40, 1200, 300), Rec(35, 22, 45, 1100, 0)});
    EXPECT_DOUBLE_EQ(s.D.YieldTab(1, 1), 0);
    EXPECT_DOUBLE_EQ(Misc::SumThinVol(s), 0);
    EXPECT_EQ(Cell(1, 25), "");
}

TEST_F(StandTableTest, TableYearsAndColumnWidths) {
    EXPECT_EQ(Misc::GetTableYears(s), 0);
    Project({Rec(20, 15, 30, 1500, 200)});
    EXPECT_EQ(Misc::GetTableYears(s), 0);   // one data row
    Project({Rec(25, 19, 44, 1400, 370), Rec(32, 23, 56, 1290, 540)});
    EXPECT_EQ(Misc::GetTableYears(s), 12);
    EXPECT_EQ(f->flxMain->Row(), 3);
    EXPECT_EQ(Misc::GridColsWidth(s), 14795);
    EXPECT_EQ(f->flxMain->Col(), 25);
}

TEST(YieldClass, EvenYC) {
    const std::pair<double, int16_t> cases[] = {{0, 0}, {1, 2}, {13, 14}, {14, 14}, {12.5, 12}, {13.4, 14}};
    for (const auto& [x, yc] : cases) EXPECT_EQ(Misc::EvenYC(x), yc) << x;
}

TEST_F(StandTableTest, MaxMaiOnceTheMaiStopsRising) {
    struct Case {
        std::vector<double> mai;
        int16_t max;
    } cases[] = {{{0, 10, 12.5, 12}, 12}, {{0, 11, 13.4, 13}, 13}, {{}, 0}, {{5}, 0}};
    for (const Case& c : cases) {
        s.D.YieldTab.ReDim(0, 4, 0, static_cast<long>(c.mai.size()) - 1);
        for (std::size_t k = 0; k < c.mai.size(); ++k) s.D.YieldTab(4, static_cast<long>(k)) = c.mai[k];
        EXPECT_EQ(Misc::GetMaxMAI(s), c.max);
    }
}

TEST_F(StandTableTest, ResetVolTableLeavesOneZeroColumn) {
    Project({Rec(20, 15, 30, 1500, 200), Rec(25, 19, 44, 1400, 370)});
    Misc::ResetVolTable(s);
    EXPECT_EQ(s.D.YieldTab.UBound(1), 4);
    EXPECT_EQ(s.D.YieldTab.UBound(2), 0);
    EXPECT_DOUBLE_EQ(s.D.YieldTab(0, 0), 0);
}

TEST_F(StandTableTest, SetGrowFromFormatsAndEmpties) {
    float a = 20.4f, b = 30, n = 1500.6f, h = 15.25f, to = 40, by = 5;
    Type(f->txtToA, "42");
    f->txtFromD->setText("18.0");
    EXPECT_TRUE(Misc::SetGrowFrom(s, a, b, n, h, to, by));
    EXPECT_EQ(s.D.ToAge, "42");
    EXPECT_EQ(Text(f->txtFromA), "20");
    EXPECT_EQ(Text(f->txtFromB), "30.00");
    EXPECT_EQ(Text(f->txtFromD), "");
    EXPECT_EQ(Text(f->txtFromN), "1501");
    EXPECT_EQ(Text(f->txtFromH), "15.3");
    EXPECT_EQ(Text(f->txtToA), "40");
    EXPECT_EQ(Text(f->txtByA), "5");

    float z[6] = {0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(Misc::SetGrowFrom(s, z[0], z[1], z[2], z[3], z[4], z[5]));
    for (QLineEdit* box : {f->txtFromA, f->txtFromB, f->txtFromN, f->txtFromH, f->txtToA}) EXPECT_EQ(Text(box), "");
    EXPECT_EQ(Text(f->txtByA), "0");
    f->txtByA->setText("7");
    z[5] = -1;
    EXPECT_FALSE(Misc::SetGrowFrom(s, z[0], z[1], z[2], z[3], z[4], z[5]));
    EXPECT_EQ(Text(f->txtByA), "7");
}

TEST_F(StandTableTest, RefillsAfterAThinningAndFromARow) {
    Project({Rec(25, 19, 44, 1400, 370), Rec(30, 22.7f, 55.7f, 1290, 539)});
    // The thinning columns of the last row, as an accepted thinning writes them.
    f->flxMain->SetTextMatrix(2, 17, "900");
    f->flxMain->SetTextMatrix(2, 18, "25.3");
    f->flxMain->SetTextMatrix(2, 19, "45.20");
    f->flxMain->SetTextMatrix(2, 21, "430");
    frmThin& t = ThinWindow(s);
    t.txtPostN->setText("900");
    t.fraLoop->setEnabled(true);   // the loop layout: the frequency counts
    t.txtThinFreq->setText("5");
    s.D.ToAge = "30";
    Misc::SetGrowFromAfterThin(s);
    EXPECT_EQ(Text(f->txtFromA), "30");
    EXPECT_EQ(Text(f->txtFromH), "22.7");
    EXPECT_EQ(Text(f->txtFromN), "900");
    EXPECT_EQ(Text(f->txtFromD), "25.3");
    EXPECT_EQ(Text(f->txtFromB), "45.20");
    EXPECT_EQ(Text(f->txtFromVAT), "430");
    EXPECT_EQ(Text(f->txtToA), "35");
    t.txtThinFreq->clear();
    Misc::SetGrowFromAfterThin(s);
    EXPECT_EQ(Text(f->txtToA), "");
    // A loop whose last projection stopped short of its Grow-to age goes on
    // from the row's age.
    s.D.InThinLoop = true;
    s.D.ToAge = "32";
    Misc::SetGrowFromAfterThin(s);
    EXPECT_EQ(Text(f->txtFromA), "30");
    EXPECT_FALSE(Misc::GrowFromChanged(s));

    f->flxMain->SetRow(1);
    Misc::SetGrowFromRow(s);
    EXPECT_EQ(Text(f->txtFromA), "25");
    EXPECT_EQ(Text(f->txtFromN), "1400");
    EXPECT_EQ(Text(f->txtFromB), "44.0");
}
