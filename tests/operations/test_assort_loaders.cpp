// The two assortment loaders: the case table (mode, rack or selective, which
// state is larger), the share-model call each case makes, the volume it
// splits, its description, and the failures.
#include <QLabel>
#include <functional>

#include "AssortFixture.h"
#include "engine/MiscEngine.h"
#include "operations/MiscAssort.h"
#include "operations/frmAssort.h"
#include "operations/frmAssortUser.h"
#include "shared/Runtime.h"

namespace {

double Num(const QLabel* l) { return rt::Val(l->text().toStdString()); }

// One row of the case table. The states are (B1, N1) and (B2, N2); the model
// stand is what the share model must be given; the volume is the split volume
// from V1 = V(B1, N1) and V2 = V(B2, N2).
struct LoaderCase {
    const char* name;
    int16_t mode;
    float B1, N1, B2, N2;
    float g, n, g2, n2;   // the fixed-class model's call
    std::function<double(double V1, double V2)> volume;
    const char* description;
};

// 30 to 24 m2/ha with 1000 to 700 stems is a selective thinning; 1000 to 800
// stems keeps the ratio of basal area to stocking: a rack thinning.
const LoaderCase kCases[] = {
    {"CropOfAGrowthRow", 0, 30, 1000, 0, 0, 30, 1000, 0, 0, [](double v1, double) { return v1; },
     "Crop assortment"},
    {"PreThinLargerFirst", 0, 30, 1000, 24, 700, 30, 1000, 0, 0, [](double v1, double) { return v1; },
     "Crop assortment"},
    {"PreThinSmallerFirst", 0, 24, 700, 30, 1000, 24, 700, 0, 0, [](double v1, double) { return v1; },
     "Post-[Actual]-Thin Crop assortment"},
    {"SelectiveRemovals", 1, 30, 1000, 24, 700, 30, 1000, 24, 700, [](double v1, double v2) { return v1 - v2; },
     "Thinning assortment"},
    {"SelectiveRemovalsSwapped", 1, 24, 700, 30, 1000, 30, 1000, 24, 700,
     [](double v1, double v2) { return v2 - v1; }, "Thinning assortment"},
    {"RackRemovals", 1, 30, 1000, 24, 800, 30, 1000, 0, 0, [](double v1, double) { return v1 * 0.2; },
     "Rack-thin assortment"},
    {"RackRemovalsSwapped", 1, 24, 800, 30, 1000, 30, 1000, 0, 0, [](double, double v2) { return v2 * 0.2; },
     "Rack-thin assortment"},
    {"SelectivePostThin", 2, 30, 1000, 24, 700, 24, 700, 0, 0, [](double, double v2) { return v2; },
     "Post-thin crop assortment"},
    {"SelectivePostThinSwapped", 2, 24, 700, 30, 1000, 30, 1000, 0, 0, [](double, double v2) { return v2; },
     "Pre-[Actual]-Thin Crop assortment"},
    {"RackPostThin", 2, 30, 1000, 24, 800, 30, 1000, 0, 0, [](double v1, double) { return v1 * 0.8; },
     "Post-rack thin crop assortment"},
    {"RackPostThinSwapped", 2, 24, 800, 30, 1000, 30, 1000, 0, 0, [](double, double v2) { return v2 * 0.8; },
     "Post-rack thin crop assortment"},
};

void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

struct LoaderTable : AssortFixture, ::testing::WithParamInterface<LoaderCase> {};

std::string CaseName(const ::testing::TestParamInfo<LoaderCase>& i) { return i.param.name; }

}  // namespace

TEST_P(LoaderTable, FixedClassLoaderAssortsTheCase) {
    const LoaderCase& c = GetParam();
    UseModel(1);
    s.D.AsmtMode = c.mode;
    const float H = 20;
    float B1 = c.B1, N1 = c.N1, h = H, B2 = c.B2, N2 = c.N2;
    ASSERT_TRUE(Misc::frmAssortLoad(s, B1, N1, h, B2, N2));

    // The shares of the model call the case asks for.
    rt::Array<float> frac(1, 5);
    float g = c.g, n = c.n, g2 = c.g2, n2 = c.n2, hh = H;
    ASSERT_TRUE(Misc::AsmtB(s, g, n, hh, g2, n2, frac));
    const double W = c.volume(Grow::GetV7(s, c.B1, c.N1, H), c.B2 > 0 ? Grow::GetV7(s, c.B2, c.N2, H) : 0.0);

    frmAssort& a = AssortWindow(s);
    EXPECT_EQ(T(a.lblDesc), c.description);
    EXPECT_EQ(a.windowTitle().toStdString(), "Assortment at age 35");
    EXPECT_NEAR(Num(a.lblPct20), 100.0 * frac(1), 0.051);
    EXPECT_NEAR(Num(a.lblPct1420), 100.0 * frac(2), 0.051);
    EXPECT_NEAR(Num(a.lblPct714), 100.0 * frac(3), 0.051);
    EXPECT_NEAR(Num(a.lblVol20), W * frac(1), 0.0051);
    EXPECT_NEAR(Num(a.lblVol1420), W * frac(2), 0.0051);
    EXPECT_NEAR(Num(a.lblVol714), W * frac(3), 0.0051);
    EXPECT_GT(W, 0);
    // The loader leaves the states as they were given.
    EXPECT_EQ(B1, c.B1);
    EXPECT_EQ(N1, c.N1);
    EXPECT_EQ(B2, c.B2);
    EXPECT_EQ(N2, c.N2);
    EXPECT_EQ(h, H);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(a.isVisible());   // the commands show it
}

