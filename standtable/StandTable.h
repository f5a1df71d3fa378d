// The stand table without its window: the routines of module Misc that write
// and read the table's rows in the grid data and the yield table (YieldTab).
// The main window's wrappers (workbench/MiscMain.h) hand them its grid and
// show what they leave for the controls around it.
#pragma once

#include <cstdint>
#include <string>

#include "shared/FlexGridData.h"
#include "shared/Session.h"

namespace Misc {

// The yield-class label as the table leaves it: its text and its tool tip.
struct YieldClassText {
    std::string text;
    std::string toolTip;
};

// Appends StandTable records FirstRow..LastRow as rows of the grid g. Kind 0:
// growth rows; 2: assortment rows; any other value: rows that show the age
// only. The yield class goes into yc, which holds the label's text on entry.
// Each failed statement is logged at Misc.AppendGrid and skipped.
void AppendGridRows(Session& s, FlexGridData& g, int16_t& kind, YieldClassText& yc);
// MAI of the data row whose StandTable index is n.
double GetMAI(Session& s, int16_t n);
// Sum of the volumes removed by thinnings (YieldTab row 2); the last row's own
// removal is left out while a thinning is pending.
double SumThinVol(Session& s);
// Recomputes the MAI of StandTable row `row` into YieldTab and into column 25
// of the grid's current row.
void UpdateMAICell(Session& s, FlexGridData& g, int16_t& row);
// The MAI of grid rows `from` to the last written again, into YieldTab and
// column 25, from the yield table as it stands: each row's standing volume
// and the volumes the thinnings of the rows above it removed, over its age.
// A row that shows no MAI keeps none.
void RecountMAI(Session& s, FlexGridData& g, int from);
// The rounded maximum MAI once the MAI has stopped rising, else 0.
int16_t GetMaxMAI(Session& s);
// The integer part of x, plus 1 when x Mod 2 = 1 (x rounded half to even).
int16_t EvenYC(double x);
// The yield-class label as the last row of the table leaves it when the
// rows are appended to a fresh label: the even yield class once the MAI has
// fallen at the last row, nothing otherwise. A table of one row leaves the
// label as it is shown.
YieldClassText YieldClassOfTable(Session& s, const YieldClassText& shown);
// Last age minus first age of the table in g; leaves the current cell on the
// last row, column 0.
int16_t GetTableYears(FlexGridData& g);

}  // namespace Misc
