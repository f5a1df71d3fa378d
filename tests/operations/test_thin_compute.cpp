// The thinning window's Thin button: the four prescriptions, the rack
// thinning, the faults, and the display of both sides of the thinning.
#include <cmath>
#include <limits>

#include "ThinWindowFixture.h"
#include "engine/Grow.h"
#include "support/ThinShown.h"

namespace {

// The stand before the thinning: 40 m2/ha, 1000 stems, 400 m3/ha at 22.7 m,
// site index 22.7, model 0 (a_t 0.18, c_t -0.1838, b_t -0.3267,
// k_t -0.32447127; 22.7^b_t = 0.360567).
constexpr float G1 = 40, N1 = 1000, V1 = 400, H1 = 22.7f;

struct ComputeFixture : ThinFixture {
    ComputeFixture() {
        Grow::GetModel(s, 0, 0);
        s.D.SiteIndex = 22.7f;
        Grow::GetVCF(s);
        Table({Growth(30, H1, G1, N1, V1)}, 1);
        Misc::frmThinLoad(s, grid);
    }
    std::string Shown() { return ThinShown(Thin()); }
};

// What the window shows and keeps for one prescription, worked out by hand
// from the thinning response and the volume equation (one row per method
// with its working):
//
// Method 1, 30 m2/ha and 700 stems left: the volume equation at G 30, N 700,
// H 22.7 sums 3.30847 + 0.32046 x 22.7 - 0.53576 x 22.7/sqrt(700)
// - 21.31789/22.7 + 23.29623 x 22.7/700 + 0.77977 x 100/(30 x 22.7)
// - 3.05454 x 22.7/30 + 0.12462 x 22.7^2/30 = 9.88334, times 30 = 296.50.
// Removed: 10 m2/ha, 300 stems, 103.50 m3/ha; mean DBH of the removed trees
// 200 sqrt(10/(300 pi)) = 20.60, of the stand left 23.36, cut to 20.6 and
// 23.3; mean volumes 103.50/300 = 0.345 and 296.50/700 = 0.424.
//
// Method 2, 30 m2/ha left: N = [1000^c_t + k_t (40^-a_t - 30^-a_t)/0.360567]
// ^(1/c_t) = [0.280931 - 0.32447127 x (0.514789 - 0.542148)/0.360567]
// ^(-1/0.1838) = 0.305552^(-5.44070) = 633.14 stems; its volume 298.18.
//
// Method 3, 700 stems left: G = [40^-a_t - (0.360567/k_t) (700^c_t -
// 1000^c_t)]^(-1/a_t) = [0.514789 + 1.111246 x (0.299965 - 0.280931)]
// ^(-5.5556) = 0.535940^(-5.5556) = 31.98 m2/ha; its volume 316.20.
//
// Method 4, 300 m3/ha left: Newton from G = 40 x 300/389.834 = 30.78 (389.834
// the volume at 40 m2/ha and 1000 stems) stops in its second step at
// 30.20 m2/ha and 639.77 stems; the volume left is the one prescribed.
struct Prescription {
    const char* name;
    std::array<const char*, 6> typed;   // removal B, N, V; post B, N, V
    const char* shown;                  // see ThinShown
    float postB, postN, postV;
};

class Prescriptions : public ComputeFixture, public ::testing::WithParamInterface<Prescription> {};

constexpr const char* kBasalArea30 = "10.00|367|101.82|18.6|0.278|30.00|633|298.18|24.5|0.471|";

}  // namespace

