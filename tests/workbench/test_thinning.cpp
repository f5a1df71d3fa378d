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

// The row loaded into the thinning window takes the thinning, whatever row
// of the main window's grid is current when Accept is pressed.
TEST_F(ThinRoadTest, AcceptWritesToTheLoadedRow) {
    GrowModel0("30");
    const StandRecord first = Rec(1);
    PressThin();
    QTest::keyClicks(Thin().txtRemB, "10");
    Press(Thin().cmdThin);
    f->flxMain->SetRow(1);
    Press(Thin().cmdAccept);
    EXPECT_EQ(Cell(3, 7), "\t");
    EXPECT_FLOAT_EQ(Rec(3).BaRemoved, 10);
    EXPECT_TRUE(*(s.D.ThinRow.begin() + 3));
    for (int c = 7; c <= 23; ++c) EXPECT_EQ(Cell(1, c), "") << c;
    EXPECT_FLOAT_EQ(Rec(1).BasalArea, first.BasalArea);
    EXPECT_FLOAT_EQ(Rec(1).BaRemoved, 0);
    EXPECT_TRUE(*(s.D.GrowthRow.begin() + 1));
}

// A table changed under the open window takes no thinning.
TEST_F(ThinRoadTest, AcceptRefusedWhenTheLoadedRowIsNoLongerLast) {
    GrowModel0("30");
    PressThin();
    QTest::keyClicks(Thin().txtRemB, "10");
    Press(Thin().cmdThin);
    f->flxMain->SetRows(3);   // the last row has gone
    Boxes().clear();
    Press(Thin().cmdAccept);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt.rfind("FAULT - ", 0), 0u);
    EXPECT_FLOAT_EQ(Rec(3).BaRemoved, 0);
    EXPECT_FALSE(*(s.D.ThinRow.begin() + 2));
    EXPECT_TRUE(s.D.GetFirstThin());
}

// A frequency left in the hidden loop frame sets no Grow-to age.
TEST_F(ThinRoadTest, FrequencyInTheHiddenFrameCountsForNothing) {
    GrowModel0("30");
    PressThin();
    ASSERT_FALSE(Thin().fraLoop->isEnabled());
    Thin().txtThinFreq->setText("5");
    QTest::keyClicks(Thin().txtRemB, "10");
    Press(Thin().cmdThin);
    Press(Thin().cmdAccept);
    EXPECT_EQ(Text(f->txtToA), "");
}

// 742.5 stems left: the Grow-from box and the row show the same stocking, so
// the next Grow goes on without a refusal.
TEST_F(ThinRoadTest, StockingLeftIsOneTextInTheBoxAndTheRow) {
    GrowModel0("30");
    PressThin();
    Boxes().clear();
    Thin().txtPostB->setText("40");
    Thin().txtPostN->setText("742.5");
    Press(Thin().cmdThin);
    Press(Thin().cmdAccept);
    EXPECT_EQ(Cell(3, 17), "742");
    EXPECT_EQ(Text(f->txtFromN), "742");
    EXPECT_FALSE(Misc::GrowFromChanged(s));
    Type(f->txtToA, "35");
    PressGrow();
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0].prompt;
    EXPECT_EQ(Cell(LastRow(), 0), "35");
}

// The rack thinning of 40 to 30 m2/ha and 1000 to 750 stems keeps the mean
// DBH: cut to 0.1 cm after the thinning, uncut for the removed trees.
TEST_F(ThinRoadTest, RackThinningAcceptedKeepsTheMeanDbh) {
    GrowModel0("30");
    StandRecord& r = s.D.StandTable(3);
    r.BasalArea = 40;
    r.Stocking = 1000;
    r.Volume = 400;
    PressThin();
    QTest::keyClicks(Thin().txtRemB, "10");
    QTest::keyClicks(Thin().txtRemN, "250");
    Press(Thin().cmdThin);
    Press(Thin().cmdAccept);
    const double qmd = 200 * std::sqrt(40 / (1000 * 3.14159265358979));   // 22.5676
    EXPECT_FLOAT_EQ(Rec(3).MeanDbh, 22.5f);
    EXPECT_NEAR(Rec(3).RemovedDbh, qmd, 1e-4);
    EXPECT_FLOAT_EQ(Rec(3).Volume, 300);
    EXPECT_EQ(Cell(3, 9), "22.6");
    EXPECT_EQ(Cell(3, 18), "22.5");
}

// A stand left above the stand before it passes and keeps its signs.
TEST_F(ThinRoadTest, BackwardThinningIsAcceptedWithItsSigns) {
    GrowModel0("30");
    const StandRecord before = Rec(3);
    PressThin();
    Thin().txtPostB->setText(QString::number(double(before.BasalArea) + 5, 'f', 2));
    Thin().txtPostN->setText(QString::number(std::nearbyint(before.Stocking) + 100, 'f', 0));
    Press(Thin().cmdThin);
    ASSERT_TRUE(Thin().cmdAccept->isEnabled());
    Press(Thin().cmdAccept);
    EXPECT_LT(Rec(3).BaRemoved, 0);
    EXPECT_LT(Rec(3).NRemoved, 0);
    EXPECT_GT(Rec(3).VRemoved, 0);
    EXPECT_NEAR(Rec(3).BaRemoved, -5, 0.01);
}

// A thinning that leaves the basal area as it was removes no mean tree.
TEST_F(ThinRoadTest, UnchangedBasalAreaStoresNoRemovedDbh) {
    GrowModel0("30");
    PressThin();
    Thin().txtRemB->setText("0");
    Thin().txtRemN->setText("50");
    Press(Thin().cmdThin);
    Press(Thin().cmdAccept);
    EXPECT_FLOAT_EQ(Rec(3).BaRemoved, 0);
    EXPECT_FLOAT_EQ(Rec(3).RemovedDbh, 0);
}

// Cancel leaves everything as it was; the thinning stays pending.
TEST_F(ThinRoadTest, CancelChangesNothing) {
    GrowModel0("30");
    PressThin();
    QTest::keyClicks(Thin().txtRemB, "10");
    Press(Thin().cmdThin);
    const float postB = s.D.PostB;
    Press(Thin().cmdCancel);
    EXPECT_FALSE(Thin().isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Cell(3, 7), "");
    EXPECT_FLOAT_EQ(s.D.PostB, postB);
    EXPECT_EQ(Text(Thin().txtRemB), "10.00");
    EXPECT_TRUE(s.D.ThinPending);
    EXPECT_FALSE(f->cmdGrow->isEnabled());
}

// A removal of less than half a stem per hectare writes the whole line and
// records that a thinning has been written.
TEST_F(ThinRoadTest, FractionOfAStemWritesTheWholeLine) {
    GrowModel0("30");
    PressThin();
    Thin().txtRemB->setText("0.05");
    Thin().txtRemN->setText("0.4");
    Press(Thin().cmdThin);
    Press(Thin().cmdAccept);
    EXPECT_NEAR(Rec(3).NRemoved, 0.4, 1e-3);
    EXPECT_EQ(Cell(3, 8), "0");
    EXPECT_EQ(Cell(3, 11), rt::Format(Rec(3).VRemoved, "#0.000"));
    EXPECT_EQ(Cell(3, 17), Text(Thin().txtPostN));
    EXPECT_EQ(Cell(3, 23), "\t");
    EXPECT_FALSE(s.D.GetFirstThin());
    EXPECT_EQ(Log().find("WriteThinLine"), std::string::npos);
}
