// The thinning road through the real windows: Thin on the last row, the
// threshold message, a computed thinning, Accept into the stand table, and
// growing on from the thinned stand.
#include <QDir>

#include "ThinFixture.h"
#include "economics/Prices.h"
#include "workbench/MiscMain.h"

TEST_F(ThinRoadTest, ThinComputeAcceptAndGrowOn) {
    GrowModel0("30");
    ASSERT_EQ(LastRow(), 3);
    const StandRecord before = Rec(3);
    PressThin();

    // The threshold for "SS" at the row's top height, 22.7 m read as 23 m.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "The threshold BA for SS - (Thinned)\n\r\n is :  37");
    EXPECT_EQ(Boxes()[0].style, 64);
    EXPECT_EQ(Boxes()[0].title, title::Long);

    // The window opens in the single layout, its input by basal area and stocking.
    frmThin& t = Thin();
    EXPECT_TRUE(t.isVisible());
    EXPECT_NEAR(t.WidthTwips(), 8745, 15);
    EXPECT_FALSE(t.fraLoop->isVisible());
    EXPECT_TRUE(t.txtRemB->isEnabled());
    EXPECT_TRUE(s.D.ThinPending);
    EXPECT_EQ(t.windowTitle().toStdString(), std::string(title::Long) + "      Thinning at age 30");
    EXPECT_EQ(Text(t.lblPreB), rt::Format(before.BasalArea, "##0.00"));

    // A basal-area removal of 10 m2/ha: the stocking from the thinning
    // response, the volume from the volume equation.
    QTest::keyClicks(t.txtRemB, "10");
    Press(t.cmdThin);
    float H = before.TopHeight, N1 = before.Stocking, G1 = before.BasalArea;
    float G2 = static_cast<float>(double(G1) - 10);
    const float N2 = Grow::NRES(s, H, N1, G1, G2);
    const float V2 = Grow::GetV7(s, G2, N2, H);
    EXPECT_EQ(Shown(), ThinTexts(G1, N1, before.Volume, G2, N2, V2));
    EXPECT_EQ(Text(t.txtRemB), "10.00");
    EXPECT_FALSE(t.cmdThin->isEnabled());
    EXPECT_TRUE(t.cmdAccept->isEnabled());
    EXPECT_TRUE(t.cmdClear->isEnabled());
    for (QPushButton* b : t.cmdAssort) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(Boxes().size(), 1u);

    // The picture of the window with a computed thinning, into the build folder.
    QApplication::processEvents();
    EXPECT_TRUE(t.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("thinning.png"), "PNG"));

    Type(f->txtSCArea, "2");
    Press(t.cmdAccept);
    // The record: the stand after the thinning and what was removed.
    const StandRecord& r = Rec(3);
    EXPECT_FLOAT_EQ(r.Age, 30);
    EXPECT_FLOAT_EQ(r.BasalArea, G2);
    EXPECT_FLOAT_EQ(r.Stocking, N2);
    EXPECT_FLOAT_EQ(r.Volume, V2);
    EXPECT_FLOAT_EQ(r.BaRemoved, static_cast<float>(double(G1) - G2));
    EXPECT_FLOAT_EQ(r.NRemoved, static_cast<float>(double(N1) - N2));
    EXPECT_FLOAT_EQ(r.VRemoved, static_cast<float>(std::fabs(double(before.Volume) - V2)));
    EXPECT_TRUE(*(s.D.ThinRow.begin() + 3));
    EXPECT_FALSE(*(s.D.GrowthRow.begin() + 3));
    EXPECT_FALSE(s.D.GetFirstThin());

    // The thinning columns of the row.
    EXPECT_EQ(Cell(3, 7), "\t");
    EXPECT_EQ(Cell(3, 8), std::to_string(static_cast<long>(std::nearbyint(r.NRemoved))));
    EXPECT_EQ(Cell(3, 10), "10.0");
    EXPECT_EQ(Cell(3, 12), rt::Format(r.VRemoved, "###0"));
    EXPECT_EQ(Cell(3, 16), "\t");
    EXPECT_EQ(Cell(3, 17), std::to_string(static_cast<long>(std::nearbyint(N2))));
    EXPECT_EQ(Cell(3, 19), rt::Format(G2, "#0.0"));
    EXPECT_EQ(Cell(3, 21), rt::Format(std::nearbyint(V2 * 100) / 100, "#0"));
    EXPECT_EQ(Cell(3, 22), rt::Format(2 * std::nearbyint(V2 * 100) / 100, "#0"));
    EXPECT_EQ(Cell(3, 23), "\t");
    // The removal valued at long-term average prices in its year, 10 years
    // after the table's first age; the removed volume in the yield table.
    ASSERT_EQ(s.D.TimberRev.UBound(), 10);
    const double mv = rt::Val(Cell(3, 11));
    const int c = static_cast<int>(Misc::GetPriceClass(s, mv));
    EXPECT_NEAR(s.D.TimberRev(10), r.VRemoved * std::fabs(s.D.AvNpvPrices(c)), 1e-6);
    EXPECT_DOUBLE_EQ(s.D.YieldTab(2, 2), r.VRemoved);
    // The MAI of the row: its standing volume before the thinning already
    // holds the removal.
    EXPECT_EQ(Cell(3, 25), rt::Format(s.D.YieldTab(1, 2) / 30, "#"));

    // Back in the main window, ready to grow on from the thinned stand.
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(Text(f->txtFromA), "30");
    EXPECT_EQ(Text(f->txtFromH), Cell(3, 1));
    EXPECT_EQ(Text(f->txtFromN), Cell(3, 17));
    EXPECT_EQ(Text(f->txtFromD), Cell(3, 18));
    EXPECT_EQ(Text(f->txtFromB), Cell(3, 19));
    EXPECT_EQ(Text(f->txtFromVAT), Cell(3, 21));
    EXPECT_EQ(Text(f->txtToA), "");
    EXPECT_EQ(s.D.ToAge, "30");
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_FALSE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    EXPECT_EQ(Text(f->lblSI), "22.7");
    // The thinning window keeps the loop layout for the next time.
    EXPECT_NEAR(t.WidthTwips(), 12900, 15);
    EXPECT_FALSE(t.chkActivLoop->isChecked());

    // Growing on continues from the thinned stand without repeating its row.
    Type(f->txtToA, "40");
    PressGrow();
    EXPECT_EQ(Boxes().size(), 1u);
    ASSERT_EQ(LastRow(), 5);
    EXPECT_EQ(Cell(4, 0), "35");
    EXPECT_EQ(Cell(5, 0), "40");
    EXPECT_EQ(Cell(3, 17), std::to_string(static_cast<long>(std::nearbyint(N2))));
    // The projection starts from the stocking shown in the row.
    EXPECT_FLOAT_EQ(Rec(3).Stocking, std::nearbyint(N2));
    EXPECT_LT(Rec(4).Stocking, Rec(3).Stocking);
    EXPECT_TRUE(f->cmdThin->isEnabled());
    EXPECT_TRUE(f->cmdFinalCut->isEnabled());
}