TEST_P(LoaderTable, ProductLoaderSplitsTheCaseWithTheFirstState) {
    const LoaderCase& c = GetParam();
    UseModel(6);
    Products({{"Pulpwood", 7, 13}, {"Bars", 14, 19}, {"Sawlogs", 20, 29}, {"Unused", 0, 0}, {"", 0, 0}});
    s.D.AsmtMode = c.mode;
    const float H = 15;
    float B1 = c.B1, N1 = c.N1, h = H, B2 = c.B2, N2 = c.N2;
    ASSERT_TRUE(Misc::frmAssortLoadMod(s, B1, N1, h, B2, N2));

    rt::Array<float> frac(1, 5);
    float g = c.B1, n = c.N1, hh = H;
    ASSERT_TRUE(Misc::AsmtH(s, g, n, hh, frac));
    const double W = c.volume(Grow::GetV7(s, c.B1, c.N1, H), c.B2 > 0 ? Grow::GetV7(s, c.B2, c.N2, H) : 0.0);

    frmAssortUser& u = AssortUserWindow(s);
    EXPECT_EQ(T(u.lblUA_Desc), c.description);
    EXPECT_EQ(u.windowTitle().toStdString(), "Assortment at age 35");
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        EXPECT_NEAR(Num(u.lblVol_UA[i]), W * frac(6 - k), 0.51) << k;
        EXPECT_NEAR(Num(u.lblVolPerCent[i]), 100.0 * frac(6 - k), 0.51) << k;
    }
    // Products not in use show two empty cells.
    for (std::size_t i : {3u, 4u}) {
        EXPECT_EQ(T(u.lblVol_UA[i]), "");
        EXPECT_EQ(T(u.lblVolPerCent[i]), "");
    }
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderTable, ::testing::ValuesIn(kCases), CaseName);

TEST_F(AssortFixture, CropOfAGrowthRowMatchesTheWorkedShares) {
    // Model 1, 30 m2/ha, 1000 stems, 20 m, site index 20: shares 0.2983,
    // 0.4387 and 0.2630 of the stand volume.
    UseModel(1);
    s.D.AsmtMode = 0;
    float B1 = 30, N1 = 1000, H = 20, B2 = 0, N2 = 0;
    ASSERT_TRUE(Misc::frmAssortLoad(s, B1, N1, H, B2, N2));
    frmAssort& a = AssortWindow(s);
    EXPECT_EQ(T(a.lblPct20), "29.8");
    EXPECT_EQ(T(a.lblPct1420), "43.9");
    EXPECT_EQ(T(a.lblPct714), "26.3");
    const double V = Grow::GetV7(s, 30, 1000, 20);
    EXPECT_NEAR(Num(a.lblVol20), V * 0.2983, 0.05);
    EXPECT_NEAR(Num(a.lblVol1420), V * 0.4387, 0.05);
    EXPECT_NEAR(Num(a.lblVol714), V * 0.2630, 0.05);
}

TEST_F(AssortFixture, ProductCropMatchesTheWorkedShares) {
    // Model 6, 30 m2/ha, 1000 stems, 15 m, products 7-13, 14-19 and 20-29 cm:
    // shares about 0.2411, 0.5529 and 0.2058.
    UseModel(6);
    Products({{"Pulpwood", 7, 13}, {"Bars", 14, 19}, {"Sawlogs", 20, 29}, {"", 0, 0}, {"", 0, 0}});
    s.D.AsmtMode = 0;
    float B1 = 30, N1 = 1000, H = 15, B2 = 0, N2 = 0;
    ASSERT_TRUE(Misc::frmAssortLoadMod(s, B1, N1, H, B2, N2));
    frmAssortUser& u = AssortUserWindow(s);
    EXPECT_EQ(T(u.lblUA_Desc), "Crop assortment");
    EXPECT_EQ(T(u.lblVolPerCent[0]), "24");
    EXPECT_EQ(T(u.lblVolPerCent[1]), "55");
    EXPECT_EQ(T(u.lblVolPerCent[2]), "21");
    const double V = Grow::GetV7(s, 30, 1000, 15);
    EXPECT_NEAR(Num(u.lblVol_UA[1]), V * 0.5529, 0.6);
}

