// The thinning loop: accept, grow and thin again with the same volume
// removal at a fixed frequency up to an age, through the real windows.
#include "ThinFixture.h"

namespace {

class ThinLoopTest : public ThinRoadTest {
protected:
    // The stand grown to `to` (from 15 years when `to` is 20), the thinning
    // window in the loop layout on the last row with a volume removal computed.
    void LoopFrom(const QString& to, const char* removal) {
        if (to == "20") {
            Load();
            UseModel(0);
            Stand("15", "1600", "12", "25", to, "5");
            PressGrow();
        } else {
            GrowModel0(to);
        }
        bool loop = true;
        SetThinLoopMode(s, loop);
        PressThin();
        Boxes().clear();
        QTest::keyClicks(Thin().txtRemV, removal);
        Press(Thin().cmdThin);
        ASSERT_TRUE(Thin().cmdLoop->isEnabled());
    }
    void LoopBoxes(const char* freq, const char* until) {
        Thin().txtThinFreq->setText(freq);
        Thin().txtThinUntil->setText(until);
    }
};

}  // namespace

// Grow-to 20, "Thin Until" 40, every 5 years: five thinnings at 20 to 40,
// each removing the same volume, a projection to 45 and a thinning computed
// there and left for the user.
TEST_F(ThinLoopTest, FivePassesFrom20To40) {
    LoopFrom("20", "40");
    ASSERT_EQ(LastRow(), 2);
    LoopBoxes("5", "40");
    Press(Thin().cmdLoop);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0].prompt;
    EXPECT_FALSE(s.D.InThinLoop);

    ASSERT_EQ(LastRow(), 7);
    EXPECT_FALSE(*(s.D.ThinRow.begin() + 1));
    for (int r = 2; r <= 6; ++r) {
        EXPECT_EQ(Cell(r, 0), std::to_string(10 + 5 * r));
        EXPECT_TRUE(*(s.D.ThinRow.begin() + r)) << r;
        EXPECT_NEAR(Rec(r).VRemoved, 40, 0.01) << r;
        EXPECT_EQ(Cell(r, 12), "40") << r;
        EXPECT_EQ(Cell(r, 7), "\t") << r;
    }
    // The thinning at 45 is computed, not accepted.
    EXPECT_EQ(Cell(7, 0), "45");
    EXPECT_TRUE(*(s.D.GrowthRow.begin() + 7));
    EXPECT_FALSE(*(s.D.ThinRow.begin() + 7));
    EXPECT_EQ(Cell(7, 7), "");
    EXPECT_FALSE(Thin().isVisible());
    EXPECT_FALSE(Thin().cmdThin->isEnabled());
    EXPECT_EQ(Text(Thin().txtRemV), "40.00");
    EXPECT_EQ(Thin().LoadedRow, 7);
    EXPECT_TRUE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdGrow->isEnabled());
    // Each thinning was accepted from the row it was computed on.
    for (int r = 3; r <= 6; ++r) EXPECT_LT(Rec(r).Stocking, Rec(r - 1).Stocking) << r;
    // The total volume after the loop's last accepted thinning is emptied.
    EXPECT_EQ(Cell(7, 22), "");
}

// "Thin Until" 42 makes the same five passes (4.4 rounds to 4); 42.5 typed
// reads as 42.
TEST_F(ThinLoopTest, PassesRoundHalfToEven) {
    LoopFrom("20", "40");
    LoopBoxes("5", "42.5");
    Press(Thin().cmdLoop);
    EXPECT_EQ(Cell(LastRow(), 0), "45");
    EXPECT_FALSE(s.D.InThinLoop);
}

// A loop that would grow past the model's age limit stops at the refused
// Grow, tells the user once and leaves the loop.
TEST_F(ThinLoopTest, StopsAtTheGrowToLimit) {
    LoopFrom("50", "30");
    LoopBoxes("5", "70");
    Press(Thin().cmdLoop);
    EXPECT_FALSE(s.D.InThinLoop);
    // One message: the age and the Grow's own reason.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "The thinning loop stopped at age 60: FAULT - Grow To AGE not in acceptable range [10,60]");
    EXPECT_EQ(Boxes()[0].style, 48);
    EXPECT_EQ(Boxes()[0].title, title::Long);
    // Thinnings at 50, 55 and 60; nothing beyond 60.
    EXPECT_EQ(Cell(LastRow(), 0), "60");
    EXPECT_TRUE(*(s.D.ThinRow.begin() + LastRow()));
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    // The loop is over: the Thin command (a double-click reaches it) speaks
    // to the user again.
    f->cmdThin_Click();
    EXPECT_EQ(Boxes().back().prompt,
              "FAULT - Thinning requires that the selected row be a Growth Projection row.");
}

namespace {

struct FrequencyCase {
    const char* name;
    const char* freq;
    std::vector<std::string> thinned;   // the ages thinned by the loop
    std::string last;                   // the age of the last row
    std::string prompt;                 // the one message, "" for none
};

class FrequencyAndStep : public ThinLoopTest, public ::testing::WithParamInterface<FrequencyCase> {};

}  // namespace

