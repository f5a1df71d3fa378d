// Roads a user takes after the table was built: deleting rows behind a
// thinning or a clearfell, growing on from an earlier row or a typed stand.
// Whatever the road, every row keeps its own record, flags, yield entry and
// revenue, and the commands follow the row that is last.
#include <QAction>
#include <QCursor>

#include "RowDrop.h"
#include "TableRoadFixture.h"
#include "TableRules.h"
#include "ThinFixture.h"
#include "valuation/frmNPV.h"

// ------------------------------------------- the commands after a deletion

// The thinned last row goes: its growth row is last again and waits for a
// thinning, as after the Grow that made it.
TEST_F(TableRoadTest, DeletingTheThinnedLastRowLeavesAGrowthRowToThin) {
    GrowModel0("40");
    ThinAndAccept("10");
    Delete(5, 5);
    ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35"}));
    EXPECT_TRUE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdGrow->isEnabled());
    EXPECT_TRUE(f->cmdFinalCut->isEnabled());
    EXPECT_EQ(Text(f->txtFromA), "35");
    EXPECT_EQ(Text(f->txtFromN), Cell(4, 2));
    EXPECT_EQ(Text(f->txtFromB), Cell(4, 4));
    EXPECT_EQ(Rules(), "");
    // Thin takes the row with its threshold message only.
    ThinAndAccept("10");
    EXPECT_EQ(Thin().LoadedRow, 4);
    GrowTo("50");
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40", "45", "50"}));
    EXPECT_EQ(Rules(), "");
}

// The clearfell row goes: the row before it is last, with the commands the
// table had when that row ended it.
TEST_F(TableRoadTest, DeletingTheClearfellRowGivesTheNewLastRowItsCommands) {
    struct Case {
        const char* name;
        int16_t model;
        bool thinAt35;
        bool grow, thin, finalHarvest;
    } cases[] = {
        {"un-thinned model", 1, false, true, false, true},
        {"thinned model, growth row", 0, false, false, true, true},
        {"thinned model, thinned row", 0, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        UseModel(c.model);
        Stand("20", "1500", "15", "30", "35", "5");
        PressGrow();
        if (c.thinAt35) ThinAndAccept("10");
        // The yield-class label and the row of 35 as a table ending there
        // leaves them.
        const std::string yc = Text(f->lblYC), tip = f->lblYC->toolTip().toStdString();
        const std::vector<std::string> at35 = Row(4);
        if (c.thinAt35) {
            GrowTo("40");
        } else {
            QTest::mouseClick(f->cmdClear, Qt::LeftButton);
            Stand("20", "1500", "15", "30", "40", "5");
            PressGrow();
        }
        ASSERT_EQ(LastRow(), 5);
        PressFinalHarvest(vbYes);
        ASSERT_TRUE(f->cmdNPV->isEnabled());
        Delete(5, 5);
        ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35"}));
        EXPECT_EQ(f->cmdGrow->isEnabled(), c.grow);
        EXPECT_EQ(f->cmdThin->isEnabled(), c.thin);
        EXPECT_EQ(f->cmdFinalCut->isEnabled(), c.finalHarvest);
        EXPECT_FALSE(f->cmdNPV->isEnabled());
        EXPECT_EQ(Text(f->lblYC), yc);
        EXPECT_EQ(f->lblYC->toolTip().toStdString(), tip);
        EXPECT_EQ(Revenues(), c.thinAt35 ? s.D.TimberRev(15) : 0.0);
        EXPECT_EQ(Row(4), at35);
        EXPECT_EQ(Rules(), "");
        // The user goes on without typing anything.
        Boxes().clear();
        if (c.grow) {
            GrowTo("45");
            EXPECT_FALSE(Refused());
            EXPECT_EQ(Cell(LastRow(), 0), "45");
        }
        EXPECT_EQ(Rules(), "");
    }
}

// Two thinnings, grown on, and the rows after the first thinning deleted:
// that thinning ends the table and the stand grows on from it.
TEST_F(TableRoadTest, AThinnedRowLeftLastGrowsOnFromTheStandAfterItsThinning) {
    GrowModel0("35");
    ThinAndAccept("10");
    GrowTo("40");
    ThinAndAccept("5");
    GrowTo("60");
    ASSERT_EQ(LastRow(), 9);
    Delete(5, 9);
    ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35"}));
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_FALSE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    // The boxes hold the stand after the thinning, as Accept left them.
    EXPECT_EQ(Text(f->txtFromA), "35");
    EXPECT_EQ(Text(f->txtFromN), Cell(4, 17));
    EXPECT_EQ(Text(f->txtFromD), Cell(4, 18));
    EXPECT_EQ(Text(f->txtFromB), Cell(4, 19));
    EXPECT_EQ(Rules(), "");
    GrowTo("45");
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40", "45"}));
    EXPECT_EQ(Rules(), "");
}

// The first rows deleted under a thinned last row: the first Grow goes on
// from the stand after the thinning, unrefused.
TEST_F(TableRoadTest, TheFirstGrowAfterADeletionIsNotRefused) {
    GrowModel0("40");
    ThinAndAccept("10");
    const std::string stemsAfter = Cell(5, 17), baAfter = Cell(5, 19);
    Delete(1, 2);
    ASSERT_EQ(Ages(), (std::vector<std::string>{"30", "35", "40"}));
    EXPECT_EQ(Text(f->txtFromN), stemsAfter);
    EXPECT_EQ(Text(f->txtFromB), baAfter);
    GrowTo("50");
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Ages(), (std::vector<std::string>{"30", "35", "40", "45", "50"}));
    EXPECT_EQ(Rules(), "");
}

