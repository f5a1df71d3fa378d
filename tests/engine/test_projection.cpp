// Site index, the move to the next whole year and the stand projection.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixtures.h"
#include "engine/Grow.h"

namespace {

// The model 0 stand of the worked examples: G 30, N 1500, H 15.
constexpr float kG = 30, kN = 1500, kH = 15;

float SiteIndexOf(EngineSession& t, float age, float h) {
    EXPECT_TRUE(Grow::GetSI(t.s, age, h));
    return t.D().SiteIndex;
}

void ExpectThinRowMatches(const Declarations& d) {
    EXPECT_EQ(d.ThinRow.UBound(), d.StandTable.UBound());
}

}  // namespace

TEST(SiteIndex, WorkedValuesAndBaseAge) {
    EngineSession t(0);
    EXPECT_NEAR(SiteIndexOf(t, 20, 15), 22.69, 0.005);
    EXPECT_NEAR(SiteIndexOf(t, 20.4f, 15), 22.28, 0.005);
    // At the base age the site index is the height itself.
    for (int model = 0; model <= 21; ++model) {
        EngineSession u(model);
        EXPECT_FLOAT_EQ(SiteIndexOf(u, 30, 17.3f), 17.3f) << model;
    }
    float age = 20, h = 0;
    EXPECT_FALSE(Grow::GetSI(t.s, age, h));
    EXPECT_EQ(t.D().SiteIndex, 0.0f);
    EXPECT_TRUE(t.msgs->boxes.empty());
}

TEST(SiteIndex, FailureReachesTheCallerAndKeepsTheSiteIndex) {
    struct Case {
        float age, h;
        int number;
    };
    // Above the maximum top height (49.35 m) the power base is negative; at
    // T0 (-0.75) the exponent divides by zero.
    for (const Case c : {Case{20, 50, 5}, Case{-0.75f, 15, 11}}) {
        EngineSession t(0);
        t.D().SiteIndex = 17.5f;
        float age = c.age, h = c.h;
        try {
            Grow::GetSI(t.s, age, h);
            ADD_FAILURE() << "no error for age " << c.age << ", height " << c.h;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
        EXPECT_EQ(t.D().SiteIndex, 17.5f);
        EXPECT_EQ(age, c.age);
        EXPECT_EQ(h, c.h);
        EXPECT_TRUE(t.msgs->boxes.empty());
    }
}

TEST(SiteIndex, FloatSiteIndexAtTheMaximumHeight) {
    // Model 6 at age 10 and 25.5 m: the site index rounds to a float at or
    // above the maximum height, so the site rate cannot be formed.
    EngineSession t(6);
    const float si = SiteIndexOf(t, 10, 25.5f);
    EXPECT_GE(si, Grow::HMax(t.s));
    EXPECT_FALSE(Grow::TM(t.s, si));
    t.ExpectOneBox("ERROR - Unable to make transition matrix: Invalid procedure call or argument.", 49, kLongTitle);
    EXPECT_EQ(t.Log(), LogLine(5, "Invalid procedure call or argument", 1, " in Grow.TM()"));

    // The projection of that stand logs the same error and reports it.
    EXPECT_FALSE(Grow::PROJ(t.s, 10, 20, 2000, 25.5f, 30, "5"));
    EXPECT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.Log(), LogLine(5, "Invalid procedure call or argument", 1, " in Grow.TM()") +
                           LogLine(5, "Invalid procedure call or argument", 5, " in Grow.PROJ()"));
    ASSERT_EQ(t.D().StandTable.UBound(), 1);   // the start record only
    EXPECT_EQ(t.D().StandTable(1).Age, 10.0f);
    ExpectThinRowMatches(t.D());
}

TEST(SiteIndex, TransitionMatrixForAValidSite) {
    EngineSession t(0);
    EXPECT_TRUE(Grow::TM(t.s, 22.69f));
    EXPECT_TRUE(t.msgs->boxes.empty());
    EXPECT_FALSE(t.dir.Exists("ErrorLog.txt"));
}

TEST(NextWholeYear, WholeAgeOnlyRoundsTheTargetAge) {
    EngineSession t(0);
    for (auto [to, rounded] : {std::pair{40.5f, 40.0f}, std::pair{41.5f, 42.0f}, std::pair{39.4f, 39.0f}}) {
        float age = 20, g = kG, n = kN, h = kH, toAge = to, si = 22.69f;
        EXPECT_TRUE(Grow::STATEYR(t.s, age, g, n, h, toAge, si));
        EXPECT_EQ(toAge, rounded);
        EXPECT_EQ(age, 20.0f);
        EXPECT_EQ(g, kG);
        EXPECT_EQ(n, kN);
        EXPECT_EQ(h, kH);
    }
    EXPECT_TRUE(t.msgs->boxes.empty());
}