TEST_P(Prescriptions, ComputesAndShowsBothSides) {
    const Prescription& p = GetParam();
    Fill(Thin(), p.typed);
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    EXPECT_EQ(Shown(), p.shown);
    EXPECT_NEAR(s.D.PostB, p.postB, 0.005);
    EXPECT_NEAR(s.D.PostN, p.postN, 0.01);
    EXPECT_NEAR(s.D.PostV, p.postV, 0.01);
    EXPECT_TRUE(t.msgs->boxes.empty());
    // The computed state.
    EXPECT_FALSE(Thin().cmdThin->isEnabled());
    EXPECT_TRUE(Thin().cmdAccept->isEnabled());
    EXPECT_TRUE(Thin().cmdClear->isEnabled());
    EXPECT_FALSE(Thin().cmdLoop->isEnabled());
    for (QPushButton* b : Thin().cmdAssort) EXPECT_TRUE(b->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    FourMethods, Prescriptions,
    ::testing::Values(
        Prescription{"BasalAreaAndStocking", {"10", "300", "", "", "", ""},
                     "10.00|300|103.50|20.6|0.345|30.00|700|296.50|23.3|0.424|", 30, 700, 296.50f},
        Prescription{"BasalAreaAndStockingAfter", {"", "", "", "32.5", "810", ""},
                     "7.50|190|80.93|22.4|0.426|32.50|810|319.07|22.6|0.394|", 32.5f, 810, 319.07f},
        Prescription{"BasalAreaRemoval", {"10", "", "", "", "", ""}, kBasalArea30, 30, 633.14f, 298.18f},
        Prescription{"BasalAreaAfter", {"", "", "", "30", "", ""}, kBasalArea30, 30, 633.14f, 298.18f},
        Prescription{"RemovalWinsOverAfter", {"10", "", "", "35", "", ""}, kBasalArea30, 30, 633.14f, 298.18f},
        Prescription{"VolumeBesideBasalAreaIgnored", {"10", "", "50", "", "", ""}, kBasalArea30, 30, 633.14f,
                     298.18f},
        Prescription{"StockingRemoval", {"", "300", "", "", "", ""},
                     "8.02|300|83.80|18.4|0.279|31.98|700|316.20|24.1|0.452|", 31.982f, 700, 316.20f},
        Prescription{"StockingAfter", {"", "", "", "", "650", ""},
                     "9.49|350|97.21|18.5|0.278|30.51|650|302.79|24.4|0.466|", 30.508f, 650, 302.79f},
        Prescription{"VolumeRemoval", {"", "", "100", "", "", ""},
                     "9.80|360|100.00|18.6|0.278|30.20|640|300.00|24.5|0.469|", 30.200f, 639.77f, 300},
        Prescription{"VolumeAfter", {"", "", "", "", "", "320"},
                     "7.60|286|80.00|18.4|0.280|32.40|714|320.00|24.0|0.448|", 32.399f, 714.43f, 320}),
    [](const auto& info) { return std::string(info.param.name); });

// Basal area and stocking fall by the same quarter: the volume falls by it
// too, and the removal and the stand left show the stand's own mean tree.
TEST_F(ComputeFixture, RackThinningRepeatsThePreThinningTexts) {
    EXPECT_EQ(T(Thin().lblPreD), "22.5");
    EXPECT_EQ(T(Thin().lblPreMV), "0.400");
    Fill(Thin(), {"10", "250", "", "", "", ""});
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    EXPECT_EQ(Shown(), "10.00|250|100.00|22.5|0.400|30.00|750|300.00|22.5|0.400|");
    EXPECT_FLOAT_EQ(s.D.PostV, 300);
}

// 300 stems with 10 m2/ha is no rack thinning: the volume equation decides
// (296.50 m3/ha, worked above), not the quarter of the volume (300).
TEST_F(ComputeFixture, NearlyRackIsSelective) {
    Fill(Thin(), {"10", "300", "", "", "", ""});
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    EXPECT_NEAR(s.D.PostV, 296.50, 0.01);
}

TEST_F(ComputeFixture, NoPrescriptionIsTheFourLineFault) {
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].prompt,
              "FAULT - a thinning may be correctly prescribed by:\n\r\n"
              "1) Specifying Basal area & Stocking reductions; or\n\r"
              "2) Specifying Basal area reduction; or\n\r"
              "3) Specifying Stocking reduction; or\n\r"
              "4) Specifying Stand volume reduction");
    EXPECT_EQ(t.msgs->boxes[0].style, 48);
    EXPECT_EQ(t.msgs->boxes[0].title, title::Short);
    EXPECT_TRUE(Thin().cmdThin->isEnabled());
    EXPECT_FALSE(Thin().cmdAccept->isEnabled());
    EXPECT_EQ(Shown(), "||||||||||");
}

