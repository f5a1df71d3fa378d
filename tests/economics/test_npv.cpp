// The cash-flow table, its timber revenues and the discounting.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "economics/Npv.h"
#include "shared/Runtime.h"
#include "ErrorLogLines.h"
#include "support/Fixtures.h"

namespace {

// A stand-table grid with the given ages in column 0.
FlexGridData StandGrid(const std::vector<std::string>& ages) {
    // The single row made here stays in front as the header row, since AddItem appends below it.
    // The first age therefore sits in row 1.
    FlexGridData g(1, 26);
    for (const auto& a : ages) g.AddItem(a);
    return g;
}

// Both ends are included as long as step divides the range: Ages(20, 60, 5) gives nine rows, 20 to
// 60.
FlexGridData Ages(int from, int to, int step) {
    std::vector<std::string> a;
    for (int y = from; y <= to; y += step) a.push_back(std::to_string(y));
    return StandGrid(a);
}

// 0.125 and 0.375 are exact halves in binary and go to the even neighbour. 2.675 is stored
// slightly below the half and must still give 2.68, so a half is judged on the scaled value and
// not on the exact stored one.
TEST(RoundCents, ExactHalvesGoToTheEvenHundredth) {
    struct Case {
        double value, expected;
    };
    // 1e20 has to come back unchanged: scaled by 100 it would no longer fit a 64-bit integer, so
    // large amounts must not overflow on the way.
    const std::vector<Case> cases = {
        {0.125, 0.12},   {0.375, 0.38},     {-0.125, -0.12},  {-0.375, -0.38},  {2.675, 2.68},
        {1.005, 1.0},    {0.005, 0.0},      {0.015, 0.02},    {0.0051, 0.01},   {744.093914896725, 744.09},
        {0.0, 0.0},      {1e-9, 0.0},       {-0.004, 0.0},    {99.995, 100.0},  {123456.785, 123456.78},
        {12.3, 12.3},    {-95.23809523809524, -95.24},        {1e20, 1e20},
    };
    for (const auto& c : cases) EXPECT_EQ(mdlNPV::RoundCents(c.value), c.expected) << c.value;
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the loop above cannot see a negative zero. The
    // sign bit is tested separately.
    EXPECT_FALSE(std::signbit(mdlNPV::RoundCents(-0.004)));
}

// The span is last age minus first, 60 - 20 = 40, whatever the interval between the rows. Offsets
// 0 to 40 then give 41 yearly rows, although the stand table holds nine ages.
TEST(NpvSpan, ComesFromTheFirstAndLastAgeOfTheStandTable) {
    TestSession t;
    const FlexGridData stand = Ages(20, 60, 5);
    mdlNPV::GetNpvSpan(t.s, stand);
    EXPECT_EQ(t.s.Npv.NpvSpan, 40);
    mdlNPV::InitNPVArrays(t.s);
    EXPECT_EQ(t.s.D.NpvTab.UBound(1), 40);
    EXPECT_EQ(t.s.D.NpvTab.UBound(2), 7);
    EXPECT_EQ(t.s.D.OpText.UBound(), 40);

    // The grid starts with two rows and is grown by the header call to 42, one header and 41
    // years. That call also writes the years into column 0 of NpvTab, so the arrays must be sized
    // first.
    FlexGridData npv(2, 8);
    EXPECT_EQ(Misc::SetNPVGridHeader(t.s, stand, npv, 15000), 14000);
    EXPECT_EQ(npv.Rows(), 42);
    // Grid row k belongs to table row k - 1, because row 0 of the grid is the header. Row 1 shows
    // year 20.
    for (int k = 1; k <= 41; ++k) {
        EXPECT_EQ(npv.TextMatrix(k, 0), std::to_string(19 + k));
        EXPECT_EQ(t.s.D.NpvTab(k - 1, 0), 19 + k);
    }
    const std::vector<std::string> captions = {
        "Year", "Operation", "Cost (€/ha)", "Timber Revenue (€/ha)", "Other Revenues (€/ha)",
        "Total Revenues (€/ha)", "Cash Flow (€/ha)", "Discounted Cash Flow (€/ha)"};
    const int widths[] = {550, 3000, 1000, 1900, 1900, 1900, 1500, 2300};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(npv.TextMatrix(0, c), captions[static_cast<std::size_t>(c)]);
        EXPECT_EQ(npv.ColWidth(c), widths[c]);
    }
    EXPECT_EQ(npv.ColAlignment(0), 1);  // centred
    EXPECT_EQ(npv.ColAlignment(1), 0);  // left
    EXPECT_EQ(mdlNPV::SumNPVColWidths(t.s, npv), 14050);
    EXPECT_EQ(npv.Col(), 7);
}