TEST(NextWholeYear, FractionalAgeMovesTheState) {
    EngineSession t(0);
    float age = 20.4f, g = kG, n = kN, h = kH, toAge = 40, si = SiteIndexOf(t, 20.4f, kH);
    EXPECT_NEAR(si, 22.28, 0.005);
    EXPECT_TRUE(Grow::STATEYR(t.s, age, g, n, h, toAge, si));
    EXPECT_EQ(age, 21.0f);
    EXPECT_NEAR(g, 31.92, 0.005);
    EXPECT_NEAR(n, 1489.2, 0.05);
    EXPECT_NEAR(h, 15.48, 0.005);
    EXPECT_TRUE(t.msgs->boxes.empty());

    // Half a year from 20.5: the height stays on the height curve of its site.
    float age2 = 20.5f, g2 = kG, n2 = kN, h2 = kH, to2 = 40, si2 = SiteIndexOf(t, 20.5f, kH);
    EXPECT_TRUE(Grow::STATEYR(t.s, age2, g2, n2, h2, to2, si2));
    EXPECT_EQ(age2, 21.0f);
    EXPECT_GT(h2, kH);
    EXPECT_LT(h2, h);   // moved by 0.5 years, less than the 0.6 years from 20.4
    EXPECT_NEAR(SiteIndexOf(t, 21, h2), si2, 1e-4);
}

TEST(NextWholeYear, AlmostNoStepKeepsTheStateForEveryModel) {
    // The transform and its inverse undo each other: a step of a few
    // millionths of a year gives back the state it was given, to the precision
    // of the 32-bit working states (the offset of model 4's second state
    // cancels most of its digits, hence the wider margin for stocking).
    for (int model = 0; model <= 21; ++model) {
        EngineSession t(model);
        SCOPED_TRACE("model " + std::to_string(model));
        const float age0 = std::nextafter(21.0f, 0.0f);
        float age = age0, g = kG, n = kN, h = kH, toAge = 40, si = SiteIndexOf(t, 20, kH);
        ASSERT_TRUE(Grow::STATEYR(t.s, age, g, n, h, toAge, si));
        EXPECT_EQ(age, 21.0f);
        EXPECT_NEAR(g, kG, kG * 2e-5);
        EXPECT_NEAR(n, kN, kN * 1e-4);
        EXPECT_NEAR(h, kH, kH * 2e-5);
        // The projection's pass over zero years, seen in the top height.
        ASSERT_TRUE(Grow::PROJ(t.s, 20, kG, kN, kH, 20, "0"));
        EXPECT_NEAR(t.D().TopH, kH, kH * 2e-6);
        EXPECT_TRUE(t.msgs->boxes.empty());
    }
}

TEST(NextWholeYear, TrappedErrorLeavesTheStateAndReportsIt) {
    EngineSession t(0);
    // A site index above the maximum height: the site rate cannot be formed.
    float age = 20.4f, g = kG, n = kN, h = kH, toAge = 40.5f, si = 60;
    EXPECT_FALSE(Grow::STATEYR(t.s, age, g, n, h, toAge, si));
    t.ExpectOneBox("ERROR - Unable to convert to nearest year: Invalid procedure call or argument.", 49,
                   kLongTitle);
    EXPECT_EQ(t.Log(), LogLine(5, "Invalid procedure call or argument", 3, " in Grow.STATEYR()"));
    EXPECT_EQ(toAge, 40.0f);   // already rewritten
    EXPECT_EQ(age, 20.4f);
    EXPECT_EQ(g, kG);
    EXPECT_EQ(n, kN);
    EXPECT_EQ(h, kH);
}

TEST(NextWholeYear, StateThatIsNotANumberIsNeverPassedOn) {
    for (float age : {20.0f, 20.4f}) {
        EngineSession t(0);
        float g = std::numeric_limits<float>::quiet_NaN(), n = kN, h = kH, toAge = 40, si = 22;
        EXPECT_FALSE(Grow::STATEYR(t.s, age, g, n, h, toAge, si)) << age;
        t.ExpectOneBox("ERROR - Unable to convert to nearest year: Overflow.", 49, kLongTitle);
        EXPECT_EQ(t.Log(), LogLine(6, "Overflow", 1, " in Grow.STATEYR()"));
        EXPECT_TRUE(std::isnan(g));
        EXPECT_EQ(n, kN);
    }
}