// A volume the Newton solution cannot reach: the engine's message, then the
// fault; nothing is displayed and nothing can be accepted.
TEST_F(ComputeFixture, EngineFailureThenTheNonPositiveFault) {
    Fill(Thin(), {"", "", "399.99", "", "", ""});
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    ASSERT_GE(t.msgs->boxes.size(), 2u);
    EXPECT_EQ(t.msgs->boxes.front().prompt.rfind("ERROR - ", 0), 0u) << t.msgs->boxes.front().prompt;
    EXPECT_EQ(t.msgs->boxes.back().prompt, "FAULT - Negative or zero Basal Area or Stocking predicted");
    EXPECT_EQ(t.msgs->boxes.back().style, 48);
    EXPECT_EQ(Shown(), "||399.99||||||||");
    EXPECT_TRUE(Thin().cmdThin->isEnabled());
    EXPECT_FALSE(Thin().cmdAccept->isEnabled());
}

TEST_F(ComputeFixture, WithTheLoopTickedLoopIsOfferedInsteadOfAccept) {
    bool loop = true;
    SetThinLoopMode(s, loop);
    Fill(Thin(), {"", "", "100", "", "", ""});
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    EXPECT_FALSE(Thin().cmdAccept->isEnabled());
    EXPECT_TRUE(Thin().cmdLoop->isEnabled());
}

// Basal area removed without a stem: the display completes, the removal's
// mean tree volume over one stem as the stand table takes it.
TEST_F(ComputeFixture, NoStemsRemovedShowsTheWholeDisplay) {
    frmThin& w = Thin();
    float g1 = G1, n1 = N1, h = H1, v1 = V1, g2 = 36, n2 = N1, v2 = 360;
    ASSERT_TRUE(w.ShowThin(g1, n1, h, v1, g2, n2, v2));
    EXPECT_EQ(Shown(), "4.00|0|40.00|225.6|40.000|36.00|1000|360.00|21.4|0.360|");
    EXPECT_EQ(t.dir.Read("ErrorLog.txt"), "");
}

// A display that fails offers nothing to accept.
TEST_F(ComputeFixture, AFailedDisplayLeavesTheInputState) {
    frmThin& w = Thin();
    float g1 = 0, n1 = N1, h = H1, v1 = V1, g2 = 30, n2 = 700, v2 = 300;
    EXPECT_FALSE(w.ShowThin(g1, n1, h, v1, g2, n2, v2));
    EXPECT_NE(t.dir.Read("ErrorLog.txt").find("Division by zero in line 1 in frmThin.ShowThin()"), std::string::npos);
}

// 742.5 stems left show as the stand table shows them: half to even.
TEST_F(ComputeFixture, StockingLeftRoundsAsTheStandTable) {
    Fill(Thin(), {"", "", "", "32", "742.5", ""});
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    EXPECT_EQ(T(Thin().txtPostN), "742");
    EXPECT_EQ(T(Thin().txtRemN), "258");
}

// A display that fails part-way puts the boxes back as they were typed and
// tells the user once; nothing can be accepted, and the next Thin starts
// again from what was typed, not from a removal the display left behind.
// No Grow makes such a stand: a volume at the float limit overflows the mean
// volume of a removal of half a stem, after the removal boxes are written.
TEST_F(ComputeFixture, AFailedDisplayPutsTheTypedBoxesBack) {
    Table({Growth(30, H1, G1, N1, -std::numeric_limits<float>::max())}, 1);
    Misc::frmThinLoad(s, grid);
    frmThin& w = Thin();
    Fill(w, {"", "", "", "30", "999.5", ""});
    t.msgs->boxes.clear();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        QTest::mouseClick(w.cmdThin, Qt::LeftButton);
        ASSERT_EQ(t.msgs->boxes.size(), static_cast<std::size_t>(press));
        EXPECT_EQ(t.msgs->boxes.back().prompt, "ERROR - The thinning could not be computed.");
        EXPECT_EQ(t.msgs->boxes.back().style, 48);
        EXPECT_EQ(Shown(), "|||||30|999.5||||");
        EXPECT_TRUE(w.cmdThin->isEnabled());
        EXPECT_FALSE(w.cmdAccept->isEnabled());
        EXPECT_FALSE(w.cmdAssort[1]->isEnabled());
        EXPECT_FALSE(w.cmdAssort[2]->isEnabled());
    }
    const std::string log = Log(), failed = "Overflow in line 4 in frmThin.ShowThin()";
    const std::size_t first = log.find(failed);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(log.find(failed, first + 1), std::string::npos);
}
