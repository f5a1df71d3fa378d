// The rules the stand table and the main window's commands keep whatever road
// led to them, written from what the user sees: the grid rows, the records,
// flags and yield entries behind them, the recorded timber revenues, and which
// of Grow, Thin and Final Harvest may be pressed.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/Grow.h"
#include "platform/WindowRegistry.h"
#include "shared/Format.h"
#include "shared/Runtime.h"
#include "shared/Session.h"
#include "valuation/frmNPV.h"
#include "workbench/frmMain.h"

namespace table_rules {

// The data rows of the stand table: none for the header alone or the empty
// row a deletion of every row leaves.
inline int DataRows(const FlexGridData& g) {
    if (g.Rows() == 2 && g.TextMatrix(1, 0).empty()) return 0;
    return g.Rows() - 1;
}

// A row carrying a removal shows its removed stems in column 8; the clearfell
// is such a row that is no thinning.
inline bool Harvested(const Session& s, const FlexGridData& g, int r) {
    return !g.TextMatrix(r, 8).empty() && !(s.D.ThinRow.InBounds(r) && s.D.ThinRow(r));
}

// Which commands the table allows: Grow after a thinning, on an empty table
// and for an un-thinned model; Thin on the growth row that ends a thinned
// model's table; Final Harvest on a growth row; nothing of the three once the
// table holds its clearfell.
struct Commands {
    bool grow, thin, finalHarvest;
};
inline Commands Allowed(Session& s, const FlexGridData& g) {
    const int n = DataRows(g);
    bool harvest = false;
    for (int r = 1; r <= n; ++r) harvest = harvest || Harvested(s, g, r);
    const bool unthinned = Grow::IsUnthinnedModel(s);
    const bool lastThinned = n > 0 && s.D.ThinRow.InBounds(n) && s.D.ThinRow(n);
    if (harvest) return {false, false, false};
    return {n == 0 || unthinned || lastThinned, n > 0 && !unthinned && !lastThinned, n > 0 && !lastThinned};
}

// The first rule the table or the window breaks, in words; empty when every
// rule holds.
inline std::string Broken(Session& s, frmMain& f) {
    std::ostringstream why;
    const FlexGridData& g = *f.flxMain;
    const Declarations& d = s.D;
    const int n = DataRows(g);

    // One record, one set of flags and one yield entry per grid row, and
    // record r is the stand of grid row r.
    if (d.StandTable.UBound() != n) why << "records end at " << d.StandTable.UBound() << " for " << n << " rows; ";
    for (const rt::Array<bool>* a : {&d.GrowthRow, &d.ThinRow, &d.AsmtRow})
        if (a->UBound() != n) why << "flags end at " << a->UBound() << " for " << n << " rows; ";
    if (n > 0 && d.YieldTab.UBound(2) != n - 1) why << "yield entries end at " << d.YieldTab.UBound(2) << "; ";
    if (!why.str().empty()) return why.str();
    for (int r = 1; r <= n; ++r) {
        const StandRecord& rec = d.StandTable(r);
        if (rt::NumText(rec.Age) != g.TextMatrix(r, 0))
            why << "record " << r << " is of age " << rt::NumText(rec.Age) << ", its row of " << g.TextMatrix(r, 0)
                << "; ";
        if (rt::NumText(d.YieldTab(0, r - 1)) != g.TextMatrix(r, 0)) why << "yield entry " << r - 1 << " age; ";
        if (d.GrowthRow(r) == d.ThinRow(r) || d.AsmtRow(r)) why << "flags of row " << r << "; ";
        if (d.ThinRow(r)) {
            if (g.TextMatrix(r, 17) != rt::NumText(rt::CInt(rec.Stocking)))
                why << "row " << r << " shows " << g.TextMatrix(r, 17) << " stems after its thinning, its record "
                    << rec.Stocking << "; ";
            // The basal area after the thinning as the thinning window shows
            // it (two decimals), written again with one.
            const std::string shown = rt::Format(rec.BasalArea, "##0.00");
            if (g.TextMatrix(r, 19) != rt::Format(rt::Val(shown), "#0.0"))
                why << "row " << r << " shows " << g.TextMatrix(r, 19) << " m2/ha after its thinning, its record "
                    << rec.BasalArea << "; ";
        }
    }
    // The volume a thinning removed counts in the yield table on its row, and
    // only there.
    for (int r = 1; r <= n; ++r) {
        const double removed = d.ThinRow(r) ? static_cast<double>(d.StandTable(r).VRemoved) : 0.0;
        if (d.YieldTab(2, r - 1) != removed)
            why << "yield entry " << r - 1 << " counts a removal of " << d.YieldTab(2, r - 1) << " for " << removed
                << "; ";
    }
    // A row's mean annual increment is its standing volume and what the
    // thinnings of the rows above it removed, over its age; its cell shows it.
    double above = 0;
    for (int r = 1; r <= n; ++r) {
        const double age = d.YieldTab(0, r - 1), mai = d.YieldTab(4, r - 1);
        if (!g.TextMatrix(r, 25).empty() && age > 0) {
            const double want = (above + d.YieldTab(1, r - 1)) / age;
            if (std::fabs(mai - want) > 1e-9 * std::max(1.0, std::fabs(want)))
                why << "row " << r << " has an MAI of " << mai << " for " << want << "; ";
            if (g.TextMatrix(r, 25) != rt::Format(mai, "#"))
                why << "row " << r << " shows an MAI of " << g.TextMatrix(r, 25) << " for " << mai << "; ";
        }
        above += d.YieldTab(2, r - 1);
    }
    // In a table whose ages rise, each thinning or clearfell that removed
    // timber keeps its revenue at its year.
    bool rising = n > 0;
    for (int r = 2; r <= n && rising; ++r) rising = d.StandTable(r).Age > d.StandTable(r - 1).Age;
    for (int r = 1; r <= n && rising; ++r) {
        if (g.TextMatrix(r, 8).empty() || !(rt::Val(g.TextMatrix(r, 12)) > 0)) continue;
        const long k = rt::CInt(d.StandTable(r).Age) - rt::CInt(d.StandTable(1).Age);
        if (!d.TimberRev.InBounds(k) || d.TimberRev(k) == 0)
            why << "the removal of row " << r << " has no revenue at year offset " << k << "; ";
    }
    // Every revenue recorded belongs to a thinning or the clearfell still in
    // the table, at its year.
    if (!d.TimberRev.Empty()) {
        for (long k = d.TimberRev.LBound(); k <= d.TimberRev.UBound(); ++k) {
            if (d.TimberRev(k) == 0) continue;
            bool owned = false;
            for (int r = 1; r <= n && !owned; ++r)
                owned = !g.TextMatrix(r, 8).empty() &&
                        rt::CInt(d.StandTable(r).Age) - rt::CInt(d.StandTable(1).Age) == k;
            if (!owned) why << "a revenue of " << d.TimberRev(k) << " at year offset " << k << " has no row; ";
        }
    }
    // A summary on show or holding rows lists the rows of the table that
    // carry a removal, in table order.
    const FlexGridData& summary = *f.flxSummary;
    if (!f.flxSummary->isHidden() || summary.Rows() > 1) {
        std::string want, shown;
        for (int r = 1; r <= n; ++r)
            if (!g.TextMatrix(r, 8).empty()) want += g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 8) + " ";
        for (int r = 1; r < summary.Rows(); ++r) shown += summary.TextMatrix(r, 0) + "/" + summary.TextMatrix(r, 8) + " ";
        if (want != shown) why << "the summary shows " << shown << "for the removals " << want << "; ";
    }
    const Commands c = Allowed(s, g);
    if (f.cmdGrow->isEnabled() != c.grow) why << "Grow " << (c.grow ? "disabled" : "enabled") << "; ";
    if (f.cmdThin->isEnabled() != c.thin) why << "Thin " << (c.thin ? "disabled" : "enabled") << "; ";
    if (f.cmdFinalCut->isEnabled() != c.finalHarvest)
        why << "Final Harvest " << (c.finalHarvest ? "disabled" : "enabled") << "; ";
    // The cash flow: "&NPV" only over a clearfell in the table, and an open
    // NPV window over the years of the table.
    bool harvest = false;
    for (int r = 1; r <= n; ++r) harvest = harvest || Harvested(s, g, r);
    if (f.cmdNPV->isEnabled() && !harvest) why << "NPV enabled without a clearfell; ";
    if (WindowRegistry* reg = WindowRegistry::Of(s)) {
        if (frmNPV* w = reg->IfLoaded<frmNPV>(); w && n > 0) {
            const FlexGridData& y = *w->NPV_Grid;
            if (y.TextMatrix(1, 0) != g.TextMatrix(1, 0) || y.TextMatrix(y.Rows() - 1, 0) != g.TextMatrix(n, 0))
                why << "the NPV window runs from " << y.TextMatrix(1, 0) << " to " << y.TextMatrix(y.Rows() - 1, 0)
                    << ", the table from " << g.TextMatrix(1, 0) << " to " << g.TextMatrix(n, 0) << "; ";
            // The cash flow it computes is the one it shows, year by year.
            const rt::Array2<double>& tab = d.NpvTab;
            if (tab.Empty() || tab.UBound(1) != y.Rows() - 2)
                why << "the NPV window shows " << y.Rows() - 1 << " years over a cash flow of other years; ";
            else
                for (long i = 0; i <= tab.UBound(1); ++i)
                    if (rt::NumText(tab(i, 0)) != y.TextMatrix(static_cast<int>(i) + 1, 0) ||
                        rt::Format(tab(i, 3), "#0") != y.TextMatrix(static_cast<int>(i) + 1, 3)) {
                        why << "the NPV window's year " << y.TextMatrix(static_cast<int>(i) + 1, 0)
                            << " is not its cash flow's; ";
                        break;
                    }
        }
    }
    return why.str();
}

}  // namespace table_rules