TEST(NextWholeYear, TargetAgeBeyondWholeNumbersIsAnOverflow) {
    EngineSession t(0);
    float age = 20, g = kG, n = kN, h = kH, toAge = 1e9f, si = 22;
    EXPECT_FALSE(Grow::STATEYR(t.s, age, g, n, h, toAge, si));
    t.ExpectOneBox("ERROR - Unable to convert to nearest year: Overflow.", 49, kLongTitle);
    EXPECT_EQ(t.Log(), LogLine(6, "Overflow", 1, " in Grow.STATEYR()"));
}

TEST(Projection, WorkedExampleModel0) {
    EngineSession t(0);
    const float si = SiteIndexOf(t, 20, kH);
    ASSERT_TRUE(Grow::PROJ(t.s, 20, kG, kN, kH, 40, "5"));
    const Declarations& d = t.D();
    struct Rec {
        float age, g, n, h, v;
    };
    const Rec want[] = {{20, 30, 1500, 15, 201.64f},
                        {25, 44.54f, 1399.4f, 19.00f, 369.5f},
                        {30, 55.68f, 1290.3f, 22.69f, 539.0f},
                        {35, 64.18f, 1183.1f, 26.05f, 700.2f},
                        {40, 70.65f, 1082.1f, 29.05f, 848.0f}};
    ASSERT_EQ(d.StandTable.UBound(), 5);
    EXPECT_EQ(d.FirstRow, 1);
    EXPECT_EQ(d.LastRow, 5);
    for (int i = 0; i < 5; ++i) {
        const StandRecord& r = d.StandTable(1 + i);
        SCOPED_TRACE("age " + std::to_string(want[i].age));
        EXPECT_EQ(r.Age, want[i].age);
        EXPECT_NEAR(r.BasalArea, want[i].g, 0.005);
        EXPECT_NEAR(r.Stocking, want[i].n, 0.05);
        EXPECT_NEAR(r.TopHeight, want[i].h, 0.005);
        EXPECT_NEAR(r.Volume, want[i].v, 0.05);
        EXPECT_EQ(r.BaRemoved, 0.0f);
        EXPECT_EQ(r.MeanDbh, 0.0f);
    }
    // The top height at the base age is the site index.
    EXPECT_FLOAT_EQ(d.StandTable(3).TopHeight, si);
    EXPECT_EQ(d.TopH, d.StandTable(5).TopHeight);
    ExpectThinRowMatches(d);
    for (long i = 0; i <= d.ThinRow.UBound(); ++i) EXPECT_FALSE(d.ThinRow(i));
    EXPECT_TRUE(t.msgs->boxes.empty());
    EXPECT_FALSE(t.dir.Exists("ErrorLog.txt"));
}

TEST(Projection, RecordAgesUpToTheLastStepNotBeyondTheTarget) {
    struct Case {
        float from, to;
        const char* by;
        std::vector<float> ages;
    };
    const Case cases[] = {
        {20, 40, "5", {25, 30, 35, 40}},
        {20, 42, "5", {25, 30, 35, 40}},
        {20, 44.6f, "5", {25, 30, 35, 40, 45}},   // the bound is rounded: rnd(19.6) = 20
        {20, 24, "5", {}},
        {20, 23, "1", {21, 22, 23}},
        {20, 40, "7.6", {28, 36}},                 // the step text is rounded to 8
        {20, 40, " 10 ", {30, 40}},
    };
    for (const Case& c : cases) {
        EngineSession t(0);
        SiteIndexOf(t, 20, kH);
        t.D().TopH = -1;
        ASSERT_TRUE(Grow::PROJ(t.s, c.from, kG, kN, kH, c.to, c.by)) << c.to << " by " << c.by;
        const Declarations& d = t.D();
        ASSERT_EQ(d.LastRow - d.FirstRow, static_cast<int>(c.ages.size())) << c.to << " by " << c.by;
        for (size_t i = 0; i < c.ages.size(); ++i) EXPECT_EQ(d.StandTable(d.FirstRow + 1 + i).Age, c.ages[i]);
        if (c.ages.empty()) {
            EXPECT_EQ(d.TopH, -1.0f);   // no step was made
        }
        ExpectThinRowMatches(d);
    }
}

