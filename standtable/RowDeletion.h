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

// Edit > "&Delete Line(s)" on the stand-table grid g: the selected data rows
// go after the user confirms, with what lies behind them (DeleteStandRows).
// A deletion that would leave one data row takes them all; the grid then
// holds its header and one empty row and the data is that of a new table
// (EmptyStandTable). After a partial deletion the last row is current. A
// table with its header only is left alone; one holding the empty row is
// refused with a message. A failing step throws; `line` tells which.
Deleted DeleteSelectedRows(Session& s, FlexGridData& g, int& line);

// Takes data rows r1 to r2 (grid rows, 1 the first data row) out of a table
// whose last data row is `last`, with rows left after the deletion. The
// records, flags and yield entries of the rows below move up and the arrays
// end at the rows left. The volume that thinnings of deleted rows removed
// still counts in the mean annual increment of later rows when rows follow
// the deleted ones (it joins the entry of the row above them, or of the new
// first row); the thinnings of rows deleted from the end of the table are
// gone with them. The timber revenues follow the rows left
// (AjustArraysAfterDelete). Nothing changes when the rows are not those of
// the table (a run-time error 9).
void DeleteStandRows(Session& s, long r1, long r2, long last);

// Every data row deleted: the projection data as a reset leaves it, so that
// the next Grow starts a new table.
void EmptyStandTable(Session& s);

// The timber revenues after a deletion, by year offset from the new first
// age: the rows left, given by their ages in table order, keep the revenue of
// their year; the years of deleted rows lose theirs, and the array ends at the
// year of the last row left. Nothing recorded yet: nothing to do. A failure is
// logged and leaves the revenues as they were.
void AjustArraysAfterDelete(Session& s, int32_t oldFirstAge, const std::vector<int32_t>& agesLeft);

}  // namespace Misc
