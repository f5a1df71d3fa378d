// The thinning line of the stand table: the removal, its value and the stand
// left, written into the thinned row's columns 7 to 23. No windows: the
// texts the thinning window shows come in as texts.
#pragma once

#include <cstdint>
#include <string>

#include "shared/FlexGridData.h"
#include "shared/Session.h"

namespace Misc {

// What the line takes from the windows besides the stand table.
struct ThinLineTexts {
    std::string PostD;     // mean DBH after the thinning, as shown
    std::string PostB;     // basal area after the thinning, as shown
    std::string PostMV;    // mean tree volume after the thinning, as shown
    std::string PostV;     // volume after the thinning, as shown
    std::string NetArea;   // net area of the sub-compartment, ha
};

// Writes the thinning line of StandTable(LastRow) into the grid's current
// row: the removal (columns 8 to 15, with its value from the active price
// list), the stand after the thinning (17 to 22) and the three separators;
// stores the removed trees' mean DBH in the record, the removed volume in
// YieldTab and the removal's value at long-term average prices in TimberRev
// at the row's year offset. A failing step throws; `line` tells which, and
// what was written before it stays.
void WriteThinLineCells(Session& s, FlexGridData& g, const ThinLineTexts& t, int& line);

// The assortment modes of a mode string: the digits 0, 1 and 2 found in it,
// ascending, each once; other characters are ignored.
std::string AsmtModeDigits(const std::string& modes);

}  // namespace Misc