TEST(Projection, ZeroStepMakesOnePassAndAppendsNothing) {
    EngineSession t(0);
    SiteIndexOf(t, 20, kH);
    t.D().TopH = -1;
    ASSERT_TRUE(Grow::PROJ(t.s, 20, kG, kN, kH, 20, "0"));
    EXPECT_EQ(t.D().StandTable.UBound(), 1);
    EXPECT_EQ(t.D().FirstRow, 1);
    EXPECT_EQ(t.D().LastRow, 1);
    EXPECT_NEAR(t.D().TopH, kH, kH * 1e-6);
    // A zero step with the target beyond the start still ends after one pass.
    ASSERT_TRUE(Grow::PROJ(t.s, 20, kG, kN, kH, 60, "0"));
    EXPECT_EQ(t.D().StandTable.UBound(), 2);
    EXPECT_EQ(t.D().LastRow, 2);
    ExpectThinRowMatches(t.D());
}

TEST(Projection, NegativeStepNeverRunsBackwards) {
    for (const char* by : {"-5", "-1", "-32768"}) {
        EngineSession t(0);
        SiteIndexOf(t, 20, kH);
        t.D().TopH = -1;
        EXPECT_TRUE(Grow::PROJ(t.s, 40, kG, kN, kH, 20, by)) << by;
        EXPECT_EQ(t.D().StandTable.UBound(), 1) << by;
        EXPECT_EQ(t.D().StandTable(1).Age, 40.0f);
        EXPECT_EQ(t.D().LastRow, 1);
        EXPECT_EQ(t.D().TopH, -1.0f);
        ExpectThinRowMatches(t.D());
        EXPECT_TRUE(t.msgs->boxes.empty());
    }
}

TEST(Projection, UnreadableStepTextIsLoggedAndReported) {
    for (const char* by : {"", "abc", "99999"}) {
        EngineSession t(0);
        SiteIndexOf(t, 20, kH);
        EXPECT_FALSE(Grow::PROJ(t.s, 20, kG, kN, kH, 40, by)) << by;
        EXPECT_EQ(t.D().StandTable.UBound(), 0) << by;   // nothing written
        EXPECT_TRUE(t.msgs->boxes.empty());
        const bool overflow = std::string(by) == "99999";
        EXPECT_EQ(t.Log(), overflow ? LogLine(6, "Overflow", 1, " in Grow.PROJ()")
                                    : LogLine(13, "Type mismatch", 1, " in Grow.PROJ()"));
    }
}

TEST(Projection, StateThatIsNotANumberWritesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int which = 0; which < 5; ++which) {
        EngineSession t(0);
        SiteIndexOf(t, 20, kH);
        float v[5] = {20, kG, kN, kH, 40};
        v[which] = which % 2 ? nan : inf;
        EXPECT_FALSE(Grow::PROJ(t.s, v[0], v[1], v[2], v[3], v[4], "5"));
        EXPECT_EQ(t.D().StandTable.UBound(), 0);
        EXPECT_EQ(t.Log(), LogLine(6, "Overflow", 1, " in Grow.PROJ()"));
    }
}

TEST(Projection, CheckFailingMidProjectionKeepsTheRecordsWritten) {
    // A stand of 12 stems/ha with 48 m2/ha under model 5: the third step
    // leaves a back-transformed state that is not positive.
    EngineSession t(5);
    t.D().SiteIndex = 32;
    EXPECT_FALSE(Grow::PROJ(t.s, 20, 48, 12, 20, 68, "16"));
    t.ExpectOneBox("ERROR - Unable to Invert State transform", 49, kShortTitle);
    const Declarations& d = t.D();
    EXPECT_EQ(d.FirstRow, 1);
    EXPECT_EQ(d.LastRow, 3);
    ASSERT_EQ(d.StandTable.UBound(), 3);
    EXPECT_EQ(d.StandTable(2).Age, 36.0f);
    EXPECT_EQ(d.StandTable(3).Age, 52.0f);
    for (long i = 1; i <= 3; ++i) {
        EXPECT_TRUE(std::isfinite(d.StandTable(i).BasalArea));
        EXPECT_GT(d.StandTable(i).Stocking, 0.0f);
    }
    EXPECT_EQ(d.TopH, d.StandTable(3).TopHeight);
    ExpectThinRowMatches(d);
    EXPECT_FALSE(t.dir.Exists("ErrorLog.txt"));
}

