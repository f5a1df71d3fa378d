// The thinning response: residual basal area, residual stocking, their
// derivatives and the Newton solution for a residual volume.
#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/Grow.h"

namespace {

// Set 0 with the stand of the worked examples.
struct ThinningStand : EngineSession {
    explicit ThinningStand(int model = 0) : EngineSession(model) { s.D.SiteIndex = 20; }
    float H = 20, N1 = 1000, G1 = 30;
};

}  // namespace

TEST(ThinningResponse, WorkedValuesModel0) {
    ThinningStand t;
    float n2 = 800;
    const double g2 = Grow::BRES(t.s, t.H, t.N1, t.G1, n2);
    EXPECT_NEAR(g2, 26.1365, 0.00005);
    float g2f = static_cast<float>(g2);
    EXPECT_NEAR(Grow::NRES(t.s, t.H, t.N1, t.G1, g2f), 800.0f, 800 * 2e-7);
    float g25 = 25;
    EXPECT_NEAR(Grow::NRES(t.s, t.H, t.N1, t.G1, g25), 745.02, 0.005);
    // No thinning: the stand itself.
    EXPECT_NEAR(Grow::BRES(t.s, t.H, t.N1, t.G1, t.N1), 30.0, 1e-9);
    EXPECT_FLOAT_EQ(Grow::NRES(t.s, t.H, t.N1, t.G1, t.G1), 1000.0f);
    EXPECT_TRUE(t.msgs->boxes.empty());
    // Arguments by reference stay unchanged.
    EXPECT_EQ(t.H, 20.0f);
    EXPECT_EQ(t.N1, 1000.0f);
    EXPECT_EQ(t.G1, 30.0f);
    EXPECT_EQ(n2, 800.0f);
}

TEST(ThinningResponse, DerivativesAgreeWithDifferences) {
    ThinningStand t;
    float g2 = 25, lo = 24.99f, hi = 25.01f;
    const double dn = Grow::PARN2B2(t.s, t.H, t.N1, t.G1, g2);
    const double fd = (Grow::NRES(t.s, t.H, t.N1, t.G1, hi) - Grow::NRES(t.s, t.H, t.N1, t.G1, lo)) /
                      (double(hi) - lo);
    EXPECT_NEAR(dn, fd, std::abs(fd) * 1e-3);
    // PARFB2 is minus the slope of the residual volume along the response.
    float n2 = Grow::NRES(t.s, t.H, t.N1, t.G1, g2);
    float nlo = Grow::NRES(t.s, t.H, t.N1, t.G1, lo), nhi = Grow::NRES(t.s, t.H, t.N1, t.G1, hi);
    const double dv = Grow::PARFB2(t.s, t.H, t.N1, t.G1, n2, g2);
    const double fv = (Grow::GetV7(t.s, hi, nhi, t.H) - Grow::GetV7(t.s, lo, nlo, t.H)) / (double(hi) - lo);
    EXPECT_NEAR(dv, -fv, std::abs(fv) * 5e-3);
    EXPECT_TRUE(t.msgs->boxes.empty());
}

TEST(ThinningResponse, ZeroResponseDividesByZero) {
    // Set 1 has no thinning response; set 11 counts as thinned but has none either.
    for (int model : {1, 11}) {
        SCOPED_TRACE("model " + std::to_string(model));
        {
            ThinningStand t(model);
            float n2 = 800;
            EXPECT_EQ(Grow::BRES(t.s, t.H, t.N1, t.G1, n2), 0.0);
            t.ExpectOneBox("ERROR - in residual Basal Area calculation. Reason: Division by zero.", 48, kLongTitle);
            EXPECT_EQ(t.Log(), LogLine(11, "Division by zero", 1, " in Grow.BRES()"));
        }
        {
            ThinningStand t(model);
            float g2 = 25;
            EXPECT_EQ(Grow::NRES(t.s, t.H, t.N1, t.G1, g2), 0.0f);
            t.ExpectOneBox("ERROR - in residual stocking calculation. Reason: Division by zero.", 48, kLongTitle);
            EXPECT_EQ(t.Log(), LogLine(11, "Division by zero", 1, " in Grow.NRES"));
        }
        {
            ThinningStand t(model);
            float g2 = 25;
            EXPECT_EQ(Grow::PARN2B2(t.s, t.H, t.N1, t.G1, g2), 0.0);
            ASSERT_EQ(t.msgs->boxes.size(), 2u);   // NRES's own box first
            EXPECT_EQ(t.msgs->boxes[0].prompt, "ERROR - in residual stocking calculation. Reason: Division by zero.");
            EXPECT_EQ(t.msgs->boxes[1].prompt,
                      "ERROR - in calculating Residual Stocking partial derivative. Reason: Division by zero.");
            EXPECT_EQ(t.msgs->boxes[1].style, 48);
            EXPECT_EQ(t.msgs->boxes[1].title, kLongTitle);
            EXPECT_EQ(t.Log(), LogLine(11, "Division by zero", 1, " in Grow.NRES") +
                                   LogLine(11, "Division by zero", 1, " in Grow.PARN2B2()"));
        }
    }
}

