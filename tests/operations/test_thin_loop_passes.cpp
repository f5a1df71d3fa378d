// The thinning loop against a main window of its own making: how a pass that
// fails ends the loop, and that the loop is left on every way out.
#include "ThinWindowFixture.h"
#include "engine/Grow.h"
#include "operations/ThinMainLink.h"

namespace {

// A main window that grows by 5 years per Grow, each row with 40 m3/ha more.
// Grow `failAt` fails (returns false), Grow `throwAt` raises an overflow and
// Grow `smallAt` leaves a row of 30 m3/ha.
class FakeMain : public QWidget, public Form, public ThinMainLink {
public:
    explicit FakeMain(Session& s) : s_(s) {}
    QWidget* widget() override { return this; }

    FlexGridData& StandGrid() override { return grid; }
    bool SetGrowFromState(float&, float&, float&, float&, float&, float&) override { return true; }
    void WriteThinLine(int16_t& kind) override {
        grid.SetTextMatrix(grid.Row(), 7, "\t");
        (void)kind;
        s_.D.LetFirstThin(false);
    }
    void UpdateMAICell(int16_t&) override {}
    void AppendAsmtRows(std::string&) override {}
    void SetGrowFromAfterThin() override { growTo += 5; }
    void ReadyToGrowOn() override {}
    void ShowGrowFromSiteIndex() override {}
    void ShowMainWindow() override {}
    std::string GrowToText() override { return std::to_string(growTo); }
    void FocusGrowTo() override {}
    bool GrowOn() override {
        ++grows;
        if (grows == throwAt) rt::Raise(rt::ErrOverflow);
        if (grows == failAt) return false;
        Declarations& d = s_.D;
        const long r = grid.Rows();
        grid.SetRows(static_cast<int>(r) + 1);
        grid.SetTextMatrix(static_cast<int>(r), 0, std::to_string(growTo));
        d.StandTable.ReDimPreserve(r);
        d.GrowthRow.ReDimPreserve(r);
        d.ThinRow.ReDimPreserve(r);
        StandRecord rec = d.StandTable(r - 1);
        rec.Age = static_cast<float>(growTo);
        rec.Volume = grows == smallAt ? 30 : rec.Volume + 40;
        rec.BaRemoved = rec.NRemoved = rec.VRemoved = 0;
        d.StandTable(r) = rec;
        d.GrowthRow(r) = true;
        grid.SetRow(static_cast<int>(r));
        return true;
    }
    bool ThinLastRow() override {
        grid.SetRow(grid.Rows() - 1);
        return Misc::frmThinLoad(s_, grid);
    }

    FlexGridData grid{2, 26};
    int growTo = 30;
    int grows = 0;
    int failAt = 0;
    int throwAt = 0;
    int smallAt = 0;

private:
    Session& s_;
};

struct LoopPasses : ThinFixture {
    LoopPasses() {
        Grow::GetModel(s, 0, 0);
        s.D.SiteIndex = 22.7f;
        Grow::GetVCF(s);
        main = &WindowRegistry::Of(s)->Get<FakeMain>();
        Table({Growth(30, 22.7f, 40, 1000, 400)}, 1);
        s.D.GrowthRow.ReDim(0, 1);
        s.D.ThinRow.ReDim(0, 1);
        s.D.GrowthRow(1) = true;
        main->grid.SetTextMatrix(1, 0, "30");
        main->grid.SetRow(1);
        Misc::frmThinLoad(s, main->grid);
        bool loop = true;
        SetThinLoopMode(s, loop);
        Thin().txtRemV->setText("40");
        QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
        Thin().txtThinFreq->setText("5");
        Thin().txtThinUntil->setText("50");   // five passes
    }
    int Accepted() const {
        int n = 0;
        for (long r = 1; r <= s.D.ThinRow.UBound(); ++r) n += s.D.ThinRow(r) ? 1 : 0;
        return n;
    }
    FakeMain* main = nullptr;
};

}  // namespace

TEST_F(LoopPasses, AllPassesRun) {
    QTest::mouseClick(Thin().cmdLoop, Qt::LeftButton);
    EXPECT_EQ(Accepted(), 5);
    EXPECT_EQ(main->grows, 5);
    EXPECT_FALSE(s.D.InThinLoop);
    EXPECT_TRUE(t.msgs->boxes.empty());
}