TEST(Projection, StartRowOfAnUnthinnedModel) {
    EngineSession t(1);
    SiteIndexOf(t, 20, kH);
    ASSERT_TRUE(Grow::PROJ(t.s, 20, kG, kN, kH, 40, "5"));
    Declarations& d = t.D();
    EXPECT_EQ(d.StandTable.UBound(), 5);
    EXPECT_EQ(d.FirstRow, 1);
    EXPECT_EQ(d.LastRow, d.FirstRow + 4);
    EXPECT_FALSE(d.GrowFlags[0]);
    EXPECT_TRUE(d.GrowFlags[1]);
    // Continuing from the last row: the start record is written over it.
    const StandRecord last = d.StandTable(5);
    ASSERT_TRUE(Grow::PROJ(t.s, last.Age, last.BasalArea, last.Stocking, last.TopHeight, 50, "5"));
    EXPECT_EQ(d.FirstRow, 5);
    EXPECT_EQ(d.LastRow, 7);
    EXPECT_EQ(d.StandTable.UBound(), 7);
    EXPECT_EQ(d.StandTable(5).Age, 40.0f);
    EXPECT_EQ(d.StandTable(6).Age, 45.0f);
    ExpectThinRowMatches(d);
}

TEST(Projection, ThinnedModelReusesARowThatCarriesAThinning) {
    EngineSession t(0);
    SiteIndexOf(t, 20, kH);
    Declarations& d = t.D();
    d.StandTable.ReDim(0, 1);
    d.ThinRow.ReDim(0, 1);
    d.ThinRow(1) = true;
    StandRecord& thin = d.StandTable(1);
    thin = {20, 15, 25, 1000, 150, 17.8f, 5, 500, 51.6f, 11.3f};
    ASSERT_TRUE(Grow::PROJ(t.s, 20, 25, 1000, 15, 30, "5"));
    EXPECT_EQ(d.FirstRow, 1);
    EXPECT_EQ(d.LastRow, 3);
    const StandRecord& r = d.StandTable(1);
    EXPECT_EQ(r.Age, 20.0f);
    EXPECT_EQ(r.BasalArea, 25.0f);
    EXPECT_EQ(r.Stocking, 1000.0f);
    EXPECT_EQ(r.TopHeight, 15.0f);
    EXPECT_FLOAT_EQ(r.Volume, Grow::GetV7(t.s, 25, 1000, 15));
    EXPECT_EQ(r.MeanDbh, 17.8f);
    EXPECT_EQ(r.BaRemoved, 5.0f);
    EXPECT_EQ(r.NRemoved, 500.0f);
    EXPECT_EQ(r.VRemoved, 51.6f);
    EXPECT_EQ(r.RemovedDbh, 11.3f);
    EXPECT_TRUE(d.ThinRow(1));   // still marks the thinning
    EXPECT_FALSE(d.ThinRow(2));
    // A last row without a thinning gets a new start row.
    ASSERT_TRUE(Grow::PROJ(t.s, 30, d.StandTable(3).BasalArea, d.StandTable(3).Stocking,
                           d.StandTable(3).TopHeight, 35, "5"));
    EXPECT_EQ(d.FirstRow, 4);
    EXPECT_EQ(d.LastRow, 5);
    ExpectThinRowMatches(d);
}

TEST(Projection, FlagArrayShorterThanTheTableIsBroughtInLine) {
    EngineSession t(0);
    SiteIndexOf(t, 20, kH);
    Declarations& d = t.D();
    d.StandTable.ReDim(0, 2);
    d.ThinRow.ReDim(0, 0);
    ASSERT_TRUE(Grow::PROJ(t.s, 20, kG, kN, kH, 25, "5"));
    EXPECT_EQ(d.FirstRow, 3);
    EXPECT_EQ(d.LastRow, 4);
    ExpectThinRowMatches(d);
}

TEST(Projection, EmptyStandTableIsASubscriptError) {
    EngineSession t(0);
    SiteIndexOf(t, 20, kH);
    t.D().StandTable.Erase();
    t.D().ThinRow.Erase();
    EXPECT_FALSE(Grow::PROJ(t.s, 20, kG, kN, kH, 40, "5"));
    EXPECT_EQ(t.Log(), LogLine(9, "Subscript out of range", 2, " in Grow.PROJ()"));
    EXPECT_TRUE(t.D().StandTable.Empty());
}
