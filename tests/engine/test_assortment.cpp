// The two assortment share models and the product band limits.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixtures.h"
#include "engine/MiscEngine.h"

namespace {

// A stand with no thinning, as G2 and N2 are zero. The values are members and not literals because
// AsmtB works on the caller's variables and can change them. The share array runs from 1 to 5, the
// range AsmtH needs.
struct AsmtStand : EngineSession {
    explicit AsmtStand(int model) : EngineSession(model) { s.D.SiteIndex = 20; }
    rt::Array<float> frac{1, 5};
    float G1 = 30, N1 = 1000, H = 20, G2 = 0, N2 = 0;
};

// Takes at most five bands. Products beyond those given are emptied and marked unused, so nothing
// from an earlier setup remains.
void UseProducts(Session& s, std::initializer_list<std::pair<float, float>> bands) {
    int k = 1;
    for (auto [lo, hi] : bands) {
        std::string name(1, 'P');   // appended, not "P" + ...: GCC 12 warns on that form
        name += std::to_string(k);
        s.D.UA.Product(k++) = {name, lo, hi, true};
    }
    for (; k <= 5; ++k) s.D.UA.Product(k) = {"", 0, 0, false};
}

}  // namespace

// The expected shares are rounded to four decimals, and those of model 0 add up to 0.9999. The sum
// is therefore checked on the computed shares, with a tighter tolerance.
TEST(LogitShares, WorkedValuesModels0And1) {
    struct Case {
        int model;
        float f1, f2, f3;
    };
    // Model 0 gets the share adjustment, model 1 does not.
    for (const Case c : {Case{0, 0.1896f, 0.5101f, 0.3002f}, Case{1, 0.2983f, 0.4387f, 0.2630f}}) {
        AsmtStand t(c.model);
        ASSERT_TRUE(Misc::AsmtB(t.s, t.G1, t.N1, t.H, t.G2, t.N2, t.frac)) << c.model;
        EXPECT_NEAR(t.frac(1), c.f1, 0.00005) << c.model;
        EXPECT_NEAR(t.frac(2), c.f2, 0.00005) << c.model;
        EXPECT_NEAR(t.frac(3), c.f3, 0.00005) << c.model;
        EXPECT_NEAR(t.frac(1) + t.frac(2) + t.frac(3), 1.0, 1e-6);
        EXPECT_TRUE(t.msgs->boxes.empty());
    }
}

TEST(LogitShares, EverySetWithAThinningGivesShares) {
    for (int model : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 16, 17, 18, 19}) {
        AsmtStand t(model);
        float g2 = 22, n2 = 600;
        ASSERT_TRUE(Misc::AsmtB(t.s, t.G1, t.N1, t.H, g2, n2, t.frac)) << model;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(std::isfinite(t.frac(i))) << model;
            // The small margin lets a share lie a float rounding error below zero.
            EXPECT_GE(t.frac(i), -1e-6f) << model;
        }
        EXPECT_TRUE(t.msgs->boxes.empty()) << model;
    }
}

// N1 is passed by reference, so the caller sees the replacement 1 afterwards and goes on with it.
TEST(LogitShares, ZeroStockingIsReplacedInTheCallersVariable) {
    AsmtStand t(0);
    t.N1 = 0;
    ASSERT_TRUE(Misc::AsmtB(t.s, t.G1, t.N1, t.H, t.G2, t.N2, t.frac));
    EXPECT_EQ(t.N1, 1.0f);
}

// In the second case 30 / 1000 and 15 / 500 are both 0.03 of basal area per stem. The mean DBH is
// the same before and after the thinning, and a difference of zero ends up as a divisor.
TEST(LogitShares, FailuresReportAndGiveFalse) {
    struct Case {
        const char* what;
        float g1, g2, n2;
        int number;
        const char* reason;
    };
    const Case cases[] = {
        {"zero basal area before the thinning", 0, 0, 0, 11, "Division by zero"},
        // A thinning that leaves the mean DBH unchanged: d = 0.
        {"unchanged mean DBH", 30, 15, 500, 11, "Division by zero"},
    };
    for (const Case& c : cases) {
        AsmtStand t(0);
        SCOPED_TRACE(c.what);
        // Marks the shares, so the last check can tell that a failed call left them alone.
        t.frac.Fill(-1);
        float g1 = c.g1, n1 = 1000, h = 20, g2 = c.g2, n2 = c.n2;
        EXPECT_FALSE(Misc::AsmtB(t.s, g1, n1, h, g2, n2, t.frac));
        t.ExpectOneBox("ERROR - Non-recoverable Assortment calculation error.", 48,
                       "kelvrin --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT");
        EXPECT_NE(t.Log().find(std::string("Error # :") + std::to_string(c.number) + "  " + c.reason),
                  std::string::npos);
        EXPECT_NE(t.Log().find(" in Misc.AsmtB() 14/03/2026 09:26:53\r\n"), std::string::npos);
        EXPECT_EQ(t.frac(1), -1.0f);
    }
}

