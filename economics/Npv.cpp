/*
 * Turns the stand table's ages and recorded timber revenues into a yearly cash-flow table and
 * discounts it to the first age. GetNpvSpan sets the span that sizes the arrays and the grid, so
 * it runs before them. SetNPVGridHeader lays out the grid and, through FillNPVYears, writes the
 * ages that ComputeCashFlow needs for its discount years. NpvTab holds the amounts; the grid only
 * receives formatted copies.
 */
#include "Npv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Runtime.h"

namespace {

// An age cell of a grid as a 16-bit integer; text that is no number is a
// type mismatch, as the conversion of the original runtime was.
int16_t AgeOf(const std::string& text) {
    // Val alone would take the leading number of a mixed text, so the whole cell is tested first.
    if (!rt::IsNumeric(text)) rt::Raise(rt::ErrTypeMismatch);
    return rt::CInt(rt::Val(text));
}

int16_t FirstAge(const FlexGridData& flxMain) { return AgeOf(flxMain.TextMatrix(1, 0)); }

constexpr int NpvCols = 8;

struct NpvColumn {
    const char* caption;
    int width;
};
constexpr NpvColumn NpvColumns[NpvCols] = {
    {"Year", 550},
    {"Operation", 3000},
    {"Cost (\u20ac/ha)", 1000},
    {"Timber Revenue (\u20ac/ha)", 1900},
    {"Other Revenues (\u20ac/ha)", 1900},
    {"Total Revenues (\u20ac/ha)", 1900},
    {"Cash Flow (\u20ac/ha)", 1500},
    {"Discounted Cash Flow (\u20ac/ha)", 2300},
};
constexpr int AlignLeft = 0;
constexpr int AlignCentre = 1;

}  // namespace