// The bad age stands in the last row, which the span has to read. The error reaches the caller,
// unlike in ComputeCashFlow, which traps and logs its own.
TEST(NpvSpan, AnAgeThatIsNoNumberIsATypeMismatchForTheCaller) {
    TestSession t;
    try {
        mdlNPV::GetNpvSpan(t.s, StandGrid({"20", "x"}));
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

// Both calls take their upper bound from NpvSpan, so the span has to be set before either of them.
// They differ in what happens to values already entered.
TEST(InitNPVArrays, DiscardsTheTableWhileResizeKeepsIt) {
    TestSession t;
    t.s.Npv.NpvSpan = 3;
    mdlNPV::InitNPVArrays(t.s);
    t.s.D.NpvTab(2, 2) = 150;
    t.s.D.OpText(2) = "Brashing";
    t.s.Npv.NpvSpan = 5;
    mdlNPV::ResizeNPVArrays(t.s);
    EXPECT_EQ(t.s.D.NpvTab.UBound(1), 5);
    EXPECT_EQ(t.s.D.NpvTab(2, 2), 150);
    EXPECT_EQ(t.s.D.OpText(2), "Brashing");
    // Shrinking works too: the bound follows the span down to 1, and row 2 with its entries is
    // gone.
    t.s.Npv.NpvSpan = 1;
    mdlNPV::ResizeNPVArrays(t.s);
    EXPECT_EQ(t.s.D.NpvTab.UBound(1), 1);
    mdlNPV::InitNPVArrays(t.s);
    t.s.Npv.NpvSpan = 3;
    mdlNPV::InitNPVArrays(t.s);
    EXPECT_EQ(t.s.D.NpvTab(2, 2), 0);
    EXPECT_EQ(t.s.D.OpText(2), "");
}

// A projection after an accepted final-harvest offer: the stand table, the
// timber revenues recorded by year offset (0 to revenueUpper) and the NPV
// window's table opened on them.
struct CashFlow {
    // The order matters: the span sizes the arrays, and the arrays must exist before the header
    // call stores the years in them. The resize keeps those years, and the timber revenues are
    // loaded last into the final size. A revenueUpper of -1 gives an empty revenue array.
    CashFlow(FlexGridData standGrid, long revenueUpper, const std::vector<std::pair<long, double>>& revenues,
             double rate = 0)
        : stand(std::move(standGrid)) {
        mdlNPV::GetNpvSpan(t.s, stand);
        mdlNPV::InitNPVArrays(t.s);
        t.s.D.TimberRev.ReDim(0, revenueUpper);
        for (const auto& [i, v] : revenues) t.s.D.TimberRev(i) = v;
        t.s.D.InterestRate = rate;
        Misc::SetNPVGridHeader(t.s, stand, npv, 15000);
        mdlNPV::ResizeNPVArrays(t.s);
        mdlNPV::LoadTimberRevenues(t.s);
    }
    // Columns follow the grid captions: 2 cost, 3 timber, 4 other revenues, 5 total, 6 cash flow,
    // 7 discounted.
    rt::Array2<double>& Tab() { return t.s.D.NpvTab; }
    // The text starts as "unset" so that a run which ends early, without writing a result, can be
    // told from one that shows "0".
    std::string Compute() {
        std::string txtNPV = "unset";
        mdlNPV::ComputeCashFlow(t.s, npv, txtNPV);
        return txtNPV;
    }
    TestSession t;
    FlexGridData stand;
    FlexGridData npv{2, 8};
};

TEST(LoadTimberRevenues, AYearWithoutARecordedRevenueCountsZero) {
    // Shorter than the table (rows deleted after the final harvest).
    CashFlow f(Ages(20, 30, 5), 5, {{5, 383.4}});
    EXPECT_EQ(f.Tab()(5, 3), 383.4);
    for (long i = 6; i <= 10; ++i) EXPECT_EQ(f.Tab()(i, 3), 0);
    // Never sized at all.
    f.t.s.D.TimberRev.Erase();
    // Row 5 still holds 383.4 from the first load. It must be overwritten with zero, so loading
    // cannot simply skip the years without a record.
    mdlNPV::LoadTimberRevenues(f.t.s);
    EXPECT_EQ(f.Tab()(5, 3), 0);
}

TEST(ComputeCashFlow, AFreshTableShowsZerosAndTheTimberRevenues) {
    CashFlow f(Ages(20, 25, 5), 5, {{5, 4200}});
    std::string txtNPV = "unset";
    // ShowNPV sums what is already in the table. Column 7 is still zero because no computation has
    // run, so the text is "0" in spite of the 4200 loaded in column 3.
    mdlNPV::ShowNPV(f.t.s, txtNPV);
    EXPECT_EQ(txtNPV, "0");
    EXPECT_EQ(f.Tab()(5, 3), 4200);
    for (int j = 5; j <= 7; ++j) EXPECT_EQ(f.Tab()(5, j), 0);
}

// 1000 / 1.03^10 = 744.0939. The table keeps cents, 744.09, while the grid and the result text
// show whole euros. The current cell ends on the last year, row 11 for offset 10.
TEST(ComputeCashFlow, ThousandAtYearTenAtThreePercent) {
    CashFlow f(Ages(30, 40, 10), 10, {{10, 1000}}, 3);
    EXPECT_EQ(f.Compute(), "744");
    EXPECT_EQ(f.Tab()(10, 7), 744.09);
    EXPECT_EQ(f.npv.TextMatrix(11, 7), "744");
    EXPECT_EQ(f.npv.Row(), 11);
    EXPECT_EQ(f.npv.Col(), 7);
}

// Six years at 5 %, worked out by hand:
//   year  cost  timber  other   cash flow  discounted
//   20     500      0      0      -500     -500 / 1             = -500.00
//   21     100      0      0      -100     -100 / 1.05          =  -95.24
//   22       0    300      0       300      300 / 1.1025        =  272.11
//   23      50      0     20       -30      -30 / 1.157625      =  -25.92
//   24       0      0      0         0                              0.00
//   25     200   1200    100      1100     1100 / 1.2762815625  =  861.88
// Net present value -500 - 95.24 + 272.11 - 25.92 + 861.88 = 512.83.
TEST(ComputeCashFlow, SixYearsByHand) {
    // Three unevenly spaced ages still give six yearly rows, since the span depends on the ends,
    // 25 - 20 = 5.
    CashFlow f(StandGrid({"20", "22", "25"}), 5, {{2, 300}, {5, 1200}}, 5);
    EXPECT_EQ(f.t.s.Npv.NpvSpan, 5);
    auto& T = f.Tab();
    T(0, 2) = 500;
    T(1, 2) = 100;
    T(3, 2) = 50;
    T(3, 4) = 20;
    T(5, 2) = 200;
    T(5, 4) = 100;
    EXPECT_EQ(f.Compute(), "513");

    // The total leaves the cost out and the cash flow takes it off: in year 25, 1200 + 100 = 1300,
    // and 1300 - 200 = 1100.
    const double total[] = {0, 0, 300, 20, 0, 1300};
    const double flow[] = {-500, -100, 300, -30, 0, 1100};
    const double dcf[] = {-500.00, -95.24, 272.11, -25.92, 0.00, 861.88};
    const char* shown[][3] = {{"0", "-500", "-500"}, {"0", "-100", "-95"}, {"300", "300", "272"},
                              {"20", "-30", "-26"},  {"0", "0", "0"},      {"1300", "1100", "862"}};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(T(i, 5), total[i]) << i;
        EXPECT_EQ(T(i, 6), flow[i]) << i;
        EXPECT_EQ(T(i, 7), dcf[i]) << i;
        for (int j = 0; j < 3; ++j) EXPECT_EQ(f.npv.TextMatrix(i + 1, 5 + j), shown[i][j]) << i << " " << j;
    }
    EXPECT_TRUE(LogLines(f.t.dir).empty());
}

// The result text rounds differently from RoundCents: half to even would have turned 2850.5 into
// 2850.
TEST(ComputeCashFlow, AtZeroPercentTheDiscountedValuesAreTheCashFlows) {
    CashFlow f(Ages(40, 43, 1), 3, {{1, 250.5}, {3, 3000}});
    f.Tab()(0, 2) = 400;
    EXPECT_EQ(f.Compute(), "2851");  // 2850.5, the half away from zero
    EXPECT_EQ(f.Tab()(0, 7), -400);
    EXPECT_EQ(f.Tab()(1, 7), 250.5);
    EXPECT_EQ(f.Tab()(3, 7), 3000);
}

// 0.625 is exact in binary, so each year is a true half and goes to the even 0.62 before the sum
// is formed.
TEST(ComputeCashFlow, TheNetPresentValueIsTheSumOfTheRoundedValues) {
    CashFlow f(Ages(10, 13, 1), 3, {{0, 0.625}, {1, 0.625}, {2, 0.625}, {3, 0.625}});
    // 4 x 0.62 = 2.48, where the unrounded 2.5 would have shown 3.
    EXPECT_EQ(f.Compute(), "2");
    for (long i = 0; i <= 3; ++i) EXPECT_EQ(f.Tab()(i, 7), 0.62);
}

// At -100 % the factor is 1 for year 0 and 0 for year 1. Year 0 is finished, grid text included.
// Year 1 already has its cash flow of 20 when the division fails, so its column 7 stays 0 and the
// result text is not written.
TEST(ComputeCashFlow, AnErrorIsLoggedAndKeepsTheYearsDone) {
    CashFlow f(Ages(20, 23, 1), -1, {}, -100);  // the discount factor of year 1 is 0
    f.Tab()(0, 4) = 10;
    f.Tab()(1, 4) = 20;
    EXPECT_EQ(f.Compute(), "unset");
    EXPECT_EQ(f.Tab()(0, 7), 10);
    EXPECT_EQ(f.npv.TextMatrix(1, 7), "10");
    EXPECT_EQ(f.Tab()(1, 6), 20);
    EXPECT_EQ(f.Tab()(1, 7), 0);
    EXPECT_EQ(LogLines(f.t.dir),
              std::vector<std::string>{"Error # :11  Division by zero in line 6 in mdlNPV.ComputeCashFlow()" + kStamp});
}

TEST(ShowNPV, NeverSizedTableShowsZero) {
    TestSession t;
    std::string txtNPV;
    mdlNPV::ShowNPV(t.s, txtNPV);
    EXPECT_EQ(txtNPV, "0");
}

}  // namespace
