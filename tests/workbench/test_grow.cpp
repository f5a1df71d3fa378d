// The Grow road through the real boxes and button: rows, cells, increments,
// yield class, button states, and what a failed step leaves.
#include <QDir>
#include <QPixmap>

#include "MainFixture.h"
#include "workbench/MiscMain.h"

namespace {
// The cells 0 to 6 and 24, 25 of a row, joined by "|".
std::string RowText(const FlexGridData& g, int r) {
    std::string t;
    for (int c : {0, 1, 2, 3, 4, 5, 6, 24, 25}) t += g.TextMatrix(r, c) + "|";
    return t;
}
}  // namespace

TEST_F(MainWindowTest, ThinnedModelFrom20To40By5) {
    Load();
    UseModel(0);
    Stand("20", "1500", "15", "30", "40", "5");
    PressGrow();

    ASSERT_EQ(f->flxMain->Rows(), 6);
    EXPECT_EQ(RowText(*f->flxMain, 0), "Age|Top Ht|N/ha|DBH| BA| V/N| V/ha| CAI| MAI|");
    // Part of the engine's worked projection, in the stand table's formats;
    // CAI and MAI from the whole-number volumes.
    EXPECT_EQ(RowText(*f->flxMain, 1), "20|15.0|1500|16.0|30.0|0.134|202|||");
    EXPECT_EQ(RowText(*f->flxMain, 2), "25|19.0|1399|20.1|44.5|0.264|369|33|15|");
    EXPECT_EQ(RowText(*f->flxMain, 3), "30|22.7|1290|23.4|55.7|0.418|539|34|18|");
    EXPECT_EQ(RowText(*f->flxMain, 4), "35|26.0|1183|26.3|64.2|0.592|700|32|20|");
    EXPECT_EQ(RowText(*f->flxMain, 5), "40|29.1|1082|28.8|70.6|0.784|848|30|21|");
    for (int c = 7; c < 24; ++c) EXPECT_EQ(Cell(3, c), "") << c;

    EXPECT_EQ(Text(f->lblSI), "22.7");
    EXPECT_EQ(Text(f->lblYC), "");   // the MAI is still rising
    EXPECT_EQ(f->lblYC->toolTip().toStdString(), "Insufficient data to calculate accurate Yield Class");

    // A thinned model waits for a thinning.
    EXPECT_TRUE(f->cmdAssort->isEnabled());
    EXPECT_TRUE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdGrow->isEnabled());
    EXPECT_TRUE(f->cmdFinalCut->isEnabled());
    EXPECT_TRUE(f->cmdClear->isEnabled());
    EXPECT_EQ(f->flxMain->Row(), 5);
    EXPECT_EQ(f->flxMain->RowSel(), 5);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(s.D.MsgTitle, "GROW FROM");

    // The structures behind the grid line up with it.
    EXPECT_EQ(s.D.StandTable.UBound(), 5);
    EXPECT_EQ(s.D.LastRow, 5);
    EXPECT_EQ(s.D.GrowthRow.UBound(), 5);
    for (long r = 1; r <= 5; ++r) EXPECT_TRUE(*(s.D.GrowthRow.begin() + r));
    EXPECT_EQ(s.D.YieldTab.UBound(2), 4);
    EXPECT_DOUBLE_EQ(s.D.YieldTab(0, 4), 40);
    EXPECT_NEAR(s.D.YieldTab(4, 4), s.D.YieldTab(1, 4) / 40, 1e-9);
    EXPECT_DOUBLE_EQ(s.D.LastVha, s.D.StandTable(5).Volume);
    // The boxes show the state the projection started from.
    EXPECT_EQ(Text(f->txtFromA), "20");
    EXPECT_EQ(Text(f->txtFromB), "30.00");
    EXPECT_EQ(Text(f->txtFromN), "1500");
    EXPECT_EQ(Text(f->txtFromH), "15.0");
    EXPECT_EQ(Text(f->txtToA), "40");
    EXPECT_EQ(s.D.ToAge, "40");

    // The picture of the window after a projection, into the build folder.
    f->show();
    f->flxMain->Refresh();
    QApplication::processEvents();
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath("main-window.png");
    EXPECT_TRUE(f->grab().save(shot, "PNG"));
}

