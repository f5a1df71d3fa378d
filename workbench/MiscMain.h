// The routines of module Misc that work on the main window: the stand-table
// rows, increments and yield class, the header rows of the two grids, the
// Grow-from boxes and their refills from the stand table.
#pragma once

#include <cstdint>
#include <string>

#include "standtable/StandTable.h"

class frmMain;
struct Session;

// The main window of a session, built and loaded when it is not.
frmMain& MainWindow(Session& s);

namespace Misc {

// ---- Stand-table grid
// The rows, increments and yield class themselves are in
// standtable/StandTable.h; these put them on the main window.
// Appends StandTable records FirstRow..LastRow as rows of the stand table and
// shows the yield class. Kind 0: growth rows; 2: assortment rows; any other
// value: rows that show the age only.
void AppendGrid(Session& s, int16_t& kind);
// UpdateMAICell on the stand table's current row.
void UpdateMAICell(Session& s, int16_t& row);
// Last age minus first age of the stand table.
int16_t GetTableYears(Session& s);
// Sum of the 26 column widths of the stand table, twips.
int16_t GridColsWidth(Session& s);
// Writes the 26 captions into the stand table's header row.
void SetMainGridHeader(Session& s);
// Re-creates YieldTab as (0 To 4, 0 To 0).
void ResetVolTable(Session& s);
// The layout and the header captions of the summary grid.
void FormatSummaryGrid(Session& s);
void SetSummaryGridHeader(Session& s);
// Row 0: the stand table's captions become the summary's header; another
// row: that stand-table row is appended to the summary, its separator cells
// empty.
void CopyRowToSummary(Session& s, int16_t& row);

// ---- Grow-from boxes
// Writes the six Grow-from/Grow-to values into their boxes; true when at least
// one box was written.
bool SetGrowFrom(Session& s, float& Age, float& BasalArea, float& Stocking, float& TopHeight, float& ToAgeV,
                 float& ByStep);
void SetGrowFromAfterThin(Session& s);
void SetGrowFromAfterGrow(Session& s);
void SetGrowFromRow(Session& s);
void RestoreGrowFromRow(Session& s);
bool GrowFromChanged(Session& s);
// Empties the Forest ID boxes.
void ClearForestID(Session& s);

}  // namespace Misc
