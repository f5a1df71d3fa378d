// Edit > "&Delete Line(s)": the confirmation, the rows that go, and the data
// behind the grid kept in line with it.
#include <QAction>

#include "MainFixture.h"
#include "operations/frmThin.h"
#include "shared/Format.h"
#include "standtable/StandTable.h"
#include "workbench/MiscMain.h"

namespace {

// The ages of the grid's data rows.
std::vector<std::string> GridAges(const FlexGridData& g) {
    std::vector<std::string> a;
    for (int r = 1; r < g.Rows(); ++r) a.push_back(g.TextMatrix(r, 0));
    return a;
}

class RowDeleteTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Load();
        UseModel(0);
    }
    // A projection of the thinned model from 20 by 5 with `rows` rows.
    void GrowRows(int rows) {
        Stand("20", "1500", "15", "30", QString::number(20 + 5 * (rows - 1)), "5");
        PressGrow();
        ASSERT_EQ(f->flxMain->Rows(), rows + 1);
    }
    // Marks data row r as carrying a thinning, as an accepted thinning leaves
    // it: the record's removal, the flags, the removal cells, the removed
    // volume and the revenue at the row's year offset.
    void MarkThinning(int r, double vRemoved, double revenue) {
        Declarations& d = s.D;
        d.StandTable(r).BaRemoved = 5;
        d.StandTable(r).VRemoved = static_cast<float>(vRemoved);
        d.ThinRow(r) = true;
        d.GrowthRow(r) = false;
        f->flxMain->SetTextMatrix(r, 8, "300");
        f->flxMain->SetTextMatrix(r, 12, rt::NumText(vRemoved));
        d.YieldTab(2, r - 1) = vRemoved;
        const long offset = static_cast<long>(d.StandTable(r).Age) - 20;
        if (d.TimberRev.UBound() < offset) d.TimberRev.ReDimPreserve(offset);
        d.TimberRev(offset) = revenue;
    }
    // Marks data row r as felled, as Final Harvest leaves it: the removal
    // cells and the revenue at the row's year offset.
    void MarkHarvest(int r, double revenue) {
        for (int c = 8; c <= 12; ++c) f->flxMain->SetTextMatrix(r, c, f->flxMain->TextMatrix(r, c - 6));
        const long offset = static_cast<long>(s.D.StandTable(r).Age) - 20;
        s.D.TimberRev.ReDimPreserve(offset);
        s.D.TimberRev(offset) = revenue;
    }
    void Select(int row, int rowSel) {
        f->flxMain->SetRow(row);
        f->flxMain->SetRowSel(rowSel);
    }
    void Delete(std::vector<int> answers = {vbYes}) {
        ts.msgs->answers = std::move(answers);
        f->mnuEdit[1]->trigger();
    }
};

}  // namespace

// ---------------------------------------------------------------- the cases