TEST_F(MainWindowTest, UnthinnedModelContinuesWithoutRepeatingARow) {
    Load();
    UseModel(1);
    Stand("20", "1500", "15", "30", "30", "5");
    PressGrow();
    ASSERT_EQ(f->flxMain->Rows(), 4);
    // The last row is loaded for the next request.
    EXPECT_EQ(Text(f->txtFromA), "30");
    EXPECT_EQ(Text(f->txtFromH), Cell(3, 1));
    EXPECT_EQ(Text(f->txtFromN), Cell(3, 2));
    EXPECT_EQ(Text(f->txtFromB), Cell(3, 4));
    EXPECT_EQ(Text(f->txtToA), "");
    EXPECT_EQ(Text(f->txtFromVAT), "");
    EXPECT_FALSE(f->cmdThin->isEnabled());
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_TRUE(f->cmdAssort->isEnabled());
    EXPECT_TRUE(f->cmdFinalCut->isEnabled());

    Type(f->txtToA, "40");
    PressGrow();
    ASSERT_EQ(f->flxMain->Rows(), 6);
    std::vector<std::string> ages;
    for (int r = 1; r < f->flxMain->Rows(); ++r) ages.push_back(Cell(r, 0));
    EXPECT_EQ(ages, (std::vector<std::string>{"20", "25", "30", "35", "40"}));
    EXPECT_EQ(s.D.StandTable.UBound(), 5);
    // The increments go on across the two requests.
    EXPECT_NE(Cell(4, 24), "");
    EXPECT_NE(Cell(4, 25), "");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainWindowTest, NextStartIsTheAgeOfTheLastRowWritten) {
    Load();
    UseModel(1);
    Stand("20", "1500", "15", "30", "42", "5");
    PressGrow();
    EXPECT_EQ(Cell(f->flxMain->Rows() - 1, 0), "40");
    EXPECT_EQ(Text(f->txtFromA), "40");
    EXPECT_EQ(s.D.ToAge, "42");
}

TEST_F(MainWindowTest, YieldClassOnceTheMaiFalls) {
    Load();
    UseModel(1);
    Stand("20", "1500", "15", "30", "60", "5");
    PressGrow();
    const int16_t m = Misc::GetMaxMAI(s);
    ASSERT_GT(m, 0);
    EXPECT_EQ(Text(f->lblYC), rt::NumText(Misc::EvenYC(m)));
    EXPECT_EQ(f->lblYC->toolTip().toStdString(), "");
}

TEST_F(MainWindowTest, GridWidensForTheScrollBarAtTwentyOneRows) {
    Load();
    UseModel(1);
    Stand("10", "2500", "6", "20", "28", "1");
    PressGrow();
    ASSERT_EQ(f->flxMain->Rows(), 20);
    const double laidOut = f->flxMain->WidthTwips();
    Type(f->txtToA, "29");
    PressGrow();
    ASSERT_EQ(f->flxMain->Rows(), 21);
    EXPECT_NEAR(f->flxMain->WidthTwips(), 14795 + 350, 15);
    EXPECT_NEAR(laidOut, 14795 + 95, 15);
}

TEST_F(MainWindowTest, FractionalStartingAgeMovesToTheNextYear) {
    Load();
    UseModel(1);
    Stand("20", "1500", "15", "30", "30", "5");
    f->txtFromA->setText("20.5");   // pasted: the key filter takes no point here
    PressGrow();
    EXPECT_EQ(Cell(1, 0), "21");
    EXPECT_TRUE(Boxes().empty());
}

