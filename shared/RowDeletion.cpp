#include "RowDeletion.h"

#include "ErrorTrap.h"
#include "Runtime.h"

#include <vector>

namespace {

// A flag of a row; an array that stops short of the row says false.
bool FlagOf(const rt::Array<bool>& a, long i) { return a.InBounds(i) && a(i); }

// The whole age of a record.
int32_t AgeOf(const StandRecord& r) { return rt::CLng(r.Age); }

}  // namespace

namespace Misc {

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