// A thinned row left last takes no final harvest, from the button or its handler.
TEST_F(TableRoadTest, FinalHarvestNeverOverwritesAThinning) {
    GrowModel0("40");
    ThinAndAccept("10");
    GrowTo("60");
    Delete(6, 9);
    ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40"}));
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    const std::vector<std::string> thinned = Row(5);
    const double revenue = s.D.TimberRev(20);
    ASSERT_GT(revenue, 0);
    Boxes().clear();
    PressFinalHarvest(vbYes);
    f->cmdFinalCut->setEnabled(true);   // whatever enabled it
    PressFinalHarvest(vbYes);
    EXPECT_EQ(Row(5), thinned);
    EXPECT_EQ(s.D.TimberRev(20), revenue);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(f->cmdNPV->isEnabled());
}

// The yield-class label follows the rows left: the rows past 40 deleted from
// a table grown to 60 leave the label a table grown to 40 shows, where the
// mean annual increment has not culminated yet; a clearfell still in the
// table keeps its class.
TEST_F(TableRoadTest, TheYieldClassFollowsTheRowsLeft) {
    struct Case {
        const char* name;
        int16_t model;
    } cases[] = {{"un-thinned model", 1}, {"thinned model", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        UseModel(c.model);
        Stand("20", "1500", "15", "30", "40", "5");
        PressGrow();
        const std::string yc40 = Text(f->lblYC), tip40 = f->lblYC->toolTip().toStdString();
        ASSERT_EQ(tip40, "Insufficient data to calculate accurate Yield Class");
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        Stand("20", "1500", "15", "30", "60", "5");
        PressGrow();
        const std::string yc60 = Text(f->lblYC);
        ASSERT_NE(yc60, yc40);
        Delete(6, 9);
        ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40"}));
        EXPECT_EQ(Text(f->lblYC), yc40);
        EXPECT_EQ(f->lblYC->toolTip().toStdString(), tip40);

        // Grown to 60 anew and felled: rows in the middle go, the clearfell
        // and its class stay.
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        Stand("20", "1500", "15", "30", "60", "5");
        PressGrow();
        PressFinalHarvest(vbNo);
        const std::string felled = Text(f->lblYC);
        ASSERT_EQ(f->lblYC->toolTip().toStdString(), "Yield Class calculated at clearfell age");
        Delete(2, 3);
        EXPECT_EQ(Text(f->lblYC), felled);
        EXPECT_EQ(f->lblYC->toolTip().toStdString(), "Yield Class calculated at clearfell age");
        EXPECT_EQ(Rules(), "");
    }
}

// ------------------------------------------ growing on from an earlier row

// An un-thinned model grown on from its row of 25, dragged or typed: the
// start of the new projection is a row of its own, so no record of another
// row is written over, and the row of 40 is later felled at its own volume.
TEST_F(TableRoadTest, AGrowOnFromAnEarlierRowStartsARowOfItsOwn) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "dragged");
        Load();
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        UseModel(1);
        Stand("20", "1500", "15", "30", "40", "5");
        PressGrow();
        const std::vector<std::string> at25 = Row(2), at40 = Row(5);
        if (typed) {
            Stand(QString::fromStdString(at25[0]), QString::fromStdString(at25[2]), QString::fromStdString(at25[1]),
                  QString::fromStdString(at25[4]), "35", "5");
        } else {
            f->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
            ASSERT_TRUE(DropRowOnGrowFrom(*f, 2));
            Type(f->txtToA, "35");
        }
        PressGrow();
        EXPECT_FALSE(Refused());
        EXPECT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40", "25", "30", "35"}));
        // The new start row shows the stand it started from; its increment is
        // not taken from the row above, which it did not grow from.
        for (int c : {0, 1, 2, 4}) EXPECT_EQ(Cell(6, c), at25[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(Cell(6, 24), "");
        EXPECT_EQ(Row(5), at40);
        EXPECT_EQ(Rules(), "");
        Delete(6, 8);
        ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40"}));
        PressFinalHarvest(vbNo);
        EXPECT_EQ(Cell(5, 11), at40[5]);
        EXPECT_EQ(rt::Format(rt::Val(Cell(5, 12)), "###0"), at40[6]);
        EXPECT_EQ(Rules(), "");
    }
    // Nothing logged but the start-up's missing previous-run file.
    for (const LogEntry& e : ts.log->entries) EXPECT_EQ(e.location, " in frmMain.Load()") << e.text;
}