namespace {

struct DeleteCase {
    const char* name;
    int rows;              // data rows grown; 0: header only; -1: the empty row a full deletion leaves
    int row, rowSel;       // the selection
    int answer;            // vbYes or vbNo
    const char* prompt;    // the one box shown, or null for none
    int style;
    std::vector<std::string> agesLeft;   // grid rows after; {""}: the empty row
    std::vector<std::pair<long, double>> revenues;   // TimberRev entries after (index, value)
    long revenueUBound;
    std::vector<double> removed;   // YieldTab(2, k) after, for the rows left
    std::vector<bool> thinFlags;   // ThinRow(1..) after
    const char* fromAge;           // txtFromA after
};

// Five rows 20..40 with thinnings on the rows of age 30 (removed 40, revenue
// 400) and 35 (60, 600) and a final harvest at 40 (revenue 900). A thinning
// counts while its row is in the table.
const DeleteCase Cases[] = {
    {"FiveRowsTwoAndThree", 5, 2, 3, vbYes, "PLEASE CONFIRM - Do you wish to delete the 2 selected grid row(s)?", 52,
     {"20", "35", "40"}, {{15, 600}, {20, 900}, {10, 0}}, 20, {0, 60, 0}, {false, true, false}, "40"},
    {"FiveRowsSelectedFromTheBottomUp", 5, 3, 2, vbYes,
     "PLEASE CONFIRM - Do you wish to delete the 2 selected grid row(s)?", 52, {"20", "35", "40"},
     {{15, 600}, {20, 900}, {10, 0}}, 20, {0, 60, 0}, {false, true, false}, "40"},
    {"FiveRowsFirstTwo", 5, 1, 2, vbYes, "PLEASE CONFIRM - Do you wish to delete the 2 selected grid row(s)?", 52,
     {"30", "35", "40"}, {{0, 400}, {5, 600}, {10, 900}}, 10, {40, 60, 0}, {true, true, false}, "40"},
    {"FiveRowsLastTwo", 5, 4, 5, vbYes, "PLEASE CONFIRM - Do you wish to delete the 2 selected grid row(s)?", 52,
     {"20", "25", "30"}, {{10, 400}}, 10, {0, 0, 40}, {false, false, true}, "30"},
    {"ThreeRowsTwoSelected", 3, 1, 2, vbYes,
     "PLEASE CONFIRM - Do you wish to delete all the 3 grid row(s)? A single row can not be left in the Stand "
     "Table.",
     52, {""}, {{10, 0}}, 10, {}, {}, "20"},
    {"OneRow", 1, 1, 1, vbYes, "PLEASE CONFIRM - Do you wish to delete the 1 selected grid row(s)?", 52, {""}, {},
     -1, {}, {}, "20"},
    {"HeaderOnly", 0, 0, 0, vbYes, nullptr, 0, {}, {}, -1, {}, {}, ""},
    {"TheEmptyRow", -1, 1, 1, vbYes, "FAULT - Can not Delete an empty Stand Table.", 48, {""}, {}, -1, {}, {}, "20"},
    {"AnswerNo", 5, 2, 3, vbNo, "PLEASE CONFIRM - Do you wish to delete the 2 selected grid row(s)?", 52,
     {"20", "25", "30", "35", "40"}, {{10, 400}, {15, 600}, {20, 900}}, 20, {0, 0, 40, 60, 0},
     {false, false, true, true, false}, "20"},
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteCases : public RowDeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

}  // namespace

TEST_P(DeleteCases, GridRecordsFlagsYieldRevenuesAndInputs) {
    const DeleteCase& c = GetParam();
    if (c.rows > 0) GrowRows(c.rows);
    if (c.rows == 5) {
        MarkThinning(3, 40, 400);
        MarkThinning(4, 60, 600);
        MarkHarvest(5, 900);
    }
    if (c.rows == 3) {
        s.D.TimberRev.ReDim(0, 10);
        s.D.TimberRev(10) = 250;
    }
    if (c.rows == -1) {   // the empty row a deletion of every row leaves
        GrowRows(1);
        Select(1, 1);
        Delete();
        Boxes().clear();
    }
    Select(c.row, c.rowSel);
    const std::string logBefore = Log();
    Delete({c.answer});

    if (c.prompt) {
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].prompt, c.prompt);
        EXPECT_EQ(Boxes()[0].style, c.style);
        EXPECT_EQ(Boxes()[0].title, "OSTAN TARVEN MODELS FOR FOREST MANAGMENT");
    } else {
        EXPECT_TRUE(Boxes().empty());
    }
    EXPECT_EQ(GridAges(*f->flxMain), c.agesLeft);
    EXPECT_EQ(Text(f->txtFromA), c.fromAge);
    EXPECT_EQ(Log(), logBefore);

    const Declarations& d = s.D;
    const bool emptied = c.agesLeft == std::vector<std::string>{""} || c.agesLeft.empty();
    if (emptied) {
        // Nothing but the header element behind the grid.
        EXPECT_EQ(d.StandTable.UBound(), 0);
        for (const rt::Array<bool>* a : {&d.GrowthRow, &d.ThinRow, &d.AsmtRow}) {
            EXPECT_EQ(a->UBound(), 0);
            EXPECT_FALSE((*a)(0));
        }
        if (c.rows != 0) {
            EXPECT_FALSE(f->cmdAssort->isEnabled());
            EXPECT_FALSE(f->cmdThin->isEnabled());
            EXPECT_EQ(d.YieldTab.UBound(2), 0);
        }
    } else {
        // One record, one set of flags and one yield entry per grid row.
        const long rows = static_cast<long>(c.agesLeft.size());
        ASSERT_EQ(d.StandTable.UBound(), rows);
        ASSERT_EQ(d.YieldTab.UBound(2), rows - 1);
        for (long r = 1; r <= rows; ++r) {
            EXPECT_EQ(rt::NumText(d.StandTable(r).Age), c.agesLeft[static_cast<std::size_t>(r - 1)]) << r;
            EXPECT_EQ(rt::NumText(d.YieldTab(0, r - 1)), c.agesLeft[static_cast<std::size_t>(r - 1)]) << r;
            EXPECT_DOUBLE_EQ(d.YieldTab(2, r - 1), c.removed[static_cast<std::size_t>(r - 1)]) << r;
            EXPECT_EQ(d.ThinRow(r), c.thinFlags[static_cast<std::size_t>(r - 1)]) << r;
            EXPECT_EQ(d.GrowthRow(r), !c.thinFlags[static_cast<std::size_t>(r - 1)]) << r;
            EXPECT_FALSE(d.AsmtRow(r)) << r;
            EXPECT_EQ(d.StandTable(r).BaRemoved > 0, d.ThinRow(r)) << r;
            const bool felled = c.rows == 5 && c.agesLeft[static_cast<std::size_t>(r - 1)] == "40";
            EXPECT_EQ(f->flxMain->TextMatrix(static_cast<int>(r), 8).empty(), !d.ThinRow(r) && !felled) << r;
        }
        EXPECT_EQ(d.ThinRow.UBound(), rows);
        EXPECT_EQ(d.GrowthRow.UBound(), rows);
        EXPECT_EQ(d.AsmtRow.UBound(), rows);
    }
    EXPECT_EQ(d.TimberRev.UBound(), c.revenueUBound);
    for (const auto& [i, v] : c.revenues) EXPECT_DOUBLE_EQ(d.TimberRev(i), v) << i;
    double sum = 0;
    for (double v : d.TimberRev) sum += v;
    double expected = 0;
    for (const auto& [i, v] : c.revenues) expected += v;
    EXPECT_DOUBLE_EQ(sum, expected);
}

