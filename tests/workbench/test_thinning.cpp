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
    // The row's stand as the projection leaves it: 55.67968 m2/ha,
    // 1290.3164 stems, 539.0449 m3/ha at 22.69124 m (site index 22.69124).
    EXPECT_EQ(Text(t.lblPreB), "55.68");
    EXPECT_EQ(Text(t.lblPreN), "1290");
    EXPECT_EQ(Text(t.lblPreV), "539.04");
    EXPECT_EQ(Text(t.lblPreD), "23.4");    // 200 sqrt(55.68/(1290.32 pi)) = 23.44, cut
    EXPECT_EQ(Text(t.lblPreMV), "0.418");  // 539.04/1290.32

    // A basal-area removal of 10 m2/ha leaves 45.67968 m2/ha. The thinning
    // response gives the stocking left, by hand: 1290.3164^-0.1838 = 0.268074,
    // 55.67968^-0.18 = 0.485037, 45.67968^-0.18 = 0.502632, 22.69124^-0.3267
    // = 0.360613; [0.268074 - 0.32447127 x (0.485037 - 0.502632)/0.360613]
    // ^(-1/0.1838) = 0.283905^(-5.44070) = 944.32 stems, 346.00 removed. The
    // volume equation at 45.67968 m2/ha and 944.32 stems gives 446.17 m3/ha,
    // 92.87 removed; mean DBH removed 200 sqrt(10/(346.00 pi)) = 19.18 and
    // left 24.81; mean volumes 92.87/346.00 = 0.268 and 446.17/944.32 = 0.472.
    QTest::keyClicks(t.txtRemB, "10");
    Press(t.cmdThin);
    EXPECT_EQ(Shown(), "10.00|346|92.87|19.1|0.268|45.68|944|446.17|24.8|0.472|");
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
    EXPECT_NEAR(r.BasalArea, 45.6797, 1e-4);
    EXPECT_NEAR(r.Stocking, 944.318, 1e-3);
    EXPECT_NEAR(r.Volume, 446.171, 1e-3);
    EXPECT_NEAR(r.BaRemoved, 10, 1e-5);
    EXPECT_NEAR(r.NRemoved, 345.999, 1e-3);
    EXPECT_NEAR(r.VRemoved, 92.873, 1e-3);
    EXPECT_FLOAT_EQ(r.MeanDbh, 24.8f);
    EXPECT_NEAR(r.RemovedDbh, 19.1831, 1e-4);
    EXPECT_TRUE(*(s.D.ThinRow.begin() + 3));
    EXPECT_FALSE(*(s.D.GrowthRow.begin() + 3));
    EXPECT_FALSE(s.D.GetFirstThin());

    // The thinning columns of the row, 2 ha. The removed tree's 0.268 m3 is
    // in the class ".225 to .274:", current price 18.1, long-term average
    // 16.75: 93 x 18.1 = 1683 per hectare, 2 x 92.873 = 186 m3 and
    // 2 x 92.873 x 18.1 = 3362 on the area; 2 x 446.17 = 892 m3 left.
    std::vector<std::string> line;
    for (int c = 7; c <= 23; ++c) line.push_back(Cell(3, c));
    EXPECT_EQ(line, (std::vector<std::string>{"\t", "346", "19.2", "10.0", "0.268", "93", "1683", "186", "3362",
                                               "\t", "944", "24.8", "45.7", "0.472", "446", "892", "\t"}));
    // The removal valued at long-term average prices in its year, 10 years
    // after the table's first age: 92.873 x 16.75; the removed volume in the
    // yield table.
    ASSERT_EQ(s.D.TimberRev.UBound(), 10);
    EXPECT_NEAR(s.D.TimberRev(10), 1555.63, 0.005);
    EXPECT_NEAR(s.D.YieldTab(2, 2), 92.873, 1e-3);
    // The MAI of the row: its standing volume before the thinning already
    // holds the removal, 539.04/30 = 18.
    EXPECT_EQ(Cell(3, 25), "18");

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
    EXPECT_EQ(Cell(3, 17), "944");
    // The projection starts from the stocking shown in the row.
    EXPECT_FLOAT_EQ(Rec(3).Stocking, 944);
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
    // The row shows the signs too: 1290.32 - 1390 = -99.68 stems, shown -100,
    // and 55.68 - 60.68 = -5.0 m2/ha; the mean DBH of no removed trees is 0.
    EXPECT_EQ(Cell(3, 8), "-100");
    EXPECT_EQ(Cell(3, 9), "0.0");
    EXPECT_EQ(Cell(3, 10), "-5.0");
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

// The thinning road by the keyboard: Return in the removal box presses the
// window's default button Thin, which gives Accept the focus; Enter on the
// focused Accept accepts.
TEST_F(ThinRoadTest, ReturnComputesAndEnterOnTheFocusedAcceptAccepts) {
    GrowModel0("30");
    PressThin();
    frmThin& t = Thin();
    t.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    ASSERT_EQ(Text(t.lblPreB), "55.68");
    t.txtRemB->setFocus();
    QTest::keyClicks(t.txtRemB, "10");
    QTest::keyClick(t.txtRemB, Qt::Key_Return);
    EXPECT_EQ(Text(t.txtRemB), "10.00");
    EXPECT_EQ(Text(t.txtPostB), "45.68");
    ASSERT_TRUE(t.cmdAccept->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), t.cmdAccept);

    QTest::keyClick(t.cmdAccept, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(Cell(3, 10), "10.0");
    EXPECT_EQ(Cell(3, 19), "45.7");
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_EQ(Boxes().size(), 1u);  // the threshold message only
}

// Return on a focused button of the main window presses it as a click does;
// a disabled button is never pressed.
TEST_F(ThinRoadTest, ReturnPressesTheFocusedButtonOfTheMainWindow) {
    Load();
    UseModel(0);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Stand("20", "1500", "15", "30", "30", "5");
    f->cmdGrow->setFocus();
    QTest::keyClick(f->cmdGrow, Qt::Key_Return);
    EXPECT_EQ(LastRow(), 3);
    // Grow is disabled for a thinned model now; Thin has the keyboard.
    f->cmdThin->setFocus();
    QTest::keyClick(f->cmdThin, Qt::Key_Return);
    EXPECT_TRUE(Thin().isVisible());
    Press(Thin().cmdCancel);
    Type(f->txtToA, "40");
    QTest::keyClick(f->cmdGrow, Qt::Key_Return);
    EXPECT_EQ(LastRow(), 3);
}
