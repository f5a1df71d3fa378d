// The thinning window's Thin button: the four prescriptions, the rack
// thinning, the faults, and the display of both sides of the thinning.
#include <cmath>

#include "ThinWindowFixture.h"
#include "engine/Grow.h"
#include "support/ThinShown.h"
#include "support/ThinTexts.h"

namespace {

// The stand before the thinning: 40 m2/ha, 1000 stems, 400 m3/ha at 22.7 m.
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
    // The stand the engine leaves for each prescription.
    void Engine(int method, float value, float& G2, float& N2, float& V2) {
        float h = H1, n1 = N1, g1 = G1;
        switch (method) {
        case 1: break;
        case 2:
            G2 = value;
            N2 = Grow::NRES(s, h, n1, g1, G2);
            break;
        case 3:
            N2 = value;
            G2 = static_cast<float>(Grow::BRES(s, h, n1, g1, N2));
            break;
        case 4:
            V2 = value;
            Grow::NEWTON(s, N1, G1, H1, value, N2, G2);
            return;
        }
        V2 = Grow::GetV7(s, G2, N2, H1);
    }
};

struct Prescription {
    const char* name;
    std::array<const char*, 6> typed;   // removal B, N, V; post B, N, V
    int method;
    float value;   // the post-thinning value the engine starts from (method 1: basal area)
    float stems;   // method 1: the post-thinning stocking
};

class Prescriptions : public ComputeFixture, public ::testing::WithParamInterface<Prescription> {};

}  // namespace

TEST_P(Prescriptions, ComputesAndShowsBothSides) {
    const Prescription& p = GetParam();
    Fill(Thin(), p.typed);
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    float G2 = p.value, N2 = p.stems, V2 = 0;
    Engine(p.method, p.value, G2, N2, V2);
    EXPECT_EQ(Shown(), ThinTexts(G1, N1, V1, G2, N2, V2));
    EXPECT_FLOAT_EQ(s.D.PostB, G2);
    EXPECT_FLOAT_EQ(s.D.PostN, N2);
    EXPECT_FLOAT_EQ(s.D.PostV, V2);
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
    ::testing::Values(Prescription{"BasalAreaAndStocking", {"10", "300", "", "", "", ""}, 1, 30, 700},
                      Prescription{"BasalAreaAndStockingAfter", {"", "", "", "32.5", "810", ""}, 1, 32.5f, 810},
                      Prescription{"BasalAreaRemoval", {"10", "", "", "", "", ""}, 2, 30, 0},
                      Prescription{"BasalAreaAfter", {"", "", "", "30", "", ""}, 2, 30, 0},
                      Prescription{"RemovalWinsOverAfter", {"10", "", "", "35", "", ""}, 2, 30, 0},
                      Prescription{"VolumeBesideBasalAreaIgnored", {"10", "", "50", "", "", ""}, 2, 30, 0},
                      Prescription{"StockingRemoval", {"", "300", "", "", "", ""}, 3, 700, 0},
                      Prescription{"StockingAfter", {"", "", "", "", "650", ""}, 3, 650, 0},
                      Prescription{"VolumeRemoval", {"", "", "100", "", "", ""}, 4, 300, 0},
                      Prescription{"VolumeAfter", {"", "", "", "", "", "320"}, 4, 320, 0}),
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

// 300 stems with 10 m2/ha is no rack thinning: the volume equation decides.
TEST_F(ComputeFixture, NearlyRackIsSelective) {
    Fill(Thin(), {"10", "300", "", "", "", ""});
    QTest::mouseClick(Thin().cmdThin, Qt::LeftButton);
    EXPECT_FLOAT_EQ(s.D.PostV, Grow::GetV7(s, 30, 700, H1));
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