TEST(ThinningResponse, VolumeDerivativeOfAnEmptyStandFails) {
    ThinningStand t;
    float n2 = 0, g2 = 25;
    EXPECT_EQ(Grow::PARFB2(t.s, t.H, t.N1, t.G1, n2, g2), 0.0);
    ASSERT_FALSE(t.msgs->boxes.empty());
    EXPECT_EQ(t.msgs->boxes.back().prompt,
              "ERROR - in calculating Volume Equation partial derivative. Reason: Invalid procedure call or "
              "argument.");
    EXPECT_EQ(t.msgs->boxes.back().style, 48);
    EXPECT_EQ(t.msgs->boxes.back().title, kLongTitle);
    EXPECT_NE(t.Log().find(" in Grow.PARFB2() "), std::string::npos);
}

TEST(Newton, WorkedExampleModel0) {
    ThinningStand t;
    const float v0 = Grow::GetV7(t.s, 30, 1000, 20);
    EXPECT_NEAR(v0, 256.02, 0.005);
    float vt = 204.82f, n2 = -1, g2 = -1;
    // The start value scales the basal area by the volume kept; the first
    // iteration's stocking belongs to it.
    float start = static_cast<float>(double(t.G1) * vt / v0);
    EXPECT_NEAR(start, 24.00, 0.005);
    EXPECT_NEAR(Grow::NRES(t.s, t.H, t.N1, t.G1, start), 698.1, 0.05);
    Grow::NEWTON(t.s, t.N1, t.G1, t.H, vt, n2, g2);
    EXPECT_NEAR(g2, 23.784, 0.0005);
    // Stopped in the second iteration: N2 is the stocking of the first update.
    EXPECT_NEAR(n2, 688.1, 0.05);
    EXPECT_EQ(vt, 204.82f);
    EXPECT_TRUE(t.msgs->boxes.empty());
    // N2 belongs to the basal area before the last update, so the pair meets
    // the response only to within that last step.
    float g2b = g2;
    EXPECT_NEAR(Grow::NRES(t.s, t.H, t.N1, t.G1, g2b), n2, 1.0);
}

TEST(Newton, StandingVolumeStopsAtOnce) {
    // Every set with a thinning response.
    for (int model : {0, 2, 4, 6, 8, 10, 12, 14, 16, 19, 21}) {
        ThinningStand t(model);
        float vt = Grow::GetV7(t.s, t.G1, t.N1, t.H), n2 = -1, g2 = -1;
        Grow::NEWTON(t.s, t.N1, t.G1, t.H, vt, n2, g2);
        EXPECT_FLOAT_EQ(g2, t.G1) << model;
        EXPECT_FLOAT_EQ(n2, t.N1) << model;
        EXPECT_TRUE(t.msgs->boxes.empty());
    }
}

TEST(Newton, UnreachableTargetExceedsTheIterationLimit) {
    // Model 6 at 20 m: no residual basal area along the response holds 400 m3/ha.
    ThinningStand t(6);
    float vt = 400, n2 = -1, g2 = -1;
    Grow::NEWTON(t.s, t.N1, t.G1, t.H, vt, n2, g2);
    EXPECT_EQ(n2, 0.0f);
    EXPECT_EQ(g2, 0.0f);
    t.ExpectOneBox("ERROR - Exceed iteration limit in Newton's Algorithm.", 48, kShortTitle);
    EXPECT_FALSE(t.dir.Exists("ErrorLog.txt"));
}

TEST(Newton, FailuresEndInItsOwnMessage) {
    {
        // No standing volume to scale the start value by.
        ThinningStand t;
        float vt = 200, n2 = -1, g2 = -1;
        Grow::NEWTON(t.s, t.N1, 0, t.H, vt, n2, g2);
        EXPECT_EQ(n2, 0.0f);
        EXPECT_EQ(g2, 0.0f);
        ASSERT_EQ(t.msgs->boxes.size(), 2u);
        EXPECT_EQ(t.msgs->boxes[0].prompt, "Unable to complete volume calculation. Reason: Division by zero.");
        EXPECT_EQ(t.msgs->boxes[1].prompt, "ERROR - Calculation error in Newton's algorithm. Reason: Division by zero.");
        EXPECT_EQ(t.msgs->boxes[1].style, 48);
        EXPECT_EQ(t.msgs->boxes[1].title, "KELVRINOSTAN TARVEN MODELS FOR FOREST MANAGMENT");
        EXPECT_EQ(t.Log(), LogLine(11, "Division by zero", 1, " in Grow.GetV7()") +
                               LogLine(11, "Division by zero", 1, " in Grow.NEWTON()"));
    }
    {
        // A zero thinning response: the callees' boxes, then a zero derivative.
        ThinningStand t(13);
        float vt = 150, n2 = -1, g2 = -1;
        Grow::NEWTON(t.s, t.N1, t.G1, t.H, vt, n2, g2);
        EXPECT_EQ(n2, 0.0f);
        EXPECT_EQ(g2, 0.0f);
        ASSERT_GE(t.msgs->boxes.size(), 2u);
        EXPECT_EQ(t.msgs->boxes[0].prompt, "ERROR - in residual stocking calculation. Reason: Division by zero.");
        EXPECT_EQ(t.msgs->boxes.back().prompt,
                  "ERROR - Calculation error in Newton's algorithm. Reason: Division by zero.");
    }
    {
        // Removing almost everything: the response has no real solution.
        ThinningStand t;
        float vt = 10, n2 = -1, g2 = -1;
        Grow::NEWTON(t.s, t.N1, t.G1, t.H, vt, n2, g2);
        EXPECT_EQ(n2, 0.0f);
        EXPECT_EQ(g2, 0.0f);
        EXPECT_EQ(t.msgs->boxes.back().prompt,
                  "ERROR - Calculation error in Newton's algorithm. Reason: Division by zero.");
    }
}