// Limits are widened by half a unit: 7 to 13 becomes 6.5 to 13.499, just short of the next lower
// limit of 13.5. The two unused products get bands 0.001 wide above 29.499, which is why their
// shares come out practically zero.
TEST(TaperShares, WorkedValuesModel6) {
    AsmtStand t(6);
    UseProducts(t.s, {{7, 13}, {14, 19}, {20, 29}});
    rt::Array<float> lo(1, 5);
    Misc::SetAsmtBounds(t.s, lo);
    const float wantLo[] = {6.5f, 13.5f, 19.5f, 29.5f, 29.502f};
    const float wantHi[] = {6.499f, 13.499f, 19.499f, 29.499f, 29.501f, 29.503f};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(lo(k), wantLo[k - 1], 1e-5) << k;
    // The upper limits have an extra element 0, 6.499, just below the first band.
    for (int k = 0; k <= 5; ++k) EXPECT_NEAR(t.D().UA.AsmtHi(k), wantHi[k], 1e-5) << k;

    float g = 30, n = 1000, h = 15;
    ASSERT_TRUE(Misc::AsmtH(t.s, g, n, h, t.frac));
    // Reversed: frac(5) holds product 1 and frac(1) product 5.
    EXPECT_NEAR(t.frac(5), 0.2411, 0.00005);
    EXPECT_NEAR(t.frac(4), 0.5529, 0.00005);
    EXPECT_NEAR(t.frac(3), 0.2058, 0.00005);
    EXPECT_LT(std::fabs(t.frac(2)), 1e-7);
    EXPECT_LT(std::fabs(t.frac(1)), 1e-7);
    EXPECT_TRUE(t.msgs->boxes.empty());
}

// With no product in use the narrow bands start at 6.5 and follow one another in steps of 0.002:
// lo(k) = 6.5 + 0.002 (k - 1), so lo(5) = 6.508, and each upper limit lies 0.001 above its lower
// one.
TEST(TaperShares, BandsWithNoProductInUse) {
    TestSession t;
    rt::Array<float> lo(1, 5);
    Misc::SetAsmtBounds(t.s, lo);
    const auto& hi = t.s.D.UA.AsmtHi;
    EXPECT_EQ(hi(0), 6.499f);
    EXPECT_EQ(lo(1), 6.5f);
    EXPECT_NEAR(hi(1), 6.501, 1e-6);
    EXPECT_NEAR(lo(2), 6.502, 1e-6);
    EXPECT_NEAR(hi(2), 6.503, 1e-6);
    EXPECT_NEAR(lo(5), 6.508, 1e-6);
    EXPECT_NEAR(hi(5), 6.509, 1e-6);
}

// Two different failures end the same way for the caller, with false and a log entry. The error
// number tells them apart: 5 for the arithmetic, 9 for a share array that is too short.
TEST(TaperShares, FailureReportsAndGivesFalse) {
    AsmtStand t(6);
    UseProducts(t.s, {{7, 13}});
    float g = 0, n = 1000, h = 15;   // no basal area: a zero mean DBH to a negative power
    EXPECT_FALSE(Misc::AsmtH(t.s, g, n, h, t.frac));
    t.ExpectOneBox("ERROR - Non-recoverable AsmtH calculation error", 48, "kelvrin --- OSTAN TARVEN MODEL");
    EXPECT_NE(t.Log().find("Error # :5  Invalid procedure call or argument in line 3 in Misc.AsmtH() "),
              std::string::npos);
    // A share array without the elements 1 to 5 is a subscript error, not a stray write.
    AsmtStand u(6);
    rt::Array<float> small(1, 2);
    float g2 = 30;
    EXPECT_FALSE(Misc::AsmtH(u.s, g2, n, h, small));
    EXPECT_NE(u.Log().find("Error # :9  Subscript out of range"), std::string::npos);
}