INSTANTIATE_TEST_SUITE_P(Edit, DeleteCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<DeleteCase>& i) { return std::string(i.param.name); });

TEST_F(RowDeleteTest, ADeletedMiddleThinningNoLongerCountsInLaterMai) {
    UseModel(1);   // un-thinned: the projection goes on from the last row
    GrowRows(5);   // 20 .. 40
    MarkThinning(3, 50, 500);   // age 30
    Select(3, 3);
    Delete();
    ASSERT_EQ(GridAges(*f->flxMain), (std::vector<std::string>{"20", "25", "35", "40"}));
    // The projection goes on from the last row, which the boxes show.
    EXPECT_EQ(Text(f->txtFromA), "40");
    EXPECT_EQ(Text(f->txtFromN), Cell(4, 2));
    Type(f->txtToA, "45");
    Type(f->txtByA, "5");
    PressGrow();
    ASSERT_EQ(GridAges(*f->flxMain), (std::vector<std::string>{"20", "25", "35", "40", "45"}));
    const rt::Array2<double>& y = s.D.YieldTab;
    ASSERT_EQ(y.UBound(2), 4);
    EXPECT_DOUBLE_EQ(Misc::SumThinVol(s), 0);
    // MAI at 45 = the standing volume / 45: the 50 removed at 30 went with its row.
    EXPECT_DOUBLE_EQ(y(4, 4), y(1, 4) / 45);
    EXPECT_EQ(Cell(5, 25), rt::Format(y(1, 4) / 45, "#"));
    // CAI from the row of 40, which removed nothing.
    EXPECT_DOUBLE_EQ(y(3, 4), (rt::CInt(y(1, 4)) - rt::CInt(y(1, 3))) / 5.0);
    // The revenue of the deleted year is gone.
    for (double v : s.D.TimberRev) EXPECT_DOUBLE_EQ(v, 0);
}

namespace {

// Everything the next Grow leaves behind the grid and on it.
struct TableState {
    std::vector<std::vector<std::string>> cells;
    std::vector<float> records;
    std::vector<bool> flags;
    std::vector<double> yield, revenues;
    bool growFlags[2];
    std::string yc;
    bool buttons[6];
    bool operator==(const TableState& o) const {
        return cells == o.cells && records == o.records && flags == o.flags && yield == o.yield &&
               revenues == o.revenues && growFlags[0] == o.growFlags[0] && growFlags[1] == o.growFlags[1] &&
               yc == o.yc && std::equal(buttons, buttons + 6, o.buttons);
    }
};

class AfterDeletingEverything : public RowDeleteTest, public ::testing::WithParamInterface<int16_t> {
protected:
    TableState State() const {
        TableState t;
        const FlexGridData& g = *f->flxMain;
        for (int r = 0; r < g.Rows(); ++r) {
            t.cells.emplace_back();
            for (int c = 0; c < g.Cols(); ++c) t.cells.back().push_back(g.TextMatrix(r, c));
        }
        const Declarations& d = s.D;
        for (const StandRecord& r : d.StandTable)
            for (float v : {r.Age, r.TopHeight, r.BasalArea, r.Stocking, r.Volume, r.BaRemoved}) t.records.push_back(v);
        for (const rt::Array<bool>* a : {&d.GrowthRow, &d.ThinRow, &d.AsmtRow})
            for (bool b : *a) t.flags.push_back(b);
        for (long k = 0; k <= d.YieldTab.UBound(2); ++k)
            for (int i = 0; i <= 4; ++i) t.yield.push_back(d.YieldTab(i, k));
        for (double v : d.TimberRev) t.revenues.push_back(v);
        t.growFlags[0] = d.GrowFlags[0];
        t.growFlags[1] = d.GrowFlags[1];
        t.yc = Text(f->lblYC);
        const QPushButton* b[6] = {f->cmdGrow, f->cmdThin, f->cmdAssort, f->cmdFinalCut, f->cmdNPV, f->cmdClear};
        for (int i = 0; i < 6; ++i) t.buttons[i] = b[i]->isEnabled();
        return t;
    }
    void Projection() {
        Stand("25", "1400", "17", "35", "45", "5");
        PressGrow();
    }
    // A projection with a thinning, a harvest revenue and a yield class.
    void Earlier() {
        Stand("20", "1500", "15", "30", "40", "5");
        PressGrow();
        MarkThinning(4, 60, 600);
        s.D.TimberRev.ReDimPreserve(20);
        s.D.TimberRev(20) = 900;
        f->lblYC->setText("14");
        f->cmdGrow->setEnabled(false);
        f->cmdFinalCut->setEnabled(false);
        f->cmdNPV->setEnabled(true);
    }
};

}  // namespace