// A Grow that fails ends the loop there, with one message; the thinning
// computed before it is the last one accepted.
TEST_F(LoopPasses, FailedGrowEndsTheLoop) {
    main->failAt = 2;
    QTest::mouseClick(Thin().cmdLoop, Qt::LeftButton);
    EXPECT_EQ(Accepted(), 2);
    EXPECT_EQ(main->grows, 2);
    EXPECT_FALSE(s.D.InThinLoop);
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].prompt, "The thinning loop stopped at age 35: the stand could not be grown on to age 40.");
}

// A thinning that cannot be computed ends the loop: the next pass never
// accepts the values left by it or by the pass before.
TEST_F(LoopPasses, ThinningThatCannotBeComputedIsNotAccepted) {
    main->smallAt = 2;   // the row grown by the second pass holds less than the removal
    QTest::mouseClick(Thin().cmdLoop, Qt::LeftButton);
    EXPECT_EQ(Accepted(), 2);
    EXPECT_EQ(main->grows, 2);
    EXPECT_FALSE(s.D.InThinLoop);
    EXPECT_FALSE(s.D.ThinRow(3));
    EXPECT_FLOAT_EQ(s.D.StandTable(3).BaRemoved, 0);
    // One message, naming the age and the first reason the pass gave.
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].prompt,
              "The thinning loop stopped at age 40: FAULT - Proposed thinning leads to negative or zero Volume.");
    EXPECT_EQ(t.msgs->boxes[0].style, 48);
}

// A run-time error inside a pass is logged and leaves the loop.
TEST_F(LoopPasses, RunTimeErrorLeavesTheLoop) {
    main->throwAt = 3;
    QTest::mouseClick(Thin().cmdLoop, Qt::LeftButton);
    EXPECT_FALSE(s.D.InThinLoop);
    EXPECT_EQ(Accepted(), 3);
    EXPECT_NE(t.dir.Read("ErrorLog.txt").find("Error # :6  Overflow in line 6 in frmThin.cmdLoop_Click()"),
              std::string::npos);
    // The user is told where the loop stopped, once.
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].prompt, "The thinning loop stopped at age 40: a run-time error, written to the error log.");
}

// Clear returns to the input state; Accept stays for a row that already
// carried a removal.
TEST_F(LoopPasses, ClearDiscardsTheComputedThinning) {
    frmThin& w = Thin();
    QTest::mouseClick(w.cmdClear, Qt::LeftButton);
    EXPECT_TRUE(w.cmdThin->isEnabled());
    EXPECT_FALSE(w.cmdClear->isEnabled());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    EXPECT_FALSE(w.cmdLoop->isEnabled());
    EXPECT_FALSE(w.cmdAssort[1]->isEnabled());
    EXPECT_FALSE(w.cmdAssort[2]->isEnabled());
    EXPECT_EQ(T(w.txtRemV), "");
    EXPECT_EQ(T(w.lblPostMV), "");
    EXPECT_EQ(T(w.txtThinFreq), "");
    EXPECT_FLOAT_EQ(s.D.PostB, s.D.PreB);
    EXPECT_FLOAT_EQ(s.D.PostV, s.D.PreV);
    s.D.ThinExists = true;
    QTest::mouseClick(w.cmdThin, Qt::LeftButton);   // nothing typed: the fault
    w.cmdClear->setEnabled(true);
    QTest::mouseClick(w.cmdClear, Qt::LeftButton);
    EXPECT_TRUE(w.cmdAccept->isEnabled());
}

// "Activate Loop" follows each change of its value once, by click or by code.
TEST_F(LoopPasses, ActivateLoopFollowsEachChange) {
    frmThin& w = Thin();
    ASSERT_TRUE(w.chkActivLoop->isChecked());
    QTest::mouseClick(w.chkActivLoop, Qt::LeftButton, {}, QPoint(4, w.chkActivLoop->height() / 2));
    EXPECT_FALSE(w.chkActivLoop->isChecked());
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    EXPECT_FALSE(w.cmdLoop->isEnabled());
    EXPECT_FALSE(w.txtThinFreq->isEnabled());
    // Setting the value it already has runs nothing.
    w.cmdAccept->setEnabled(false);
    w.chkActivLoop->setChecked(false);
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    w.chkActivLoop->setChecked(true);
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(w.cmdLoop->isEnabled());
    EXPECT_TRUE(w.txtThinUntil->isEnabled());
}
