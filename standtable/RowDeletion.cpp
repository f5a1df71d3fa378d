#include "RowDeletion.h"

#include <vector>

#include <algorithm>

#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "standtable/StandTable.h"

namespace {

// A flag of a row; an array that stops short of the row says false.
bool FlagOf(const rt::Array<bool>& a, long i) { return a.InBounds(i) && a(i); }

// The whole age of a record.
int32_t AgeOf(const StandRecord& r) { return rt::CLng(r.Age); }

}  // namespace

namespace Misc {

bool CarriesRemoval(const FlexGridData& g, int r) { return !g.TextMatrix(r, 8).empty(); }

bool IsHarvestRow(const Session& s, const FlexGridData& g, int r) {
    return CarriesRemoval(g, r) && !FlagOf(s.D.ThinRow, r);
}

int HarvestRow(const Session& s, const FlexGridData& g) {
    for (int r = 1; r < g.Rows(); ++r)
        if (IsHarvestRow(s, g, r)) return r;
    return 0;
}

Deletion DeleteSelectedRows(Session& s, FlexGridData& g, int& line) {
    Deletion done;
    line = 1;
    if (g.Rows() <= 1) return done;
    line = 2;
    const long last = g.Rows() - 1;
    // The header row is never among the rows deleted.
    long r1 = std::max(1, std::min(g.Row(), g.RowSel()));
    long r2 = std::max(g.Row(), g.RowSel());
    if (r2 < r1) return done;
    const long selected = r2 - r1 + 1;
    line = 3;
    // A single data row is not left alone: every row goes.
    if (g.Rows() - selected == 2) {
        r1 = 1;
        r2 = last;
    }
    const bool all = r1 == 1 && r2 == last;
    line = 4;
    g.SetCol(0);
    if (g.Rows() == 2 && g.TextMatrix(1, 0).empty()) {
        ShowMsg(s, "FAULT - Can not Delete an empty Stand Table.", 48, title::Short);
        return done;
    }
    line = 5;
    const std::string prompt =
        all && selected != last
            ? "PLEASE CONFIRM - Do you wish to delete all the " + rt::NumText(static_cast<long long>(last)) +
                  " grid row(s)? A single row can not be left in the Stand Table."
            : "PLEASE CONFIRM - Do you wish to delete the " + rt::NumText(static_cast<long long>(selected)) +
                  " selected grid row(s)?";
    if (ShowMsg(s, prompt, 52, title::Short) != vbYes) return done;

    // What the rows that go carry of the cash flow.
    const long harvest = HarvestRow(s, g);
    done.firstRow = r1 == 1;
    done.harvestRow = harvest >= r1 && harvest <= r2;
    for (long r = r1; r <= r2; ++r) done.removalRow = done.removalRow || CarriesRemoval(g, static_cast<int>(r));
    done.oldFirstAge = AgeOf(s.D.StandTable(1));

    if (all) {
        line = 6;
        for (long r = last; r >= 1; --r) g.RemoveItem(static_cast<int>(r));
        g.AddItem(std::string(), 1);
        g.SetRow(1);
        line = 7;
        EmptyStandTable(s);
        done.what = Deleted::AllRows;
        return done;
    }
    // The data first, all or nothing, then the grid rows from the bottom up.
    bool thinningGoes = false;
    for (long r = r1; r <= r2; ++r) thinningGoes = thinningGoes || FlagOf(s.D.ThinRow, r);
    line = 8;
    DeleteStandRows(s, r1, r2, last, harvest);
    done.newFirstAge = AgeOf(s.D.StandTable(1));
    line = 9;
    for (long r = r2; r >= r1; --r) g.RemoveItem(static_cast<int>(r));
    // The rows that followed a deleted thinning no longer count its removal
    // in their mean annual increment.
    if (thinningGoes && r2 < last) RecountMAI(s, g, static_cast<int>(r1));
    // The projection goes on from the last row.
    line = 10;
    g.SetRow(g.Rows() - 1);
    done.what = Deleted::SomeRows;
    return done;
}

void DeleteStandRows(Session& s, long r1, long r2, long last, long harvest) {
    Declarations& d = s.D;
    if (r1 < 1 || r2 < r1 || r2 > last || last > d.StandTable.UBound()) rt::Raise(rt::ErrSubscript);
    const long left = last - (r2 - r1 + 1);
    if (left < 1) rt::Raise(rt::ErrSubscript);
    auto kept = [&](long i) { return i < r1 || i > r2; };

    // Everything is built aside and put in place at the end, so a failure
    // leaves the table as it was. Each row takes its record, its flags and
    // its yield entry (the volume its thinning removed among them) along.
    rt::Array<StandRecord> table(0, left);
    rt::Array<bool> growth(0, left), thin(0, left), asmt(0, left);
    std::vector<RowLeft> rows;
    for (long i = 0, j = 0; i <= last; ++i) {
        if (!kept(i)) continue;
        table(j) = d.StandTable(i);
        growth(j) = FlagOf(d.GrowthRow, i);
        thin(j) = FlagOf(d.ThinRow, i);
        asmt(j) = FlagOf(d.AsmtRow, i);
        if (j >= 1) rows.push_back({AgeOf(table(j)), thin(j) || i == harvest});
        ++j;
    }

    rt::Array2<double> yield;
    const rt::Array2<double>& y = d.YieldTab;
    const bool hasYield = !y.Empty();
    if (hasYield) {
        yield.ReDim(0, 4, 0, left - 1);
        for (long i = 1, j = 1; i <= last; ++i) {
            if (!kept(i)) continue;
            if (i - 1 <= y.UBound(2))
                for (int k = 0; k <= 4; ++k) yield(k, j - 1) = y(k, i - 1);
            ++j;
        }
    }

    const int32_t oldFirst = AgeOf(d.StandTable(1));
    d.StandTable = std::move(table);
    d.GrowthRow = std::move(growth);
    d.ThinRow = std::move(thin);
    d.AsmtRow = std::move(asmt);
    if (hasYield) d.YieldTab = std::move(yield);
    AjustArraysAfterDelete(s, oldFirst, rows);
}

void EmptyStandTable(Session& s) {
    Declarations& d = s.D;
    d.StandTable.ReDim(0, 0);
    d.GrowthRow.ReDim(0, 0);
    d.ThinRow.ReDim(0, 0);
    d.AsmtRow.ReDim(0, 0);
    d.GrowFlags[0] = true;
    d.GrowFlags[1] = true;
    d.LetFirstThin(true);
    d.YieldTab.ReDim(0, 4, 0, 0);
    d.TimberRev.Fill(0);
}

void AjustArraysAfterDelete(Session& s, int32_t oldFirstAge, const std::vector<RowLeft>& rowsLeft) {
    LogAndLeave(s, loc::Misc_AjustArraysAfterDelete, [&](int& line) {
        line = 1;
        rt::Array<double>& rev = s.D.TimberRev;
        if (rev.Empty()) return;
        line = 2;
        if (rowsLeft.empty()) rt::Raise(rt::ErrSubscript);
        const int32_t first = rowsLeft.front().age;
        const int32_t span = std::max<int32_t>(0, rt::CLng(static_cast<double>(rowsLeft.back().age) - first));
        rt::Array<double> moved(0, span);
        line = 3;
        for (const RowLeft& row : rowsLeft) {
            if (!row.removal) continue;
            const long from = static_cast<long>(row.age) - oldFirstAge;
            const long to = static_cast<long>(row.age) - first;
            if (rev.InBounds(from) && moved.InBounds(to)) moved(to) = rev(from);
        }
        line = 4;
        rev = std::move(moved);
    });
}

void MoveCashFlowAfterDelete(Session& s, int32_t oldFirstAge, int32_t newFirstAge) {
    Declarations& d = s.D;
    rt::Array2<double>& tab = d.NpvTab;
    if (tab.Empty()) return;
    const long shift = static_cast<long>(newFirstAge) - oldFirstAge;
    const long lo = tab.LBound(1), hi = tab.UBound(1);
    rt::Array2<double> moved(lo, hi, tab.LBound(2), tab.UBound(2));
    rt::Array<std::string> ops;
    const bool hasOps = !d.OpText.Empty();
    if (hasOps) ops.ReDim(d.OpText.LBound(), d.OpText.UBound());
    // Columns 0 to 4 hold what was typed or loaded; 5 to 7 are computed.
    const long typed = std::min<long>(tab.UBound(2), 4);
    for (long i = lo; i <= hi; ++i) {
        const long from = i + shift;
        if (from < lo || from > hi) continue;
        for (long j = tab.LBound(2); j <= typed; ++j) moved(i, j) = tab(from, j);
        if (hasOps && ops.InBounds(i) && d.OpText.InBounds(from)) ops(i) = d.OpText(from);
    }
    tab = std::move(moved);
    if (hasOps) d.OpText = std::move(ops);
}

}  // namespace Misc