TEST_P(AfterDeletingEverything, NextGrowIsTheGrowOfANewTable) {
    UseModel(GetParam());
    Earlier();
    Select(1, 5);
    Delete();
    ASSERT_EQ(GridAges(*f->flxMain), (std::vector<std::string>{""}));
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_FALSE(f->cmdNPV->isEnabled());
    Boxes().clear();
    Projection();
    EXPECT_TRUE(Boxes().empty());   // not refused as a change of a running projection
    const TableState afterDeletion = State();
    ASSERT_EQ(f->flxMain->Rows(), 6);
    EXPECT_EQ(Cell(1, 0), "25");   // no empty row left above the new rows

    // The same projection after a reset.
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    Earlier();
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    Projection();
    EXPECT_TRUE(State() == afterDeletion);
}

INSTANTIATE_TEST_SUITE_P(Models, AfterDeletingEverything, ::testing::Values(int16_t{0}, int16_t{1}),
                         [](const ::testing::TestParamInfo<int16_t>& i) {
                             return i.param == 0 ? std::string("Thinned") : std::string("Unthinned");
                         });

TEST_F(RowDeleteTest, FailureIsLoggedAndLeavesTableAndDataAsTheyWere) {
    GrowRows(5);
    s.D.StandTable.ReDimPreserve(3);   // records that no longer match the grid
    Select(2, 3);
    Delete();
    ASSERT_EQ(Boxes().size(), 1u);   // the confirmation only
    ASSERT_FALSE(ts.log->entries.empty());
    EXPECT_EQ(ts.log->entries.back().location, " in frmMain.DelGrid()");
    EXPECT_EQ(ts.log->entries.back().number, 9);
    EXPECT_EQ(GridAges(*f->flxMain), (std::vector<std::string>{"20", "25", "30", "35", "40"}));
    EXPECT_EQ(s.D.StandTable.UBound(), 3);
    EXPECT_EQ(s.D.GrowthRow.UBound(), 5);
}

TEST_F(RowDeleteTest, RowsSelectedWithTheMouse) {
    GrowRows(5);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->flxMain->Refresh();
    QApplication::processEvents();
    auto centre = [&](int r) { return f->flxMain->visualRect(f->flxMain->model()->index(r - 1, 1)).center(); };
    QTest::mouseClick(f->flxMain->viewport(), Qt::LeftButton, Qt::NoModifier, centre(4));
    QTest::mouseClick(f->flxMain->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2));
    Delete();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "PLEASE CONFIRM - Do you wish to delete the 3 selected grid row(s)?");
    EXPECT_EQ(GridAges(*f->flxMain), (std::vector<std::string>{"20", "40"}));
    EXPECT_EQ(s.D.StandTable.UBound(), 2);
    EXPECT_EQ(f->flxMain->Row(), 2);
    EXPECT_EQ(Text(f->txtFromA), "40");
}

TEST_F(RowDeleteTest, ThinningStartedOnALastRowThatGoesIsDropped) {
    GrowRows(5);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // Rows before the last: the thinning of the last row stays open.
    QTest::mouseClick(f->cmdThin, Qt::LeftButton);
    ASSERT_TRUE(Reg().IfLoaded<frmThin>() && Reg().IfLoaded<frmThin>()->isVisible());
    ASSERT_TRUE(s.D.ThinPending);
    Select(2, 2);
    Delete();
    EXPECT_TRUE(Reg().IfLoaded<frmThin>() && Reg().IfLoaded<frmThin>()->isVisible());
    EXPECT_TRUE(s.D.ThinPending);
    // The last row itself: its thinning window goes with it.
    Select(4, 4);
    Delete();
    ASSERT_EQ(GridAges(*f->flxMain), (std::vector<std::string>{"20", "30", "35"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Reg().IfLoaded<frmThin>(), nullptr);
    EXPECT_FALSE(s.D.ThinPending);
}