// Each pass grows by whole steps of the Grow step box (5 years here): a
// frequency of 10 thins at 20, 30 and 40 with the growth rows of 25, 35, 45
// and 50 between; one of 7 would leave each Grow short of the next thinning
// age, and is refused before any pass.
TEST_P(FrequencyAndStep, LoopThinsEveryFrequencyYears) {
    const FrequencyCase& c = GetParam();
    LoopFrom("20", "40");
    Thin().activateWindow();
    QApplication::setActiveWindow(&Thin());
    ASSERT_EQ(Text(f->txtByA), "5");
    LoopBoxes(c.freq, "40");
    Press(Thin().cmdLoop);
    if (c.prompt.empty()) {
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0].prompt;
    } else {
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].prompt, c.prompt);
        EXPECT_EQ(Boxes()[0].style, 48);
        EXPECT_EQ(Thin().focusWidget(), Thin().txtThinFreq);
    }
    std::vector<std::string> thinned;
    for (int r = 1; r <= LastRow(); ++r) {
        if (!s.D.ThinRow(r)) continue;
        thinned.push_back(Cell(r, 0));
        EXPECT_EQ(Cell(r, 12), "40") << r;
    }
    EXPECT_EQ(thinned, c.thinned);
    EXPECT_EQ(Cell(LastRow(), 0), c.last);
    EXPECT_EQ(Text(f->txtByA), "5");
    EXPECT_FALSE(s.D.InThinLoop);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, FrequencyAndStep,
    ::testing::Values(FrequencyCase{"TenYears", "10", {"20", "30", "40"}, "50", ""},
                      FrequencyCase{"SevenYears", "7", {}, "20",
                                    "FAULT - A Thinning Frequence of 7 years is not a whole number of Grow BY steps "
                                    "of 5 years."}),
    [](const auto& info) { return std::string(info.param.name); });

// The removal edited between Thin and Loop: the loop waits for the thinning
// to be computed again, and then every pass removes what the boxes show.
TEST_F(ThinLoopTest, EditedRemovalIsComputedBeforeTheLoop) {
    LoopFrom("20", "40");
    Type(Thin().txtRemV, "60");
    EXPECT_FALSE(Thin().cmdLoop->isEnabled());
    EXPECT_TRUE(Thin().cmdThin->isEnabled());
    LoopBoxes("5", "30");
    Press(Thin().cmdLoop);
    EXPECT_EQ(LastRow(), 2);
    EXPECT_FALSE(s.D.ThinRow(2));

    Press(Thin().cmdThin);
    ASSERT_TRUE(Thin().cmdLoop->isEnabled());
    Press(Thin().cmdLoop);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0].prompt;
    ASSERT_EQ(LastRow(), 5);
    for (int r = 2; r <= 4; ++r) {
        EXPECT_TRUE(s.D.ThinRow(r)) << r;
        EXPECT_EQ(Cell(r, 12), "60") << r;
        EXPECT_NEAR(Rec(r).VRemoved, 60, 0.01) << r;
    }
}

TEST_F(ThinLoopTest, ThinUntilBeforeTheGrowToAgeMakesNoPass) {
    LoopFrom("30", "40");
    f->flxMain->SetTextMatrix(3, 22, "keep?");
    LoopBoxes("5", "27");
    Press(Thin().cmdLoop);
    EXPECT_EQ(LastRow(), 3);
    EXPECT_FALSE(*(s.D.ThinRow.begin() + 3));
    EXPECT_EQ(Cell(3, 22), "");
    EXPECT_TRUE(Boxes().empty());
}

namespace {

struct LoopFault {
    const char* name;
    const char* freq;
    const char* until;
    const char* prompt;
    int style;
    bool focusFreq;
};

class LoopFaults : public ThinLoopTest, public ::testing::WithParamInterface<LoopFault> {};

}  // namespace

// Loop boxes that cannot make a loop: one message, the focus on the box,
// nothing accepted and the loop never entered.
TEST_P(LoopFaults, RefusedWithItsMessage) {
    const LoopFault& c = GetParam();
    LoopFrom("30", "40");
    Thin().activateWindow();
    LoopBoxes(c.freq, c.until);
    Press(Thin().cmdLoop);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, c.prompt);
    EXPECT_EQ(Boxes()[0].style, c.style);
    QLineEdit* box = c.focusFreq ? Thin().txtThinFreq : Thin().txtThinUntil;
    EXPECT_TRUE(box->hasFocus() || QApplication::focusWidget() == box || Thin().focusWidget() == box);
    EXPECT_EQ(LastRow(), 3);
    EXPECT_FALSE(*(s.D.ThinRow.begin() + 3));
    EXPECT_FALSE(s.D.InThinLoop);
    EXPECT_EQ(Log().find("frmThin"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LoopFaults,
    ::testing::Values(
        LoopFault{"FrequencyEmpty", "", "40", "Please enter a frequence for the projected thinnings.", 64, true},
        LoopFault{"BothEmpty", "", "", "Please enter a frequence for the projected thinnings.", 64, true},
        LoopFault{"UntilEmpty", "5", "", "Please enter a value for the projected age to grow to.", 64, false},
        LoopFault{"FrequencyNotANumber", "five", "40", "FAULT - Thinning Frequence is not a number of years.", 48,
                  true},
        LoopFault{"FrequencyZero", "0", "40", "FAULT - Thinning Frequence must be greater than zero.", 48, true},
        LoopFault{"FrequencyBelowAHalf", "0.4", "40", "FAULT - Thinning Frequence must be greater than zero.", 48,
                  true},
        LoopFault{"FrequencyNegative", "-5", "40", "FAULT - Thinning Frequence must be greater than zero.", 48,
                  true},
        LoopFault{"UntilNotANumber", "5", "4O", "FAULT - Thin Until is not an age.", 48, false},
        LoopFault{"UntilTooLarge", "5", "99999", "FAULT - Thin Until is not an age.", 48, false}),
    [](const auto& info) { return std::string(info.param.name); });