// A projection that fails leaves the table and the inputs as they were, and
// the commands that need a projection stay off.
TEST_F(MainWindowTest, FailedProjectionKeepsTableAndInputs) {
    Load();
    UseModel(0);
    s.D.Model.SVec(1) = 1e6f;   // every step back-transforms to a negative state
    Stand("20", "1500", "15", "30", "40", "5");
    PressGrow();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].prompt, "ERROR - Unable to Invert State transform");
    EXPECT_EQ(Boxes()[1].prompt, "Error - unable to complete Projection (state inversion problem).");
    EXPECT_EQ(Boxes()[1].style, 49);
    EXPECT_EQ(Boxes()[1].title, "OSTAN TARVEN MODELS FOR FOREST MANAGMENT");
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_EQ(s.D.StandTable.UBound(), 0);
    EXPECT_FALSE(f->cmdAssort->isEnabled());
    EXPECT_FALSE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_EQ(Text(f->txtFromA), "20");
    EXPECT_EQ(Text(f->txtFromB), "30");
    EXPECT_EQ(Text(f->txtToA), "40");
}

TEST_F(MainWindowTest, FailedMoveToTheNextYearStopsTheRequest) {
    Load();
    UseModel(0);
    s.D.Model.SVec(1) = 1e6f;
    Stand("20", "1500", "15", "30", "40", "5");
    f->txtFromA->setText("20.5");
    PressGrow();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "ERROR - Unable to invert state transform.");
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_EQ(Text(f->txtFromA), "20.5");
    EXPECT_FALSE(f->cmdAssort->isEnabled());
}

TEST_F(MainWindowTest, SiteRateThatCannotBeFormedStopsTheRequest) {
    Load();
    UseModel(0);
    s.D.Model.Lambda1 = 1e30f;   // the decay factor of the first state overflows
    Stand("20", "1500", "15", "30", "40", "5");
    PressGrow();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt.substr(0, 42), "ERROR - Unable to make transition matrix: ");
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_EQ(s.D.StandTable.UBound(), 0);
    EXPECT_FALSE(f->cmdAssort->isEnabled());
    EXPECT_FALSE(f->cmdThin->isEnabled());
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_EQ(Text(f->txtFromA), "20");
}

TEST_F(MainWindowTest, SiteIndexThatCannotBeFormedStopsTheRequest) {
    Load();
    UseModel(0);
    s.D.Model.T0 = 30;   // the height curve gives no site index
    Stand("20", "1500", "15", "30", "40", "5");
    PressGrow();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().prompt, "ERROR - Unable to calculate the Site Index.");
    EXPECT_EQ(Text(f->lblSI), "");
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
}

TEST_F(MainWindowTest, ThinnedModelRefusesChangedInputsAndRestoresTheLastRow) {
    Load();
    UseModel(0);
    Stand("20", "1500", "15", "30", "40", "5");
    PressGrow();
    // Pretend a thinning was accepted on the last row, then change an input
    // while an earlier row is selected.
    f->flxMain->SetTextMatrix(5, 17, "900");
    f->flxMain->SetTextMatrix(5, 18, "30.1");
    f->flxMain->SetTextMatrix(5, 19, "45.00");
    f->cmdGrow->setEnabled(true);
    f->flxMain->SetRow(2);
    Type(f->txtFromN, "1234");
    const auto rowsBefore = f->flxMain->Rows();
    PressGrow();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt,
              "Changes are not allowed in the growing process. \r\n If you wish to have a different projection, "
              "\r\nuse the Clear All button and enter the new informations.");
    EXPECT_EQ(Boxes()[0].style, 64);
    EXPECT_EQ(Text(f->txtFromA), "40");
    EXPECT_EQ(Text(f->txtFromH), "29.1");
    EXPECT_EQ(Text(f->txtFromN), "900");
    EXPECT_EQ(Text(f->txtFromD), "30.1");
    EXPECT_EQ(Text(f->txtFromB), "45.00");
    EXPECT_EQ(f->flxMain->Rows(), rowsBefore);
    EXPECT_FALSE(Misc::GrowFromChanged(s));
}

TEST_F(MainWindowTest, GrowFromChangedOnHeaderOnlyIsFalse) {
    Load();
    Type(f->txtFromA, "33");
    EXPECT_FALSE(Misc::GrowFromChanged(s));
}
