// What a deletion of stand-table rows does to the data behind the grid: the
// records, the three row flags, the yield entries and the timber revenues
// follow the grid rows, so that grid row r still shows record r.
#pragma once

#include <cstdint>
#include <vector>

#include "shared/FlexGridData.h"
#include "shared/Session.h"

namespace Misc {

// What a deletion took out of the stand table.
enum class Deleted { Nothing, SomeRows, AllRows };

// A deletion and what it touched of the cash flow: the first row (the age the
// cash flow counts its years from), a row carrying a thinning or the final
// harvest, the final harvest itself.
struct Deletion {
    Deleted what = Deleted::Nothing;
    bool firstRow = false;
    bool removalRow = false;
    bool harvestRow = false;
    int32_t oldFirstAge = 0;   // the first age before and after the deletion
    int32_t newFirstAge = 0;
    bool TouchesCashFlow() const { return firstRow || removalRow; }
};

// A row carrying a removal shows its removed stems in column 8: a thinning
// or the final harvest.
bool CarriesRemoval(const FlexGridData& g, int r);
// The final-harvest row: a row carrying a removal that is no thinning.
bool IsHarvestRow(const Session& s, const FlexGridData& g, int r);
// The row of the table's final harvest, 0 when it holds none.
int HarvestRow(const Session& s, const FlexGridData& g);

// Edit > "&Delete Line(s)" on the stand-table grid g: the selected data rows
// go after the user confirms, with what lies behind them (DeleteStandRows).
// A deletion that would leave one data row takes them all; the grid then
// holds its header and one empty row and the data is that of a new table
// (EmptyStandTable). After a partial deletion the last row is current. A
// table with its header only is left alone; one holding the empty row is
// refused with a message. A failing step throws; `line` tells which.
Deletion DeleteSelectedRows(Session& s, FlexGridData& g, int& line);

// Takes data rows r1 to r2 (grid rows, 1 the first data row) out of a table
// whose last data row is `last`, with rows left after the deletion; `harvest`
// is the row of the final harvest, 0 for none. The records, flags and yield
// entries of the rows below move up and the arrays end at the rows left.
// A thinning counts while its row is in the table: the volume it removed
// leaves the yield table with its row, and its revenue the cash flow
// (AjustArraysAfterDelete), whichever rows go with it. Nothing changes when
// the rows are not those of the table (a run-time error 9).
void DeleteStandRows(Session& s, long r1, long r2, long last, long harvest = 0);

// Every data row deleted: the projection data as a reset leaves it, so that
// the next Grow starts a new table.
void EmptyStandTable(Session& s);

// A row left after a deletion, as the timber revenues see it: its age and
// whether it carries a removal valued in the cash flow.
struct RowLeft {
    int32_t age;
    bool removal;
};

// The timber revenues after a deletion, by year offset from the new first
// age: each row left that carries a removal keeps the revenue of its year,
// nothing else keeps one, and the array ends at the year of the last row left
// (at 0 when that lies before the first). Nothing recorded yet: nothing to
// do. A failure is logged and leaves the revenues as they were.
void AjustArraysAfterDelete(Session& s, int32_t oldFirstAge, const std::vector<RowLeft>& rowsLeft);

// The cash flow after a deletion that touched it: the operations, costs and
// other revenues typed for an age stay at that age when the first age moved
// from oldFirstAge to newFirstAge (the years before the new first age go),
// and the computed columns are emptied until the next computation.
void MoveCashFlowAfterDelete(Session& s, int32_t oldFirstAge, int32_t newFirstAge);

}  // namespace Misc
