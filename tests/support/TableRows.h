// Stand-table rows as the grid shows them: the header captions, growth rows,
// thinning rows (separator cells 7, 16 and 23 hold a TAB) and a final harvest.
#pragma once

#include <string>
#include <vector>

#include "shared/FlexGridData.h"

using TableCells = std::vector<std::string>;

inline const TableCells kStandCaptions = {
    "Age",  "Top Ht", "N/ha", "DBH", " BA",  " V/N", " V/ha", " ",        "N/ha",
    "DBH",  " BA",    " V/N", " V/ha", " \xE2\x82\xAC / ha", "Tot Vol ", " \xE2\x82\xAC  Tot", " ",
    "N/ha", " DBH",   " BA",  " V/N", " V/ha", " Tot Vol", " ",  " CAI",    " MAI"};

// Two thinnings (ages 25 and 35) between growth rows, and a final harvest.
//                                  0     1       2       3       4       5        6
inline const TableCells kGrowth20 = {"20", "11.2", "1500", "15.9", "30.0", "0.133", "200",
                                     "", "", "", "", "", "", "", "", "",   // 7..15
                                     "", "", "", "", "", "", "", "",       // 16..23
                                     "", ""};                              // 24, 25
inline const TableCells kThin25 = {"25", "13.5", "1100", "19.0", "31.2", "0.245", "270",
                                   "\t", "400", "16.1", "8.1", "0.107", "43", "331", "129", "993",
                                   "\t", "1100", "19.0", "31.2", "0.245", "270", "809",
                                   "\t", "14", "10"};
inline const TableCells kGrowth30 = {"30", "15.6", "1100", "21.5", "40.0", "0.364", "400",
                                     "", "", "", "", "", "", "", "", "",
                                     "", "", "", "", "", "", "", "",
                                     "19", "13"};
inline const TableCells kThin35 = {"35", "17.4", "800", "24.0", "36.2", "0.531", "425",
                                   "\t", "300", "21.2", "10.6", "0.450", "135", "2861", "405", "8583",
                                   "\t", "800", "24.0", "36.2", "0.531", "425", "1275",
                                   "\t", "12", "14"};
inline const TableCells kGrowth40 = {"40", "19.0", "800", "26.6", "44.4", "0.700", "560",
                                     "", "", "", "", "", "", "", "", "",
                                     "", "", "", "", "", "", "", "",
                                     "27", "16"};
inline const TableCells kHarvest45 = {"45", "20.4", "800", "28.8", "52.1", "0.860", "688",
                                      "\t", "800", "28.8", "52.1", "0.860", "688", "23908", "2064", "71724",
                                      "\t", "", "", "", "", "", "",
                                      "", "14", "16"};

// Fills a grid of 26 columns with the header and the given data rows; the
// current row and the selection end are the last row.
inline void FillTable(FlexGridData& g, const std::vector<TableCells>& rows) {
    g.SetRows(1 + static_cast<int>(rows.size()));
    std::vector<TableCells> all{kStandCaptions};
    all.insert(all.end(), rows.begin(), rows.end());
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols() && c < static_cast<int>(all[static_cast<std::size_t>(r)].size()); ++c)
            g.SetTextMatrix(r, c, all[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    g.SetRow(g.Rows() - 1);
}