TEST_F(AssortFixture, EqualBasalAreasOrAnUnknownModeFillNothing) {
    UseModel(1);
    frmAssort& a = AssortWindow(s);
    a.lblDesc->setText("before");
    a.lblPct20->setText("1.0");
    struct Try {
        int16_t mode;
        float B2, N2;
    };
    for (const Try c : {Try{0, 30, 800}, Try{1, 30, 800}, Try{2, 30, 800}, Try{3, 24, 700}, Try{-1, 24, 700}}) {
        s.D.AsmtMode = c.mode;
        float B1 = 30, N1 = 1000, H = 20, B2 = c.B2, N2 = c.N2;
        EXPECT_FALSE(Misc::frmAssortLoad(s, B1, N1, H, B2, N2)) << c.mode;
        EXPECT_FALSE(Misc::frmAssortLoadMod(s, B1, N1, H, B2, N2)) << c.mode;
    }
    EXPECT_EQ(T(a.lblDesc), "before");
    EXPECT_EQ(T(a.lblPct20), "1.0");
    EXPECT_EQ(T(AssortUserWindow(s).lblUA_Desc), "");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(AssortFixture, FailingModelLeavesTheWindowUnfilled) {
    // A post-thinning stand without basal area: the logit model cannot form
    // its regressors. The description of this case is written first.
    UseModel(1);
    frmAssort& a = AssortWindow(s);
    a.lblPct20->setText("1.0");
    s.D.AsmtMode = 2;
    float B1 = 30, N1 = 1000, H = 20, B2 = 0, N2 = 500;
    EXPECT_FALSE(Misc::frmAssortLoad(s, B1, N1, H, B2, N2));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "ERROR - Non-recoverable Assortment calculation error.");
    EXPECT_EQ(T(a.lblDesc), "Post-thin crop assortment");
    EXPECT_EQ(T(a.lblPct20), "1.0");
    EXPECT_NE(a.windowTitle().toStdString(), "Assortment at age 35");
}

TEST_F(AssortFixture, BackwardThinningIsReportedByTheProductLoader) {
    // The stand before the thinning is the smaller one and the taper model
    // fails on it.
    UseModel(6);
    s.D.Model.AsmtPar(4) = 1e30f;
    s.D.AsmtMode = 0;
    float B1 = 24, N1 = 700, H = 15, B2 = 30, N2 = 1000;
    EXPECT_FALSE(Misc::frmAssortLoadMod(s, B1, N1, H, B2, N2));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].prompt, "ERROR - Non-recoverable AsmtH calculation error");
    EXPECT_EQ(Boxes()[1].prompt,
              "BACKWARD THINNING has been detected.\r\nPlease transmit the details of your operation to the support "
              "team.");
    EXPECT_EQ(Boxes()[1].style, 64);
    EXPECT_EQ(Boxes()[1].title, "Thinning development");
    // The same failure on the larger first state is only the model's own message.
    Boxes().clear();
    B1 = 30, N1 = 1000, B2 = 24, N2 = 700;
    EXPECT_FALSE(Misc::frmAssortLoadMod(s, B1, N1, H, B2, N2));
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(AssortFixture, RunTimeErrorInALoaderIsLoggedAndFillsNothing) {
    // A first state without stems cannot be judged rack or selective.
    UseModel(1);
    s.D.AsmtMode = 1;
    float B1 = 30, N1 = 0, H = 20, B2 = 24, N2 = 700;
    EXPECT_FALSE(Misc::frmAssortLoad(s, B1, N1, H, B2, N2));
    EXPECT_FALSE(Misc::frmAssortLoadMod(s, B1, N1, H, B2, N2));
    EXPECT_EQ(Log(),
              "Error # :11  Division by zero in line 2 in Misc.frmAssortLoad() 14/03/2026 09:26:53\r\n"
              "Error # :11  Division by zero in line 2 in Misc.frmAssortLoadMod() 14/03/2026 09:26:53\r\n");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AssortFixture, CaptionFollowsTheMainGridsCurrentRow) {
    UseModel(1);
    s.D.AsmtMode = 0;
    main->grid->SetRow(3);
    main->grid->SetCol(5);
    float B1 = 30, N1 = 1000, H = 20, B2 = 0, N2 = 0;
    ASSERT_TRUE(Misc::frmAssortLoad(s, B1, N1, H, B2, N2));
    EXPECT_EQ(AssortWindow(s).windowTitle().toStdString(), "Assortment at age 40");
    EXPECT_EQ(main->grid->Col(), 0);
}

TEST_F(AssortFixture, StoredProductsFollowTheUsedRule) {
    Products({{"A", 0, 12}, {"B", 14, 0}, {"C", 20, 29}, {"D", 0, 0}, {"E", 7, 13}});
    for (int k = 1; k <= 5; ++k) s.D.UA.Product(k).Used = k == 1 || k == 4;
    Misc::CheckUserAssortments(s);
    const UserAssortments& ua = s.D.UA;
    const struct {
        float small, big;
        bool used;
    } want[5] = {{0, 0, false}, {0, 0, false}, {20, 29, true}, {0, 0, false}, {7, 13, true}};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(ua.Product(k).SmallEnd, want[k - 1].small) << k;
        EXPECT_EQ(ua.Product(k).BigEnd, want[k - 1].big) << k;
        EXPECT_EQ(ua.Product(k).Used, want[k - 1].used) << k;
    }
    EXPECT_EQ(ua.Product(1).Name, "A");
}