// Growing on from the last row, as the boxes are left after a Grow, adds no
// row for its start.
TEST_F(TableRoadTest, GrowingOnFromTheLastRowRepeatsNoRow) {
    Load();
    UseModel(1);
    Stand("20", "1500", "15", "30", "30", "5");
    PressGrow();
    GrowTo("40");
    EXPECT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40"}));
    EXPECT_EQ(Rules(), "");
}

// A Grow of no years from a thinned row (Grow-to age the row's own) adds no
// row: the thinning stays last, and the stand still grows on from it.
TEST_F(TableRoadTest, AGrowOfNoYearsLeavesTheThinningReadyToGrowOn) {
    GrowModel0("30");
    ThinAndAccept("10");
    const std::vector<std::string> thinned = Row(3);
    GrowTo("30");
    EXPECT_FALSE(Refused());
    ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30"}));
    EXPECT_EQ(Row(3), thinned);
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_FALSE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    EXPECT_EQ(Text(f->txtFromN), Cell(3, 17));
    EXPECT_EQ(Text(f->txtFromB), Cell(3, 19));
    EXPECT_EQ(Rules(), "");
    GrowTo("40");
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40"}));
    EXPECT_EQ(Rules(), "");
}

// A table of one row, the start stand grown by no years and thinned: another
// Grow of no years adds no row either, and the stand grows on from the
// thinning.
TEST_F(TableRoadTest, AGrowOfNoYearsFromALoneThinnedRowAddsNoRow) {
    Load();
    UseModel(0);
    Stand("20", "1500", "15", "30", "20", "5");
    PressGrow();
    ASSERT_EQ(Ages(), std::vector<std::string>{"20"});
    ThinAndAccept("10");
    const std::vector<std::string> thinned = Row(1);
    GrowTo("20");
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Ages(), std::vector<std::string>{"20"});
    EXPECT_EQ(Row(1), thinned);
    EXPECT_EQ(Rules(), "");
    GrowTo("30");
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30"}));
    EXPECT_EQ(Rules(), "");
}

