// The thinning window's three Assort buttons after a computed thinning, in the
// single and the loop layout; the stand before the thinning assorted as a crop
// while no thinning is computed; a new row that disables the removal and
// post-thinning assortments; and an Accept after a main-window assortment.
#include <QAction>
#include <QTimer>
#include <functional>

#include "ThinFixture.h"
#include "operations/MiscAssort.h"
#include "operations/frmAssort.h"
#include "operations/frmAssortUser.h"

namespace {

double Num(const QLabel* l) { return rt::Val(l->text().toStdString()); }

class ThinAssortTest : public ThinRoadTest {
protected:
    frmAssort& A() { return AssortWindow(s); }
    // The three class volumes of the fixed-class window add up to the split volume.
    double SplitVolume() { return Num(A().lblVol20) + Num(A().lblVol1420) + Num(A().lblVol714); }
    // Model 0 at 30 (55.68 m2/ha, 1290 stems) with 10 m2/ha removed: the
    // volumes before and after, and removed, worked out in the thinning road
    // test.
    static constexpr double kBefore = 539.04, kAfter = 446.17, kRemoved = 92.87;
    // The fixed-class percents against the model's shares of (g, n) thinned
    // to (g2, n2).
    void ExpectShares(float g, float n, float g2, float n2) {
        rt::Array<float> frac(1, 5);
        float h = s.D.TopH;
        ASSERT_TRUE(Misc::AsmtB(s, g, n, h, g2, n2, frac));
        EXPECT_NEAR(Num(A().lblPct20), 100.0 * frac(1), 0.051);
        EXPECT_NEAR(Num(A().lblPct1420), 100.0 * frac(2), 0.051);
        EXPECT_NEAR(Num(A().lblPct714), 100.0 * frac(3), 0.051);
    }
    // Presses Assort `i` of the thinning window; the fixed-class window
    // opens in its place and goes back to it with OK.
    void AssortAndReturn(int i, const char* description) {
        frmThin& t = Thin();
        Press(t.cmdAssort[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(Reg().IsLoaded<frmAssort>()) << i;
        EXPECT_TRUE(A().isVisible()) << i;
        EXPECT_FALSE(t.isVisible()) << i;
        EXPECT_EQ(A().lblDesc->text().toStdString(), description) << i;
        EXPECT_EQ(A().windowTitle().toStdString(), "Assortment at age " + Cell(f->flxMain->Row(), 0));
        EXPECT_FALSE(s.D.AssortFromMain);
        EXPECT_EQ(s.D.AsmtMode, i);
    }
    // Model 0 grown to 30, Thin on its last row and 10 m2/ha removed.
    frmThin& ComputeThinning() {
        GrowModel0("30");
        PressThin();
        QTest::keyClicks(Thin().txtRemB, "10");
        Press(Thin().cmdThin);
        return Thin();
    }
    void BackToThin() {
        Press(A().cmdOK);
        EXPECT_FALSE(A().isVisible());
        EXPECT_TRUE(Thin().isVisible());
    }
};

}  // namespace

TEST_F(ThinAssortTest, AssortButtonsOfASingleThinning) {
    frmThin& t = ComputeThinning();
    const float B1 = s.D.PreB, N1 = s.D.PreN, B2 = s.D.PostB, N2 = s.D.PostN;
    ASSERT_LT(B2, B1);

    AssortAndReturn(0, "Crop assortment");
    ExpectShares(B1, N1, 0, 0);
    EXPECT_NEAR(SplitVolume(), kBefore, 0.02);
    BackToThin();

    AssortAndReturn(1, "Thinning assortment");
    ExpectShares(B1, N1, B2, N2);
    EXPECT_NEAR(SplitVolume(), kRemoved, 0.02);
    BackToThin();

    AssortAndReturn(2, "Post-thin crop assortment");
    ExpectShares(B2, N2, 0, 0);
    EXPECT_NEAR(SplitVolume(), kAfter, 0.02);
    BackToThin();

    // The computed thinning is as it was.
    EXPECT_EQ(s.D.PreB, B1);
    EXPECT_EQ(s.D.PostB, B2);
    EXPECT_EQ(s.D.PostN, N2);
    EXPECT_TRUE(t.cmdAccept->isEnabled());
    EXPECT_EQ(Boxes().size(), 1u);   // the threshold message only
}

TEST_F(ThinAssortTest, AssortButtonsOfALoopThinning) {
    ComputeThinning();
    Press(Thin().cmdAccept);
    Type(f->txtToA, "40");
    PressGrow();
    // The second Thin offers the loop; the answer is Yes.
    Boxes().clear();
    PressThin();
    frmThin& t = Thin();
    ASSERT_TRUE(t.fraLoop->isVisible());
    ASSERT_NEAR(t.WidthTwips(), 12900, 15);
    QTest::keyClicks(t.txtRemV, "40");
    Press(t.cmdThin);
    ASSERT_TRUE(t.cmdLoop->isEnabled());
    const float B1 = s.D.PreB, N1 = s.D.PreN, B2 = s.D.PostB, N2 = s.D.PostN;
    ASSERT_LT(B2, B1);
    // The crop is the row's own projected volume; the thinning leaves 40 less.
    const double crop = Rec(LastRow()).Volume;

    AssortAndReturn(1, "Thinning assortment");
    // A volume thinning removes what was asked.
    EXPECT_NEAR(SplitVolume(), 40, 0.05);
    ExpectShares(B1, N1, B2, N2);
    BackToThin();
    AssortAndReturn(2, "Post-thin crop assortment");
    EXPECT_NEAR(SplitVolume(), crop - 40, 0.02);
    BackToThin();
    AssortAndReturn(0, "Crop assortment");
    EXPECT_NEAR(SplitVolume(), crop, 0.02);
    BackToThin();
    EXPECT_TRUE(t.cmdLoop->isEnabled());
    EXPECT_TRUE(t.fraLoop->isVisible());
}

TEST_F(ThinAssortTest, StandBeforeTheThinningIsACropUntilAThinningIsComputed) {
    GrowModel0("30");
    PressThin();
    frmThin& t = Thin();
    const float B1 = s.D.PreB, N1 = s.D.PreN;
    // Left from an earlier thinning: a second state larger than this stand.
    s.D.PostB = B1 + 5;
    s.D.PostN = N1 + 100;
    AssortAndReturn(0, "Crop assortment");
    EXPECT_NEAR(SplitVolume(), kBefore, 0.02);
    ExpectShares(B1, N1, 0, 0);
    BackToThin();
    EXPECT_EQ(s.D.PostB, B1 + 5);

    // After Clear the second state equals the first.
    QTest::keyClicks(t.txtRemB, "10");
    Press(t.cmdThin);
    Press(t.cmdClear);
    ASSERT_EQ(s.D.PostB, s.D.PreB);
    A().lblDesc->clear();
    AssortAndReturn(0, "Crop assortment");
    EXPECT_NEAR(SplitVolume(), kBefore, 0.02);
    BackToThin();
    EXPECT_FALSE(t.cmdAssort[1]->isEnabled());
    EXPECT_FALSE(t.cmdAssort[2]->isEnabled());
}

TEST_F(ThinAssortTest, LoadingARowDisablesTheRemovalAndPostThinningAssortments) {
    frmThin& t = ComputeThinning();
    for (QPushButton* b : t.cmdAssort) ASSERT_TRUE(b->isEnabled());
    Press(t.cmdCancel);
    // The row is loaded again: its computed thinning is gone from the window.
    PressThin();
    EXPECT_TRUE(t.cmdAssort[0]->isEnabled());
    EXPECT_FALSE(t.cmdAssort[1]->isEnabled());
    EXPECT_FALSE(t.cmdAssort[2]->isEnabled());
}

TEST_F(ThinAssortTest, ProductModelAssortsInTheModalWindowAndComesBack) {
    Load();
    UseModel(6);
    Stand("20", "1500", "15", "30", "30", "5");
    PressGrow();
    PressThin();
    frmThin& t = Thin();
    QTest::keyClicks(t.txtRemB, "10");
    Press(t.cmdThin);
    // Cleared: the stand before the thinning still gets its products.
    Press(t.cmdClear);
    struct Seen {
        bool thinHidden = false;
        std::string desc, pct0;
    } seen;
    QTimer::singleShot(0, [&] {
        frmAssortUser* u = Reg().IfLoaded<frmAssortUser>();
        if (!u) return;
        seen.thinHidden = !t.isVisible();
        seen.desc = u->lblUA_Desc->text().toStdString();
        seen.pct0 = u->lblVolPerCent[0]->text().toStdString();
        u->close();
    });
    Press(t.cmdAssort[0]);
    EXPECT_TRUE(seen.thinHidden);
    EXPECT_EQ(seen.desc, "Crop assortment");
    EXPECT_NE(seen.pct0, "");
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(s.D.PostB, s.D.PreB);
}

TEST_F(ThinAssortTest, AcceptAfterAMainWindowAssortmentKeepsTheTableAligned) {
    frmThin& t = ComputeThinning();
    // A crop assortment of row 2 from the main window meanwhile.
    f->flxMain->SetRow(2);
    QTest::mouseClick(f->cmdAssort, Qt::LeftButton);
    ASSERT_EQ(s.D.AsmtModes, "0");
    Press(A().cmdOK);
    ASSERT_EQ(f->flxMain->Row(), 3);
    Press(t.cmdAccept);

    // No assortment row: the thinned row stays the last one, and every row
    // keeps its record, flags and yield entry.
    EXPECT_EQ(LastRow(), 3);
    EXPECT_EQ(s.D.StandTable.UBound(), 3);
    EXPECT_EQ(s.D.AsmtRow.UBound(), 3);
    EXPECT_EQ(s.D.GrowthRow.UBound(), 3);
    EXPECT_EQ(s.D.ThinRow.UBound(), 3);
    EXPECT_EQ(s.D.YieldTab.UBound(2), 2);
    for (bool a : s.D.AsmtRow) EXPECT_FALSE(a);
    // Growing on appends the projection rows only.
    Type(f->txtToA, "40");
    PressGrow();
    ASSERT_EQ(LastRow(), 5);
    EXPECT_EQ(Cell(4, 0), "35");
    EXPECT_EQ(s.D.StandTable.UBound(), 5);
    EXPECT_EQ(s.D.YieldTab.UBound(2), 4);
}

// The thinning's assortment on show while a reset empties the table: its OK
// goes back to the main window, never to a thinning window emptied by the
// reset (whose Thin would only fault on a stand of nothing).
TEST_F(ThinAssortTest, AfterAResetTheAssortmentGoesBackToTheMainWindow) {
    struct Case {
        const char* name;
        std::function<void(frmMain&)> reset;
    } cases[] = {
        {"Clear All", [](frmMain& m) { QTest::mouseClick(m.cmdClear, Qt::LeftButton); }},
        {"Reset Grow From", [](frmMain& m) { QTest::mouseClick(m.cmdTest, Qt::LeftButton); }},
        {"Edit > Clear All", [](frmMain& m) { m.mnuEdit[2]->trigger(); }},
        {"another model", [](frmMain& m) { m.MnuModel[2]->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComputeThinning();
        AssortAndReturn(1, "Thinning assortment");
        f->hide();
        c.reset(*f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Boxes().clear();
        Press(A().cmdOK);
        EXPECT_FALSE(A().isVisible());
        EXPECT_TRUE(f->isVisible());
        frmThin* t = Reg().IfLoaded<frmThin>();
        EXPECT_FALSE(t && t->isVisible());
        EXPECT_TRUE(Boxes().empty());
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    }
}
