// What Accept writes is the thinning the window computed and shows: an edit
// after Thin takes the window back to the input state, a row changed under
// the open window takes no thinning, and a stand the next Grow would refuse
// is never offered.
#include <QAction>
#include <QPointer>

#include "ThinFixture.h"

namespace {

using Cells = std::vector<std::string>;

class ThinConsistencyTest : public ThinRoadTest {
protected:
    // Model 0 grown to 30, Thin on row 3 and 10 m2/ha removed.
    frmThin& ThinnedAt30() {
        GrowModel0("30");
        PressThin();
        QTest::keyClicks(Thin().txtRemB, "10");
        Press(Thin().cmdThin);
        EXPECT_TRUE(Thin().cmdAccept->isEnabled());
        return Thin();
    }
    Cells Row(int r) const {
        Cells out;
        for (int c = 0; c < f->flxMain->Cols(); ++c) out.push_back(Cell(r, c));
        return out;
    }
    void DeleteRows(int from, int to) {
        f->flxMain->SetRow(from);
        f->flxMain->SetRowSel(to);
        ts.msgs->answers = {vbYes};
        f->mnuEdit[1]->trigger();
    }
    // Accept refused: one FAULT box and no thinning in row r's record or
    // flags.
    void ExpectRefusedAndNothingWritten(std::size_t boxesBefore, int r) {
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back().prompt.rfind("FAULT - ", 0), 0u) << Boxes().back().prompt;
        EXPECT_EQ(Boxes().back().style, 48);
        EXPECT_FLOAT_EQ(Rec(r).BaRemoved, 0);
        EXPECT_FALSE(s.D.ThinRow(r));
        EXPECT_TRUE(s.D.GrowthRow(r));
    }
};

struct Edit {
    const char* name;
    QLineEdit* frmThin::* box;
    const char* typed;
};

class EditAfterThin : public ThinConsistencyTest, public ::testing::WithParamInterface<Edit> {};

}  // namespace

