// The summary of the removals and the clipboard text of the stand table and
// of the summary (a Forest ID heading, a second heading line and one
// tab-separated line of 26 fields per grid row), on the grid data.
#pragma once

#include <cstdint>
#include <string>

#include "shared/FlexGridData.h"
#include "shared/Session.h"

namespace Misc {

// The grid a copy is made of; it decides the second heading line.
enum class TableCopy { StandTable, Summary };

// The Forest ID boxes as the heading shows them.
struct ForestId {
    std::string Name;
    std::string Compartment;
    std::string SubCompartment;
};

// The date of a copy: today's date in the user's short date form, whole.
std::string DateText(Session& s);

// The Forest ID heading line, CR LF included; the cash-flow copy uses it too.
std::string ForestIdHeading(const ForestId& id, const std::string& dateText);

// One row of the grid as a line of 26 fields ended by CR LF. A cell that
// holds exactly one TAB is a separator: the TAB itself ends its (empty)
// field. Every other cell is its text and a TAB, the last one its text.
std::string GridRowLine(const FlexGridData& g, int row);

// The text of a copy. When the selection covers one row (Row = RowSel): the
// two heading lines and every row from the header down; otherwise only the
// selected rows, from the upper to the lower, without heading lines.
std::string StandTableText(const FlexGridData& g, TableCopy kind, const ForestId& id, const std::string& dateText);

// Row 0: the stand table's 26 captions become the summary's header row (the
// summary keeps no data rows). Another row: that stand-table row is appended
// to the summary, a separator cell (one TAB) as an empty cell.
void CopyRowToSummary(const FlexGridData& table, FlexGridData& summary, int16_t row);

// The summary made anew from the table: the table's header row and every row
// carrying a removal (its column 8 not empty), in table order. Returns the
// number of those rows.
int SummaryRows(const FlexGridData& table, FlexGridData& summary);

}  // namespace Misc