// ------------------------------------------------------------ the cash flow

TEST_F(TableRoadTest, DeletingTheClearfellRowClosesItsCashFlow) {
    GrowModel0("35");
    const std::string yc = Text(f->lblYC), tip = f->lblYC->toolTip().toStdString();
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    Stand("20", "1500", "15", "30", "40", "5");
    PressGrow();
    PressFinalHarvest(vbYes);
    Press(f->cmdNPV);
    ASSERT_NE(Reg().IfLoaded<frmNPV>(), nullptr);
    Delete(5, 5);
    EXPECT_EQ(Reg().IfLoaded<frmNPV>(), nullptr);
    EXPECT_FALSE(f->cmdNPV->isEnabled());
    EXPECT_EQ(Text(f->lblYC), yc);
    EXPECT_EQ(f->lblYC->toolTip().toStdString(), tip);
    EXPECT_EQ(Revenues(), 0);
    EXPECT_EQ(Rules(), "");
}

// A deletion of rows behind the cash flow (the first row, a thinning) closes
// the NPV window; reopened, it runs over the years of the table as it stands,
// the operations and costs typed for an age still at that age, and its
// discounted values wait for the next computation. Rows that carry nothing
// of the cash flow leave the window open.
TEST_F(TableRoadTest, TheCashFlowFollowsTheRowsItWasBuiltFrom) {
    GrowModel0("30");
    ThinAndAccept("10");
    const double thinning = s.D.TimberRev(10);
    GrowTo("50");
    PressFinalHarvest(vbYes);
    const double clearfell = s.D.TimberRev(30);
    Press(f->cmdNPV);
    frmNPV* w = Reg().IfLoaded<frmNPV>();
    ASSERT_NE(w, nullptr);
    // A cost of 150 at age 35 and the cash flow computed.
    w->NPV_Grid->SetRow(16);
    w->NPV_Grid->SetCol(2);
    for (int key : {'1', '5', '0'}) w->NPV_Grid_KeyPress(key);
    Press(w->cmdNPV);
    ASSERT_NE(w->txtNPV->text(), "0");

    // Row 45 carries nothing of the cash flow.
    Delete(6, 6);
    ASSERT_EQ(Reg().IfLoaded<frmNPV>(), w);
    EXPECT_EQ(Rules(), "");

    // The first row goes: the years now run from 25.
    Delete(1, 1);
    EXPECT_EQ(Reg().IfLoaded<frmNPV>(), nullptr);
    EXPECT_TRUE(f->cmdNPV->isEnabled());
    Press(f->cmdNPV);
    w = Reg().IfLoaded<frmNPV>();
    ASSERT_NE(w, nullptr);
    const FlexGridView& g = *w->NPV_Grid;
    ASSERT_EQ(g.Rows(), 27);   // 25 to 50
    EXPECT_EQ(g.TextMatrix(1, 0), "25");
    EXPECT_EQ(g.TextMatrix(26, 0), "50");
    EXPECT_EQ(g.TextMatrix(6, 3), rt::Format(thinning, "#0"));     // 30
    EXPECT_EQ(g.TextMatrix(26, 3), rt::Format(clearfell, "#0"));   // 50
    EXPECT_EQ(g.TextMatrix(11, 2), "150");                         // 35
    EXPECT_EQ(s.D.NpvTab(10, 2), 150);
    EXPECT_EQ(w->txtNPV->text(), "0");
    EXPECT_EQ(Rules(), "");

    // The thinning goes: its revenue leaves the cash flow.
    Delete(2, 2);
    EXPECT_EQ(Reg().IfLoaded<frmNPV>(), nullptr);
    Press(f->cmdNPV);
    w = Reg().IfLoaded<frmNPV>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NPV_Grid->TextMatrix(6, 3), "0");
    EXPECT_EQ(w->NPV_Grid->TextMatrix(26, 3), rt::Format(clearfell, "#0"));
    EXPECT_EQ(Revenues(), clearfell);
    EXPECT_EQ(Rules(), "");
}

