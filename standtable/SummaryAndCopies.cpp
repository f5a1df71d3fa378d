/*
 * Builds the clipboard text of a grid and fills the summary grid from the table rows that carry a
 * removal. StandTableText puts a heading before the lines GridRowLine makes when one row is
 * selected, and gives the selected lines alone otherwise. SummaryRows empties the summary, has
 * CopyRowToSummary write the header first and then append the rows CarriesRemoval accepts. Nothing
 * is kept between calls.
 */
#include "SummaryAndCopies.h"

#include <algorithm>

#include "RowDeletion.h"

namespace Misc {

namespace {
constexpr const char* Tab = "\t";
constexpr const char* CrLf = "\r\n";
}  // namespace

std::string DateText(Session& s) { return s.Locale->ShortDate(s.Clk->Now()); }

std::string ForestIdHeading(const ForestId& id, const std::string& dateText) {
    std::string t;
    t += "Forest Name :";
    t += "\t\t" + id.Name + "\t\t";
    t += "Compartment :";
    t += "\t\t\t" + id.Compartment + "\t\t";
    t += "Sub-Compartment : ";
    t += "\t\t\t" + id.SubCompartment + "\t\t";
    t += "Date: ";
    t += "\t ";
    t += dateText;
    t += "\t\t\t\t";
    t += CrLf;
    return t;
}

std::string GridRowLine(const FlexGridData& g, int row) {
    std::string line;
    const int last = g.Cols() - 1;
    for (int c = 0; c <= last; ++c) {
        const std::string& cell = g.TextMatrix(row, c);
        // The separator's own TAB ends its field, so it adds one TAB and not two: the cells 5, TAB
        // and 7 give 5, TAB, TAB, 7, with one empty field between.
        const bool separator = cell == Tab;
        if (c < last)
            line += separator ? std::string(Tab) : cell + Tab;
        else if (!separator)
            line += cell;
    }
    return line + CrLf;
}

std::string StandTableText(const FlexGridData& g, TableCopy kind, const ForestId& id, const std::string& dateText) {
    // A selection made upwards has RowSel above Row, hence the ordering.
    const int r1 = std::min(g.Row(), g.RowSel());
    const int r2 = std::max(g.Row(), g.RowSel());
    std::string t;
    int first = r1, last = r2;
    if (r1 == r2) {
        t += ForestIdHeading(id, dateText);
        t += kind == TableCopy::Summary ? "2 " : " ";
        t += std::string(Tab) + CrLf;
        first = 0;
        last = g.Rows() - 1;
    }
    for (int r = first; r <= last; ++r) t += GridRowLine(g, r);
    return t;
}

void CopyRowToSummary(const FlexGridData& table, FlexGridData& summary, int16_t row) {
    const int cols = std::min(table.Cols(), summary.Cols());
    if (row == 0) {
        summary.SetRows(2);
        summary.SetFixedRows(1);
        for (int c = 0; c < cols; ++c) summary.SetTextMatrix(0, c, table.TextMatrix(0, c));
        // Dropping back to one row leaves the header alone, so the next row appended gets grid row
        // 1.
        summary.SetRows(1);
        return;
    }
    const int r = summary.Rows();
    summary.SetRows(r + 1);
    for (int c = 0; c < cols; ++c) {
        const std::string& cell = table.TextMatrix(row, c);
        summary.SetTextMatrix(r, c, cell == Tab ? std::string() : cell);
    }
}

int SummaryRows(const FlexGridData& table, FlexGridData& summary) {
    summary.Clear();
    summary.SetRows(1);
    summary.SetRow(0);
    CopyRowToSummary(table, summary, 0);
    int found = 0;
    for (int i = 1; i < table.Rows(); ++i) {
        if (!CarriesRemoval(table, i)) continue;
        CopyRowToSummary(table, summary, static_cast<int16_t>(i));
        ++found;
    }
    return found;
}

}  // namespace Misc
