#include "RowDeletion.h"

#include <vector>

#include <algorithm>

#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"

namespace {

// A flag of a row; an array that stops short of the row says false.
bool FlagOf(const rt::Array<bool>& a, long i) { return a.InBounds(i) && a(i); }

// The whole age of a record.
int32_t AgeOf(const StandRecord& r) { return rt::CLng(r.Age); }

}  // namespace

namespace Misc {

Deleted DeleteSelectedRows(Session& s, FlexGridData& g, int& line) {
    line = 1;
    if (g.Rows() <= 1) return Deleted::Nothing;
    line = 2;
    const long last = g.Rows() - 1;
    // The header row is never among the rows deleted.
    long r1 = std::max(1, std::min(g.Row(), g.RowSel()));
    long r2 = std::max(g.Row(), g.RowSel());
    if (r2 < r1) return Deleted::Nothing;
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
        return Deleted::Nothing;
    }
    line = 5;
    const std::string prompt =
        all && selected != last
            ? "PLEASE CONFIRM - Do you wish to delete all the " + rt::NumText(static_cast<long long>(last)) +
                  " grid row(s)? A single row can not be left in the Stand Table."
            : "PLEASE CONFIRM - Do you wish to delete the " + rt::NumText(static_cast<long long>(selected)) +
                  " selected grid row(s)?";
    if (ShowMsg(s, prompt, 52, title::Short) != vbYes) return Deleted::Nothing;

    if (all) {
        line = 6;
        for (long r = last; r >= 1; --r) g.RemoveItem(static_cast<int>(r));
        g.AddItem(std::string(), 1);
        g.SetRow(1);
        line = 7;
        EmptyStandTable(s);
        return Deleted::AllRows;
    }
    // The data first, all or nothing, then the grid rows from the bottom up.
    line = 8;
    DeleteStandRows(s, r1, r2, last);
    line = 9;
    for (long r = r2; r >= r1; --r) g.RemoveItem(static_cast<int>(r));
    // The projection goes on from the last row.
    line = 10;
    g.SetRow(g.Rows() - 1);
    return Deleted::SomeRows;
}

void DeleteStandRows(Session& s, long r1, long r2, long last) {
    Declarations& d = s.D;
    if (r1 < 1 || r2 < r1 || r2 > last || last > d.StandTable.UBound()) rt::Raise(rt::ErrSubscript);
    const long left = last - (r2 - r1 + 1);
    if (left < 1) rt::Raise(rt::ErrSubscript);
    auto kept = [&](long i) { return i < r1 || i > r2; };

    // Everything is built aside and put in place at the end, so a failure
    // leaves the table as it was.
    rt::Array<StandRecord> table(0, left);
    rt::Array<bool> growth(0, left), thin(0, left), asmt(0, left);
    for (long i = 0, j = 0; i <= last; ++i) {
        if (!kept(i)) continue;
        table(j) = d.StandTable(i);
        growth(j) = FlagOf(d.GrowthRow, i);
        thin(j) = FlagOf(d.ThinRow, i);
        asmt(j) = FlagOf(d.AsmtRow, i);
        ++j;
    }

    rt::Array2<double> yield;
    const rt::Array2<double>& y = d.YieldTab;
    const bool hasYield = !y.Empty();
    if (hasYield) {
        yield.ReDim(0, 4, 0, left - 1);
        auto has = [&](long i) { return i >= 1 && i - 1 <= y.UBound(2); };
        double removed = 0;
        for (long i = 1, j = 1; i <= last; ++i) {
            if (!kept(i)) {
                if (has(i)) removed += y(2, i - 1);
                continue;
            }
            if (has(i))
                for (int k = 0; k <= 4; ++k) yield(k, j - 1) = y(k, i - 1);
            ++j;
        }
        // Rows that follow the deleted ones grew from the stand their
        // thinnings left: those removals stay part of the yield.
        if (r2 < last) yield(2, r1 > 1 ? r1 - 2 : 0) += removed;
    }

    const int32_t oldFirst = AgeOf(d.StandTable(1));
    std::vector<int32_t> ages;
    for (long j = 1; j <= left; ++j) ages.push_back(AgeOf(table(j)));

    d.StandTable = std::move(table);
    d.GrowthRow = std::move(growth);
    d.ThinRow = std::move(thin);
    d.AsmtRow = std::move(asmt);
    if (hasYield) d.YieldTab = std::move(yield);
    AjustArraysAfterDelete(s, oldFirst, ages);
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

void AjustArraysAfterDelete(Session& s, int32_t oldFirstAge, const std::vector<int32_t>& agesLeft) {
    LogAndLeave(s, loc::Misc_AjustArraysAfterDelete, [&](int& line) {
        line = 1;
        rt::Array<double>& rev = s.D.TimberRev;
        if (rev.Empty()) return;
        line = 2;
        if (agesLeft.empty()) rt::Raise(rt::ErrSubscript);
        const int32_t first = agesLeft.front();
        const int32_t span = rt::CLng(static_cast<double>(agesLeft.back()) - first);
        if (span < 0) rt::Raise(rt::ErrSubscript);
        rt::Array<double> moved(0, span);
        line = 3;
        for (int32_t age : agesLeft) {
            const long from = static_cast<long>(age) - oldFirstAge;
            const long to = static_cast<long>(age) - first;
            if (rev.InBounds(from) && moved.InBounds(to)) moved(to) = rev(from);
        }
        line = 4;
        rev = std::move(moved);
    });
}

}  // namespace Misc