// ------------------------------------------- a deleted thinning's removal

// The model in use chosen again from the Model menu renews the cash-flow
// arrays: the NPV window built on the old ones closes with them, and opened
// again it values the clearfell still in the table. Model 0 grown 20 to 40 and
// felled at 40: a revenue of 25779 at 5 % over 20 years is 25779 / 1.05^20 =
// 25779 / 2.6533 = 9716.
TEST_F(TableRoadTest, TheModelInUseChosenAgainClosesTheCashFlowItRenews) {
    GrowModel0("40");
    PressFinalHarvest(vbYes);
    Press(f->cmdNPV);
    frmNPV* w = Reg().IfLoaded<frmNPV>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->NPV_Grid->TextMatrix(21, 3), "25779");
    Type(w->txtInterestRate, "5");
    Press(w->cmdNPV);
    ASSERT_EQ(Text(w->txtNPV), "9716");

    f->MnuModel[0]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Reg().IfLoaded<frmNPV>(), nullptr);
    EXPECT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35", "40"}));
    ASSERT_TRUE(f->cmdNPV->isEnabled());
    Press(f->cmdNPV);
    w = Reg().IfLoaded<frmNPV>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NPV_Grid->TextMatrix(21, 3), "25779");
    Press(w->cmdNPV);
    EXPECT_EQ(Text(w->txtNPV), "9716");
    EXPECT_EQ(Rules(), "");
}

// A thinning counts while its row is in the table: its removed volume in the
// mean annual increment and its revenue in the cash flow, whichever way the
// rows were deleted.
TEST_F(TableRoadTest, ADeletedThinningCountsNowhereWhateverTheSplit) {
    struct Split {
        const char* name;
        std::vector<std::pair<int, int>> deletions;
    } splits[] = {
        {"one step", {{5, 9}}},
        {"two steps", {{5, 5}, {5, 8}}},
        {"bottom up", {{9, 9}, {5, 8}}},
    };
    for (const Split& sp : splits) {
        SCOPED_TRACE(sp.name);
        Load();
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        GrowModel0("35");
        ThinAndAccept("10");   // row 4
        GrowTo("40");
        ThinAndAccept("10");   // row 5
        GrowTo("45");
        ThinAndAccept("5");    // row 6
        GrowTo("60");
        ASSERT_EQ(LastRow(), 9);
        const double kept = s.D.StandTable(4).VRemoved;
        const double keptRevenue = s.D.TimberRev(15);
        for (const auto& [r1, r2] : sp.deletions) Delete(r1, r2);
        ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "30", "35"}));
        EXPECT_FLOAT_EQ(static_cast<float>(Removed()), static_cast<float>(kept));
        EXPECT_EQ(Revenues(), keptRevenue);
        // Grown on: the next rows count the thinning of 35 alone.
        GrowTo("40");
        const double vha = s.D.StandTable(5).Volume;
        EXPECT_NEAR(s.D.YieldTab(4, 4), (kept + vha) / 40, 1e-9);
        EXPECT_EQ(Rules(), "");
    }
}

