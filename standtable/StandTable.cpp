#include "StandTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "economics/Prices.h"
#include "engine/Grow.h"
#include "engine/MiscEngine.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Runtime.h"

namespace {

constexpr int GridCols = 26;

// A cell read back as a number; a text that is not one is a type mismatch.
double CellValue(const FlexGridData& g, int r, int c) {
    const std::string& t = g.TextMatrix(r, c);
    if (!rt::IsNumeric(t)) throw rt::RuntimeError(rt::ErrTypeMismatch);
    return rt::Val(t);
}

}  // namespace

namespace Misc {

double SumThinVol(Session& s) {
    const rt::Array2<double>& y = s.D.YieldTab;
    const long last = y.UBound(2) - (s.D.ThinPending ? 1 : 0);
    double sum = 0;
    for (long k = 0; k <= last; ++k) sum += y(2, k);
    return sum;
}

double GetMAI(Session& s, int16_t n) {
    return rt::Div(SumThinVol(s) + s.D.YieldTab(1, n - 1), s.D.YieldTab(0, n - 1));
}

void UpdateMAICell(Session& s, FlexGridData& g, int16_t& row) {
    const double mai = GetMAI(s, row);
    s.D.YieldTab(4, row - 1) = mai;
    g.SetTextMatrix(g.Row(), 25, rt::Format(mai, "#"));
}

void RecountMAI(Session& s, FlexGridData& g, int from) {
    rt::Array2<double>& y = s.D.YieldTab;
    const int last = std::min<int>(g.Rows() - 1, static_cast<int>(y.UBound(2)) + 1);
    double removed = 0;
    for (int r = 1; r < from && r <= last; ++r) removed += y(2, r - 1);
    for (int r = std::max(from, 1); r <= last; ++r) {
        if (!g.TextMatrix(r, 25).empty() && y(0, r - 1) > 0) {
            const double mai = rt::Div(removed + y(1, r - 1), y(0, r - 1));
            y(4, r - 1) = mai;
            g.SetTextMatrix(r, 25, rt::Format(mai, "#"));
        }
        removed += y(2, r - 1);
    }
}

int16_t GetMaxMAI(Session& s) {
    const rt::Array2<double>& y = s.D.YieldTab;
    double max = 0;
    bool stopped = false;
    for (long k = 0; k <= y.UBound(2); ++k) {
        if (y(4, k) > max)
            max = y(4, k);
        else
            stopped = true;
    }
    return stopped ? rt::CInt(max) : int16_t{0};
}

int16_t EvenYC(double x) {
    const int16_t whole = rt::CInt(std::floor(x));
    const int32_t rounded = rt::CLng(x);
    return rounded % 2 == 1 ? rt::CInt(static_cast<double>(whole) + 1) : whole;
}

int16_t GetTableYears(FlexGridData& g) {
    g.SetCol(0);
    int16_t sum = 0;
    for (int k = 1; k <= g.Rows() - 2; ++k) {
        const int16_t next = rt::CInt(CellValue(g, k + 1, 0));
        const int16_t here = rt::CInt(CellValue(g, k, 0));
        sum = rt::CInt(static_cast<double>(sum) + (static_cast<int>(next) - here));
    }
    g.SetRow(g.Rows() - 1);
    return sum;
}

void AppendGridRows(Session& s, FlexGridData& g, int16_t& kind, YieldClassText& yc) {
    Declarations& d = s.D;
    auto step = [&](int line, auto&& fn) { return LogAndResume(s, loc::Misc_AppendGrid, line, fn); };

    // 2: room for the new rows.
    int r = 0;
    step(2, [&] {
        if (g.Rows() >= 2) {
            r = g.Rows() - 1;
            g.SetRows(g.Rows() + d.LastRow - d.FirstRow);
        } else {
            r = 0;
            g.SetRows(d.LastRow - d.FirstRow + 2);
        }
    });

    // 3: the starting record is shown only when it is a new row.
    const long start = d.FirstRow;
    step(3, [&] {
        if (!Grow::IsUnthinnedModel(s)) {
            // A thinned row the projection starts from is in the grid
            // already, even when it is the table's only row.
            if (r > 0 && d.ThinRow(d.FirstRow)) d.FirstRow = d.FirstRow + 1;
        } else {
            if (d.GrowFlags[0] || !d.GrowFlags[1]) d.FirstRow = d.FirstRow + 1;
            d.GrowFlags[1] = false;
        }
    });

    // A start record shown below other rows begins a projection of its own:
    // it needs a grid row of its own, and it did not grow from the row above,
    // so it takes no increment from it.
    const bool startShown = d.FirstRow == start;
    if (startShown && r > 0) step(3, [&] { g.SetRows(g.Rows() + 1); });
    for (long i = d.FirstRow; i <= d.LastRow; ++i) {
        // 4.1: the yield table and the row flags grow with the table.
        step(4, [&] {
            if (d.YieldTab.Empty())
                d.YieldTab.ReDim(0, 4, 0, d.LastRow - 1);
            else
                d.YieldTab.ReDimPreserve(d.LastRow - 1);
        });
        ++r;
        step(4, [&] {
            d.GrowthRow.ReDimPreserve(r);
            d.ThinRow.ReDimPreserve(r);
            d.AsmtRow.ReDimPreserve(r);
        });
        // A new row starts from nothing: no figures left from an earlier table.
        step(4, [&] {
            for (int k = 0; k <= 4; ++k) d.YieldTab(k, r - 1) = 0;
        });

        std::vector<std::string> cells(GridCols);
        bool hasVolume = false;
        // 4.2: the age.
        step(5, [&] {
            const StandRecord& rec = d.StandTable(i);
            cells[0] = rt::NumText(rec.Age);
            d.YieldTab(0, r - 1) = rec.Age;
        });
        if (kind == 0) {
            // 4.3: a growth row. The record is read, never written back.
            step(6, [&] {
                d.GrowthRow(r) = true;
                d.ThinRow(r) = false;
                d.AsmtRow(r) = false;
            });
            StandRecord rec;
            step(6, [&] { rec = d.StandTable(i); });
            step(7, [&] { cells[1] = rt::Format(rec.TopHeight, "#0.0"); });
            step(8, [&] { cells[2] = rt::NumText(static_cast<long long>(rt::CLng(rec.Stocking))); });
            step(9, [&] {
                float ba = rec.BasalArea, n = rec.Stocking;
                cells[3] = rt::Format(rt::CSng(Misc::MeanDBH(s, ba, n)), "##0.0");
            });
            step(10, [&] { cells[4] = rt::Format(rec.BasalArea, "##0.0"); });
            if (rec.Volume <= 0) {
                cells[5] = "O.R.";
                cells[6] = "O.R.";
            } else {
                step(11, [&] {
                    const float meanVol = rt::CSng(rt::Div(rec.Volume, rt::CLng(rec.Stocking)));
                    cells[5] = rt::Format(meanVol, "#0.000");
                });
                step(12, [&] { d.LastVha = rec.Volume; });
                // The class is not needed here; the lookup readies the price
                // classes for the rows that value a removal.
                step(13, [&] { Misc::GetPriceClass(s, rt::Div(rec.Volume, rt::CLng(rec.Stocking))); });
                step(14, [&] { cells[6] = rt::Format(rec.Volume, "###0"); });
                step(15, [&] {
                    d.YieldTab(1, r - 1) = rec.Volume;
                    hasVolume = true;
                });
            }
            step(16, [&] { d.YieldTab(2, r - 1) = 0; });
        } else if (kind == 2) {
            // 4.4: an assortment row.
            step(17, [&] {
                d.AsmtRow(r) = true;
                d.GrowthRow(r) = false;
                d.ThinRow(r) = false;
            });
        }
        // 4.6: the row's cells.
        step(18, [&] {
            g.SetRowTexts(r, std::move(cells));
        });

        // 4.7: increments, for a growth row with a volume that follows a row.
        if (kind != 0 || !hasVolume || i <= 1 || r < 2) continue;
        step(19, [&] {
            // CAI: growth plus the previous row's removal over the age step.
            if (d.YieldTab(1, r - 2) <= 0 || (startShown && i == start)) return;
            // A zero age step fails the division: logged, and the cell stays empty.
            const int16_t step = rt::CInt(d.YieldTab(0, r - 1) - d.YieldTab(0, r - 2));
            int16_t num = rt::CInt(static_cast<double>(rt::CInt(d.YieldTab(1, r - 1))) + rt::CInt(d.YieldTab(2, r - 2)));
            num = rt::CInt(static_cast<double>(num) - rt::CInt(d.YieldTab(1, r - 2)));
            const double cai = rt::Div(num, step);
            d.YieldTab(3, r - 1) = cai;
            g.SetRow(static_cast<int>(i));
            g.SetCol(24);
            g.SetText(rt::Format(cai, "#"));
        });
        bool maiDone = false;
        step(20, [&] {
            if (d.YieldTab(0, r - 1) <= 0) return;
            const double mai = GetMAI(s, static_cast<int16_t>(i));
            d.YieldTab(4, r - 1) = mai;
            g.SetTextMatrix(static_cast<int>(i), 25, rt::Format(mai, "#"));
            maiDone = true;
        });
        if (!maiDone) continue;
        step(21, [&] {
            // Yield class, once the MAI has culminated.
            if (d.YieldTab(4, r - 1) < d.YieldTab(4, r - 2)) {
                const int16_t m = GetMaxMAI(s);
                const int16_t current = yc.text.empty() ? int16_t{0} : rt::CInt(rt::Val(yc.text));
                if (m > current) {
                    yc.text = rt::NumText(EvenYC(m));
                    yc.toolTip.clear();
                }
            } else {
                yc.text.clear();
                yc.toolTip = "Insufficient data to calculate accurate Yield Class";
            }
        });
    }
}

YieldClassText YieldClassOfTable(Session& s, const YieldClassText& shown) {
    const rt::Array2<double>& y = s.D.YieldTab;
    const long last = y.UBound(2);
    if (last < 1) return shown;
    if (y(4, last) < y(4, last - 1)) {
        const int16_t m = GetMaxMAI(s);
        if (m > 0) return {rt::NumText(EvenYC(m)), std::string()};
        return {std::string(), shown.toolTip};
    }
    return {std::string(), "Insufficient data to calculate accurate Yield Class"};
}

}  // namespace Misc
