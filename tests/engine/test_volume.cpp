// Stand volume, the volume correction factor and the stand geometry formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixtures.h"
#include "engine/Grow.h"

TEST(Volume, WorkedExampleModel4) {
    EngineSession t(4);
    // The volume depends on the site index, so it is set directly here instead of being derived
    // from an age and a height.
    t.D().SiteIndex = 20;
    // 30 * (3.43007 + 5.7782 - 0.769273 - 0.58323 - 0.462670 + 2.037273 - 1.341867)
    EXPECT_NEAR(Grow::GetV7(t.s, 30, 1000, 20), 242.655, 0.0005);
    EXPECT_TRUE(t.msgs->boxes.empty());
    // The correction factor scales the volume.
    t.D().VCF = 0.5f;
    EXPECT_NEAR(Grow::GetV7(t.s, 30, 1000, 20), 121.3275, 0.0005);
}

// GetV7 throws nothing for these inputs: the caller sees only a 0, while the reason goes to one
// message box and one log line. The last two fields of a case are the error number and the
// position written to that log line.
TEST(Volume, FailuresShowTheReasonAndGiveZero) {
    struct Case {
        int model;
        float g, n, h;
        const char* reason;
        int number, line;
    };
    // The last case uses a basal area that still fits a float (the largest is about 3.4e38), so
    // the overflow arises during the calculation and not from the argument.
    const Case cases[] = {
        // A zero stocking divides by zero, also where b2 and b5 are zero.
        {4, 30, 0, 20, "Division by zero", 11, 1},
        {0, 30, 0, 20, "Division by zero", 11, 1},
        {0, 0, 1000, 20, "Division by zero", 11, 1},
        {0, 30, 1000, 0, "Division by zero", 11, 1},
        {0, 30, -5, 20, "Invalid procedure call or argument", 5, 1},
        // A late failure gives 0, not the sum formed so far.
        {4, 3e38f, 1000, 20, "Overflow", 6, 3},
    };
    for (const Case& c : cases) {
        // A new session for each case, because the box count and the whole log text are compared.
        EngineSession t(c.model);
        t.D().SiteIndex = 20;
        SCOPED_TRACE(std::string(c.reason) + " for G " + std::to_string(c.g) + ", N " + std::to_string(c.n));
        EXPECT_EQ(Grow::GetV7(t.s, c.g, c.n, c.h), 0.0f);
        t.ExpectOneBox(std::string("Unable to complete volume calculation. Reason: ") + c.reason + ".", 49,
                       kLongTitle);
        EXPECT_EQ(t.Log(), LogLine(c.number, c.reason, c.line, " in Grow.GetV7()"));
    }
}

TEST(Volume, NotANumberNeverComesBack) {
    EngineSession t(0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Passes 0 to 2 spoil G, N and H in turn, and pass 3 the site index. The site index comes last
    // because the session is shared and would keep the NaN.
    for (int which = 0; which < 4; ++which) {
        float v[3] = {30, 1000, 20};
        if (which < 3) v[which] = nan;
        else t.D().SiteIndex = nan;
        const float vol = Grow::GetV7(t.s, v[0], v[1], v[2]);
        EXPECT_EQ(vol, 0.0f) << which;
    }
}

// A band includes its upper limit: for model 16, 13.5 still takes the first factor and 13.6 the
// second. Models without bands get 1.
TEST(VolumeCorrection, BandsOfModels16And17) {
    struct Case {
        int model;
        float si;
        float vcf;
    };
    const Case cases[] = {
        {16, 0, 0.994367307f},     {16, 13.5f, 0.994367307f}, {16, 13.6f, 0.96947558f},
        {16, 16.5f, 0.96947558f},  {16, 16.6f, 0.952574f},    {16, 19.5f, 0.952574f},
        {16, 22.5f, 0.951985f},    {16, 22.6f, 0.944195f},    {16, 40, 0.944195f},
        {17, 0, 0.95472905f},      {17, 13.5f, 0.95472905f},  {17, 16.5f, 0.95809963f},
        {17, 19.5f, 1.008985622f}, {17, 19.6f, 0.9900969916f}, {17, 35, 0.9900969916f},
        {0, 20, 1},                {15, 20, 1},                {18, 20, 1},
    };
    for (const Case& c : cases) {
        EngineSession t(c.model);
        // No expected factor is 0, so a value left unset by GetVCF would show.
        t.D().VCF = 0;
        t.D().SiteIndex = c.si;
        EXPECT_TRUE(Grow::GetVCF(t.s));
        EXPECT_EQ(t.D().VCF, c.vcf) << "model " << c.model << ", site index " << c.si;
    }
}

TEST(Geometry, MeanDbhAndBasalArea) {
    TestSession t;
    float ba = 30, n = 1000;
    // 200 * sqrt(30 / (1000 * pi)) = 19.544, in cm for m2/ha and stems/ha.
    EXPECT_NEAR(Misc::MeanDBH(t.s, ba, n), 19.544, 0.0005);
    EXPECT_EQ(ba, 30.0f);
    EXPECT_EQ(n, 1000.0f);
    // Replacements are written back into the caller's variables.
    ba = -1;
    n = 0;
    EXPECT_EQ(Misc::MeanDBH(t.s, ba, n), 0.0);
    EXPECT_EQ(ba, 0.0f);
    EXPECT_EQ(n, 1.0f);
    ba = 30;
    n = -7;
    // With N replaced by 1 the result is 200 * sqrt(30 / pi) = 618.0.
    EXPECT_NEAR(Misc::MeanDBH(t.s, ba, n), 618.0, 0.05);
    EXPECT_EQ(n, 1.0f);

    float d = 20;
    n = 1000;
    EXPECT_NEAR(Misc::BasalAreaFromDN(t.s, d, n), 31.4159, 0.00005);
    EXPECT_EQ(d, 20.0f);
    // The two formulas are each other's inverse.
    ba = 27.3f;
    n = 850;
    float dq = static_cast<float>(Misc::MeanDBH(t.s, ba, n));
    EXPECT_NEAR(Misc::BasalAreaFromDN(t.s, dq, n), 27.3, 1e-5);
}

// Unlike GetV7, MeanDBH shows no box and lets the error through, so its callers must handle it.
TEST(Geometry, ErrorsReachTheCaller) {
    TestSession t;
    float ba = std::numeric_limits<float>::quiet_NaN(), n = 1000;
    EXPECT_THROW(Misc::MeanDBH(t.s, ba, n), rt::RuntimeError);
    EXPECT_TRUE(t.msgs->boxes.empty());
}