// The rows grown after a deleted thinning no longer count its removal in
// their mean annual increment either, as the rows grown on later do not.
// Model 0 thinned by 10 m2/ha at 30 and grown to 50; the thinning deleted,
// each row's increment is its standing volume over its age: 613 / 35 = 17.5,
// 767 / 40 = 19.2, 907 / 45 = 20.2 and 1031 / 50 = 20.6, rising to the end,
// so no yield class yet.
TEST_F(TableRoadTest, TheIncrementsAfterADeletedThinningNoLongerCountIt) {
    GrowModel0("30");
    ThinAndAccept("10");
    GrowTo("50");
    ASSERT_EQ(Cell(7, 6), "1031");
    ASSERT_EQ(Cell(7, 25), "22");   // (1031 + 93) / 50 while the thinning stands
    Delete(3, 3);
    ASSERT_EQ(Ages(), (std::vector<std::string>{"20", "25", "35", "40", "45", "50"}));
    const std::vector<std::string> vha = {Cell(3, 6), Cell(4, 6), Cell(5, 6), Cell(6, 6)};
    ASSERT_EQ(vha, (std::vector<std::string>{"613", "767", "907", "1031"}));
    EXPECT_EQ(Cell(3, 25), "18");
    EXPECT_EQ(Cell(4, 25), "19");
    EXPECT_EQ(Cell(5, 25), "20");
    EXPECT_EQ(Cell(6, 25), "21");
    EXPECT_NEAR(s.D.YieldTab(4, 5), 1031.0 / 50, 0.01);
    // The rows above the thinning keep theirs: 369 / 25 = 14.8.
    EXPECT_EQ(Cell(2, 25), "15");
    EXPECT_EQ(Text(f->lblYC), "");
    EXPECT_EQ(f->lblYC->toolTip().toStdString(), "Insufficient data to calculate accurate Yield Class");
    EXPECT_EQ(Rules(), "");
}

// ------------------------------------------------------ Delete and summary

// With the summary on show, Delete shows the stand table and deletes nothing:
// the user sees the rows before choosing the ones to delete.
TEST_F(TableRoadTest, DeleteWithTheSummaryOnShowShowsTheStandTable) {
    GrowModel0("40");
    ThinAndAccept("10");
    GrowTo("50");
    PressFinalHarvest(vbNo);
    Press(f->cmdSwithcFlex);
    ASSERT_TRUE(f->flxMain->isHidden());
    Boxes().clear();
    f->flxMain->SetRow(LastRow());
    ts.msgs->answers = {vbYes};
    f->mnuEdit[1]->trigger();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(LastRow(), 7);
    EXPECT_FALSE(f->flxMain->isHidden());
    EXPECT_TRUE(f->flxSummary->isHidden());
    EXPECT_EQ(Text(f->Label4), "Stand Projections");
    EXPECT_EQ(f->cmdSwithcFlex->text().toStdString(), "GoTo Summary");
    // The next Delete acts on the table on show.
    f->mnuEdit[1]->trigger();
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(LastRow(), 6);
}

// ------------------------------------------------------------ the copy

namespace {

// Records whether the main window showed the hourglass while each box was up.
class CursorMessages : public RecordingMessages {
public:
    int Show(const std::string& prompt, int style, const std::string& title) override {
        busy.push_back(window && window->cursor().shape() == Qt::WaitCursor);
        return RecordingMessages::Show(prompt, style, title);
    }
    QWidget* window = nullptr;
    std::vector<bool> busy;
};

}  // namespace

TEST_F(TableRoadTest, TheCopyShowsItsSuccessWithoutTheHourglass) {
    auto m = std::make_unique<CursorMessages>();
    CursorMessages* msgs = m.get();
    s.Messages = std::move(m);
    GrowModel0("30");
    msgs->window = f;
    f->mnuEdit[0]->trigger();
    ASSERT_EQ(msgs->boxes.size(), 1u);
    EXPECT_EQ(msgs->boxes[0].prompt, "SUCCESS - Stand Table contents copied to Clipboard.");
    EXPECT_EQ(msgs->busy, std::vector<bool>{false});
    EXPECT_NE(f->cursor().shape(), Qt::WaitCursor);
}
