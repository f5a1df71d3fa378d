// The yearly cash-flow table, its timber revenues and the discounting to the
// first age of the stand table.
//
// NpvTab rows are year offsets 0 to NpvSpan; columns 0 age, 1 unused (the
// operation text is OpText), 2 cost, 3 timber revenue, 4 other revenues,
// 5 total revenues, 6 cash flow, 7 discounted cash flow. The NPV grid shows
// table row i on grid row i + 1, column j on column j (column 1 from OpText).
//
// The stand-table grid (flxMain) and the NPV grid (NPV_Grid) are passed as
// their grid data; the windows keep their views over them.
#pragma once

#include <cstdint>
#include <string>

#include "shared/FlexGridData.h"
#include "shared/Session.h"

namespace mdlNPV {

// NpvSpan = last age - first age of the stand-table grid (ages in column 0 of
// rows 1 and Rows - 1, converted to 16-bit integers). No trap: an age that is
// not a number is error 13 for the caller's trap.
void GetNpvSpan(Session& s, const FlexGridData& flxMain);

// Re-creates OpText (0 To NpvSpan, empty) and NpvTab (0 To NpvSpan, 0 To 7,
// zero), discarding their contents.
void InitNPVArrays(Session& s);

// Resizes NpvTab and OpText to the rows 0 To NpvSpan, keeping the contents of
// the rows that stay (what the NPV window does each time it opens).
void ResizeNPVArrays(Session& s);

// NpvTab(i, 3) = TimberRev(i) for every row; a year offset that TimberRev does
// not reach has no recorded revenue and counts 0.
void LoadTimberRevenues(Session& s);

// For each year offset: total revenues, cash flow, and the cash flow
// discounted to the first age at InterestRate, rounded half-even to cents;
// writes columns 5 to 7 of the NPV grid ("#0", "0", "#0") and then shows the
// net present value in txtNPV. Trapped (" in mdlNPV.ComputeCashFlow()", log
// and leave): the years done keep their values and txtNPV is not updated.
// Leaves the grid's current cell on the last row, column 7.
void ComputeCashFlow(Session& s, FlexGridData& npvGrid, std::string& txtNPV);

// txtNPV = the sum of NpvTab(i, 7) over all rows, formatted "#0".
void ShowNPV(Session& s, std::string& txtNPV);

// The sum of the widths of the NPV grid's eight columns (each made current in
// turn), as a 16-bit integer.
int16_t SumNPVColWidths(Session& s, FlexGridData& npvGrid);

// Rounds to 2 decimals, exact halves of the value's 15-digit decimal text to
// the even hundredth (0.125 -> 0.12, 0.375 -> 0.38).
double RoundCents(double value);

}  // namespace mdlNPV

namespace Misc {

// Lays out the NPV grid: one header row, the eight column widths, alignments
// and captions, then FillNPVYears. Returns the grid width in twips, the
// window width - 1000, for the window to apply.
int SetNPVGridHeader(Session& s, const FlexGridData& flxMain, FlexGridData& npvGrid,
                     int windowWidth);

// Sizes the NPV grid to NpvSpan + 2 rows and fills the Year column and NpvTab
// column 0 from the first age of the stand table onwards. NpvTab and OpText
// are first made to cover the rows 0 To NpvSpan (contents kept).
void FillNPVYears(Session& s, const FlexGridData& flxMain, FlexGridData& npvGrid);

}  // namespace Misc