// An edit of the stand after the thinning once it is computed: nothing can
// be accepted until Thin has computed what the boxes hold. The removal boxes
// still hold 10.00 m2/ha and 346 stems, and the removal wins, so the next
// Thin computes the same 45.68 m2/ha and 944 stems, and the record, the row
// and the Grow-from boxes take them alike.
TEST_P(EditAfterThin, ReturnsToTheInputState) {
    const Edit& e = GetParam();
    frmThin& t = ThinnedAt30();
    Type(t.*e.box, e.typed);
    EXPECT_TRUE(t.cmdThin->isEnabled());
    EXPECT_FALSE(t.cmdAccept->isEnabled());
    EXPECT_FALSE(t.cmdLoop->isEnabled());
    EXPECT_TRUE(t.cmdAssort[0]->isEnabled());
    EXPECT_FALSE(t.cmdAssort[1]->isEnabled());
    EXPECT_FALSE(t.cmdAssort[2]->isEnabled());
    Press(t.cmdAccept);
    EXPECT_EQ(Cell(3, 7), "");
    EXPECT_FLOAT_EQ(Rec(3).BaRemoved, 0);

    Press(t.cmdThin);
    EXPECT_EQ(Shown(), "10.00|346|92.87|19.1|0.268|45.68|944|446.17|24.8|0.472|");
    Press(t.cmdAccept);
    EXPECT_NEAR(Rec(3).BasalArea, 45.68, 0.005);
    EXPECT_EQ(Cell(3, 17), "944");
    EXPECT_EQ(Cell(3, 19), "45.7");
    EXPECT_EQ(Text(f->txtFromN), "944");
    EXPECT_EQ(Text(f->txtFromB), "45.7");

    // The next Grow goes on from the thinned stand, and the stand grows.
    Boxes().clear();
    Type(f->txtToA, "35");
    PressGrow();
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0].prompt;
    ASSERT_EQ(LastRow(), 4);
    EXPECT_EQ(Cell(4, 0), "35");
    EXPECT_GT(rt::Val(Cell(4, 24)), 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, EditAfterThin,
                         ::testing::Values(Edit{"PostThinningBasalArea", &frmThin::txtPostB, "25"},
                                           Edit{"PostThinningStocking", &frmThin::txtPostN, "800"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Final Harvest while a computed thinning is open: the clearfell row stays
// the clearfell's, and the stand does not grow on after it. Its year's
// revenue is the record's 539.0449 m3/ha at the long-term average price of
// its 0.418 m3 tree (class ".275 to .424:", 19.9): 10727.
TEST_F(ThinConsistencyTest, FinalHarvestUnderAnOpenThinningThenAcceptAndGrow) {
    QPointer<frmThin> w(&ThinnedAt30());
    Boxes().clear();
    ts.msgs->answers = {vbYes};
    QTest::mouseClick(f->cmdFinalCut, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Boxes().size(), 1u);   // the offer of the net present value
    const Cells harvested = Row(3);
    EXPECT_EQ(Cell(3, 7), "\t");
    for (int c = 17; c <= 22; ++c) EXPECT_EQ(Cell(3, c), "0") << c;
    ASSERT_EQ(s.D.TimberRev.UBound(), 10);
    EXPECT_NEAR(s.D.TimberRev(10), 10727.0, 0.05);

    // A thinning window still there after the harvest refuses to write.
    if (w) {
        Press(w->cmdAccept);
        ExpectRefusedAndNothingWritten(1, 3);
        Boxes().pop_back();
    }
    EXPECT_EQ(Row(3), harvested);
    EXPECT_NEAR(s.D.TimberRev(10), 10727.0, 0.05);
    EXPECT_TRUE(s.D.GetFirstThin());
    EXPECT_TRUE(f->cmdNPV->isEnabled());
    EXPECT_FALSE(f->cmdGrow->isEnabled());
    PressGrow();
    EXPECT_EQ(LastRow(), 3);
    EXPECT_EQ(Boxes().size(), 1u);
}

// A row deleted above the open thinning: the thinned row has moved up and
// is no longer the row loaded.
TEST_F(ThinConsistencyTest, DeletionUnderAnOpenThinningThenAccept) {
    frmThin& t = ThinnedAt30();
    DeleteRows(1, 1);
    ASSERT_EQ(LastRow(), 2);
    ASSERT_EQ(Cell(2, 0), "30");
    const std::size_t boxes = Boxes().size();
    Press(t.cmdAccept);
    ExpectRefusedAndNothingWritten(boxes, 2);
    for (int c = 7; c <= 23; ++c) EXPECT_EQ(Cell(2, c), "") << c;
    EXPECT_TRUE(s.D.GetFirstThin());
}

// After a thinning at 30, a Grow to 40 and the deletion of rows 1 and 2, the
// row at 40 stands where the thinned row was loaded. Accept, still enabled
// in the hidden window, does not write the thinning of 30 into it.
TEST_F(ThinConsistencyTest, DeletionAndANewGrowBringAnotherRowToTheLoadedPlace) {
    frmThin& t = ThinnedAt30();
    Press(t.cmdAccept);
    Type(f->txtToA, "40");
    PressGrow();
    ASSERT_EQ(LastRow(), 5);
    DeleteRows(1, 2);
    ASSERT_EQ(LastRow(), 3);
    ASSERT_EQ(Cell(3, 0), "40");
    ASSERT_EQ(t.LoadedRow, 3);
    const StandRecord before = Rec(3);
    const std::size_t boxes = Boxes().size();
    ASSERT_TRUE(t.cmdAccept->isEnabled());
    t.cmdAccept->click();
    ExpectRefusedAndNothingWritten(boxes, 3);
    for (int c = 7; c <= 23; ++c) EXPECT_EQ(Cell(3, c), "") << c;
    EXPECT_FLOAT_EQ(Rec(3).BasalArea, before.BasalArea);
    EXPECT_FLOAT_EQ(Rec(3).Stocking, before.Stocking);
}

namespace {

struct Unholdable {
    const char* name;
    QLineEdit* frmThin::* box;
    const char* text;
    bool typed;   // key by key; otherwise pasted
    const char* prompt;
};

class StandsTheTableCannotHold : public ThinConsistencyTest, public ::testing::WithParamInterface<Unholdable> {};

constexpr const char* kStockingRange = "FAULT - Post thinning Stocking not in acceptable range [100, 5000]";

}  // namespace

// Stands the next Grow would refuse are refused at Thin, with the focus on
// the box, and nothing is offered for Accept.
TEST_P(StandsTheTableCannotHold, RefusedByTheThinningChecks) {
    const Unholdable& c = GetParam();
    GrowModel0("30");
    PressThin();
    frmThin& t = Thin();
    t.activateWindow();
    QApplication::setActiveWindow(&t);
    QLineEdit* box = t.*c.box;
    if (c.typed)
        QTest::keyClicks(box, c.text);
    else
        box->setText(c.text);
    Boxes().clear();
    Press(t.cmdThin);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, c.prompt);
    EXPECT_EQ(Boxes()[0].style, 48);
    EXPECT_EQ(Boxes()[0].title, title::Long);
    EXPECT_EQ(t.focusWidget(), box);
    EXPECT_TRUE(t.cmdThin->isEnabled());
    EXPECT_FALSE(t.cmdAccept->isEnabled());
    Press(t.cmdAccept);
    EXPECT_EQ(Cell(3, 7), "");
    EXPECT_TRUE(s.D.GetFirstThin());
}

INSTANTIATE_TEST_SUITE_P(
    Stands, StandsTheTableCannotHold,
    ::testing::Values(
        Unholdable{"StockingTyped", &frmThin::txtPostN, "33000", true, kStockingRange},
        Unholdable{"StockingPasted", &frmThin::txtPostN, "5e4", false, kStockingRange},
        Unholdable{"StockingBeyondEveryRange", &frmThin::txtPostN, "99999999999", true, kStockingRange},
        Unholdable{"StockingNearZero", &frmThin::txtPostN, "1e-30", false, kStockingRange},
        Unholdable{"BasalAreaNearZero", &frmThin::txtPostB, "1e-30", false,
                   "FAULT - Post thinning Basal Area not in acceptable range [10, 100]"},
        Unholdable{"NegativeStemRemoval", &frmThin::txtRemN, "-1e6", false,
                   "FAULT - Proposed thinning leads to a Stocking outside the acceptable range [100, 5000]"},
        // 100 stems left is in range, but the basal area the thinning
        // response leaves with them is not: [55.67968^-0.18 + 1.111386 x
        // (100^-0.1838 - 1290.3164^-0.1838)]^(-1/0.18) = [0.485037 + 1.111386
        // x (0.428943 - 0.268074)]^(-5.5556) = 9.74 m2/ha.
        Unholdable{"StockingLeavingTooLittleBasalArea", &frmThin::txtPostN, "100", true,
                   "FAULT - Proposed thinning leads to a Basal Area outside the acceptable range [10, 100]"}),
    [](const auto& info) { return std::string(info.param.name); });