namespace mdlNPV {

void GetNpvSpan(Session& s, const FlexGridData& flxMain) {
    const int rows = flxMain.Rows();
    const int16_t first = FirstAge(flxMain);
    const int16_t last = AgeOf(flxMain.TextMatrix(rows - 1, 0));
    // Ages 10 to 60 give 50: the span counts steps, so the table has 51 rows.
    s.Npv.NpvSpan = rt::CInt(static_cast<double>(last) - first);
}

void InitNPVArrays(Session& s) {
    const long span = s.Npv.NpvSpan;
    s.D.OpText.ReDim(0, span);
    s.D.NpvTab.ReDim(0, span, 0, NpvCols - 1);
}

void ResizeNPVArrays(Session& s) {
    const long span = s.Npv.NpvSpan;
    rt::Array2<double>& tab = s.D.NpvTab;
    rt::Array2<double> resized(0, span, 0, NpvCols - 1);
    // Copies only the rows both sizes have: going from span 50 to 30 drops rows 31 to 50.
    for (long i = 0; i <= std::min(span, tab.UBound(1)); ++i)
        for (long j = 0; j <= std::min<long>(NpvCols - 1, tab.UBound(2)); ++j) resized(i, j) = tab(i, j);
    tab = std::move(resized);
    s.D.OpText.ReDimPreserve(span);
}

void LoadTimberRevenues(Session& s) {
    rt::Array2<double>& tab = s.D.NpvTab;
    const rt::Array<double>& rev = s.D.TimberRev;
    for (long i = 0; i <= tab.UBound(1); ++i) tab(i, 3) = rev.InBounds(i) ? rev(i) : 0.0;
}

double RoundCents(double value) {
    rt::Checked(value);
    if (value == 0.0) return 0.0;
    // The value's decimal text with 15 significant digits: d.dddddddddddddde±x.
    char buf[40];
    // Working on decimal text keeps binary error out of the tie test: 2.675 is stored slightly
    // below its half, yet reads 2.67500000000000 and rounds to 2.68.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    // One digit stands before the point and two more make cents: 0.125 is 1.25e-01, so whole is 2,
    // cents 12 and the rest a tie.
    const int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    // Digits of |value| * 100 before its decimal point.
    const int whole = exp10 + 3;
    const int n = static_cast<int>(digits.size());
    // Reached from 1e13 upwards; it also keeps cents within 15 digits, which a long long holds.
    if (whole > n) return value;  // no hundredths left to round
    long long cents = 0;
    for (int i = 0; i < whole; ++i) cents = cents * 10 + (digits[static_cast<std::size_t>(i)] - '0');
    // The rest compared with one half.
    int cmp = -1;
    // A negative whole means less than a tenth of a cent, which stays at 0 cents; at 0 the first
    // digit already decides, so 0.006 gives 0.01.
    if (whole >= 0 && whole < n) {
        const std::string rest = digits.substr(static_cast<std::size_t>(whole));
        if (rest[0] > '5') {
            cmp = 1;
        } else if (rest[0] == '5') {
            cmp = rest.find_first_not_of('0', 1) == std::string::npos ? 0 : 1;
        }
    }
    if (cmp > 0 || (cmp == 0 && cents % 2 == 1)) ++cents;
    // Keeps a tiny negative value from becoming minus zero.
    if (cents == 0) return 0.0;
    const double r = static_cast<double>(cents) / 100.0;
    return value < 0 ? -r : r;
}

void ShowNPV(Session& s, std::string& txtNPV) {
    const rt::Array2<double>& tab = s.D.NpvTab;
    double npv = 0;
    // Adds amounts already rounded to cents, so the total can differ from the sum of the whole
    // numbers shown in the grid.
    for (long i = 0; i <= tab.UBound(1); ++i) npv += tab(i, 7);
    txtNPV = rt::Format(rt::Checked(npv), "#0");
}

void ComputeCashFlow(Session& s, FlexGridData& npvGrid, std::string& txtNPV) {
    LogAndLeave(s, loc::mdlNPV_ComputeCashFlow, [&](int& line) {
        line = 1;
        const double r = s.D.InterestRate;
        rt::Array2<double>& t = s.D.NpvTab;
        for (long i = 0; i <= s.Npv.NpvSpan; ++i) {
            line = 2;
            t(i, 5) = rt::Checked(t(i, 4) + t(i, 3));
            line = 3;
            t(i, 6) = rt::Checked(t(i, 5) - t(i, 2));
            line = 4;
            // Counts from the age in row 0, so the first year has exponent 0 and is not
            // discounted.
            const int16_t years = rt::CInt(t(i, 0) - t(0, 0));
            line = 5;
            // At 5 % over 10 years the factor is about 1.6289, so a cash flow of 1000 becomes
            // 613.91.
            const double f = rt::Pow(r / 100 + 1, years);
            line = 6;
            t(i, 7) = RoundCents(rt::Div(t(i, 6), f));
            line = 7;
            npvGrid.SetRow(static_cast<int>(i) + 1);
            npvGrid.SetCol(5);
            npvGrid.SetText(rt::Format(t(i, 5), "#0"));
            npvGrid.SetCol(6);
            npvGrid.SetText(rt::Format(t(i, 6), "0"));
            npvGrid.SetCol(7);
            npvGrid.SetText(rt::Format(t(i, 7), "#0"));
        }
        line = 8;
        ShowNPV(s, txtNPV);
    });
}

int16_t SumNPVColWidths(Session& /*s*/, FlexGridData& npvGrid) {
    long sum = 0;
    for (int c = 0; c < NpvCols; ++c) {
        npvGrid.SetCol(c);
        sum += npvGrid.ColWidth(npvGrid.Col());
    }
    // The widths set by SetNPVGridHeader add up to 14050, within the 16-bit range.
    return rt::CInt(static_cast<double>(sum));
}

}  // namespace mdlNPV

namespace Misc {

int SetNPVGridHeader(Session& s, const FlexGridData& flxMain, FlexGridData& npvGrid, int windowWidth) {
    const int gridWidth = windowWidth - 1000;
    npvGrid.SetRows(1);
    if (npvGrid.Cols() != NpvCols) npvGrid.SetCols(NpvCols);
    for (int c = 0; c < NpvCols; ++c) {
        npvGrid.SetColWidth(c, NpvColumns[c].width);
        if (c == 0) npvGrid.SetColAlignment(c, AlignCentre);
        if (c == 1) npvGrid.SetColAlignment(c, AlignLeft);
        npvGrid.SetTextMatrix(0, c, NpvColumns[c].caption);
    }
    FillNPVYears(s, flxMain, npvGrid);
    return gridWidth;
}

void FillNPVYears(Session& s, const FlexGridData& flxMain, FlexGridData& npvGrid) {
    const int16_t first = FirstAge(flxMain);
    const int span = s.Npv.NpvSpan;
    // One header row plus span + 1 ages: 52 rows for ages 10 to 60.
    npvGrid.SetRows(span + 2);
    // Must come before the loop, which writes NpvTab rows up to the span.
    mdlNPV::ResizeNPVArrays(s);
    int k = 1;
    for (int y = first; y <= first + span; ++y, ++k) {
        npvGrid.SetTextMatrix(k, 0, rt::NumText(y));
        s.D.NpvTab(y - first, 0) = y;
    }
}

}  // namespace Misc
