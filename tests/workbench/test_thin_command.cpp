// The main window's Thin command: which row may be thinned, the threshold
// message, the loop question and the layouts of the thinning window.
#include "ThinFixture.h"

namespace {

struct Threshold {
    int16_t model;
    const char* height;
    const char* prompt;
};

class Thresholds : public ThinRoadTest, public ::testing::WithParamInterface<Threshold> {};

}  // namespace

// The top height of the row, rounded half to even and held to 10..30 m.
TEST_P(Thresholds, MessageForSpeciesAndTopHeight) {
    const Threshold& c = GetParam();
    Load();
    UseModel(c.model);
    s.D.MsgTitle = title::Long;
    f->flxMain->SetRows(2);
    f->flxMain->SetRow(1);
    f->flxMain->SetTextMatrix(1, 1, c.height);
    f->TrhesholdInfo();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, c.prompt);
    EXPECT_EQ(Boxes()[0].style, 64);
    EXPECT_EQ(Boxes()[0].title, title::Long);
    EXPECT_EQ(f->flxMain->Col(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SpeciesAndHeights, Thresholds,
    ::testing::Values(Threshold{0, "9.6", "The threshold BA for SS - (Thinned)\n\r\n is :  33"},
                      Threshold{0, "12.5", "The threshold BA for SS - (Thinned)\n\r\n is :  34"},
                      Threshold{0, "30.5", "The threshold BA for SS - (Thinned)\n\r\n is :  40"},
                      Threshold{0, "31.2", "The threshold BA for SS - (Thinned)\n\r\n is :  40"},
                      Threshold{2, "21.5", "The threshold BA for NS - (Thinned)\n\r\n is :  40"},
                      Threshold{4, "18.0", "The threshold BA for DF - (Thinned)\n\r\n is :  30"},
                      Threshold{6, "30.0",
                                "The threshold BA for LPC - (Thinned)\n\r\n is not calculated but would be\r\n"
                                "equal or greater then :34"},
                      Threshold{8, "33.0",
                                "The threshold BA for SP - (Thinned)\n\r\n is not calculated but would be\r\n"
                                "equal or greater then :46"}));

TEST_F(ThinRoadTest, ModelWithoutASpeciesIsNamed) {
    Load();
    s.D.Model.ModelName = "XX - (Thinned)";
    s.D.MsgTitle = title::Long;
    f->TrhesholdInfo();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "Species not found! Please select a model in the Model Menu.");
    EXPECT_EQ(Boxes()[0].style, 64);
    EXPECT_EQ(Boxes()[0].title, title::App);   // no title of its own
    // The thinning window's caption, loaded next, still starts with the long title.
    EXPECT_EQ(s.D.MsgTitle, title::Long);
}

// A row above the last: the age refused and the last row selected alone.
TEST_F(ThinRoadTest, OnlyTheLastRowMayBeThinned) {
    GrowModel0("40");
    f->flxMain->SetRow(2);
    PressThin();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "A Sub-Compartment of 40 years of age \r\ncannot be thinned at age 25");
    EXPECT_EQ(Boxes()[0].style, 48);
    EXPECT_EQ(Boxes()[0].title, title::Long);
    EXPECT_EQ(f->flxMain->Row(), 5);
    EXPECT_EQ(f->flxMain->RowSel(), 5);
    EXPECT_TRUE(s.D.ThinPending);
    EXPECT_FALSE(Reg().IsLoaded<frmThin>() && Thin().isVisible());
}

TEST_F(ThinRoadTest, SeveralRowsSelectedIsRefused) {
    GrowModel0("40");
    f->flxMain->SetRow(3);
    f->flxMain->SetRowSel(5);
    PressThin();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "FAULT - Thinning requires selection of a \n\rsingle Growth Projection row.");
    EXPECT_FALSE(s.D.ThinPending);
    EXPECT_EQ(f->flxMain->Row(), 3);
    EXPECT_EQ(f->flxMain->RowSel(), 5);
}

TEST_F(ThinRoadTest, RowThatIsNoGrowthRowIsRefused) {
    GrowModel0("40");
    s.D.GrowthRow(5) = false;
    PressThin();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "FAULT - Thinning requires that the selected row be a Growth Projection row.");
    EXPECT_FALSE(s.D.ThinPending);
}

TEST_F(ThinRoadTest, RowWithARemovalMustGrowFirst) {
    GrowModel0("40");
    s.D.StandTable(5).BaRemoved = 2;
    PressThin();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "Please grow the Sub-Compartment  before thinning again.");
    EXPECT_TRUE(s.D.ThinPending);
}

// The first thinning asks nothing; the next ones offer the loop, and Yes
// lays the window out for it with the input by volume.
TEST_F(ThinRoadTest, LoopOfferedAfterTheFirstThinning) {
    GrowModel0("30");
    PressThin();
    ASSERT_EQ(Boxes().size(), 1u);   // the threshold only
    QTest::keyClicks(Thin().txtRemB, "10");
    Press(Thin().cmdThin);
    Press(Thin().cmdAccept);
    Type(f->txtToA, "35");
    PressGrow();
    ts.msgs->answers = {vbOK, vbYes};
    PressThin();
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[2].prompt,
              "You now have the option of thinning only once\r\nOR \r\nto set a thinning frequency and intensity."
              "\r\n\nDo you wish to set a thinning frequency and intensity ?");
    EXPECT_EQ(Boxes()[2].style, 36);
    EXPECT_EQ(Boxes()[2].title, title::Long);
    frmThin& t = Thin();
    EXPECT_TRUE(t.isVisible());
    EXPECT_NEAR(t.WidthTwips(), 12900, 15);
    EXPECT_TRUE(t.fraLoop->isVisible());
    EXPECT_TRUE(t.chkActivLoop->isChecked());
    EXPECT_TRUE(t.txtThinFreq->isEnabled());
    EXPECT_FALSE(t.txtRemB->isEnabled());
    EXPECT_FALSE(t.txtPostV->isEnabled());
    EXPECT_TRUE(t.txtRemV->isEnabled());
    EXPECT_FALSE(t.cmdAccept->isEnabled());

    // No: the single layout again.
    Press(t.cmdCancel);
    EXPECT_FALSE(t.isVisible());
    ts.msgs->answers = {vbOK, vbNo};
    PressThin();
    EXPECT_NEAR(t.WidthTwips(), 8745, 15);
    EXPECT_FALSE(t.fraLoop->isVisible());
    EXPECT_FALSE(t.chkActivLoop->isChecked());
    EXPECT_TRUE(t.txtRemB->isEnabled());
}

// Inside the loop the row is loaded without a message or a window.
TEST_F(ThinRoadTest, InTheLoopTheRowIsLoadedQuietly) {
    GrowModel0("30");
    s.D.InThinLoop = true;
    PressThin();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(s.D.ThinPending);
    EXPECT_FALSE(Thin().isVisible());
    EXPECT_EQ(Thin().LoadedRow, 3);
    EXPECT_EQ(Text(Thin().lblPreN), Cell(3, 2));
    s.D.InThinLoop = false;
}

// The threshold cell that is no number ends the command through its trap.
TEST_F(ThinRoadTest, AFailureEndsTheCommandWithoutAWindow) {
    GrowModel0("30");
    f->flxMain->SetTextMatrix(3, 1, "x");
    PressThin();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Reg().IsLoaded<frmThin>() && Thin().isVisible());
    EXPECT_NE(Log().find("Error # :13  Type mismatch in line 6 in frmMain.cmdThin_Click()"), std::string::npos);
}
