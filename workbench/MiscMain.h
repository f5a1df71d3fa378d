// The routines of module Misc that work on the main window: the stand-table
// rows, increments and yield class, the header rows of the two grids, the
// Grow-from boxes and their refills from the stand table.
#pragma once

#include <cstdint>
#include <string>

class frmMain;
struct Session;

// The main window of a session, built and loaded when it is not.
frmMain& MainWindow(Session& s);

namespace Misc {

// ---- Stand-table grid
// Appends StandTable records FirstRow..LastRow as grid rows. Kind 0: growth
// rows; 2: assortment rows; any other value: rows that show the age only.
void AppendGrid(Session& s, int16_t& kind);
// MAI of the data row whose StandTable index is n.
double GetMAI(Session& s, int16_t n);
// Sum of the volumes removed by thinnings (YieldTab row 2).
double SumThinVol(Session& s);
// Recomputes the MAI of StandTable row `row` into YieldTab and into column 25
// of the grid's current row.
void UpdateMAICell(Session& s, int16_t& row);
// The rounded maximum MAI once the MAI has stopped rising, else 0.
int16_t GetMaxMAI(Session& s);
// The integer part of x, plus 1 when it is odd.
int16_t EvenYC(double x);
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
