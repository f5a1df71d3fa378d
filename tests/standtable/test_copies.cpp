// The clipboard text of the stand table and of the summary, byte by byte, and
// the copy of stand-table rows into the summary, on the grid data alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "standtable/SummaryAndCopies.h"
#include "support/Fixtures.h"
#include "support/TableRows.h"

namespace {

// Forest, compartment and sub-compartment, in the order in which the heading line prints them.
const Misc::ForestId kW1{"W1", "12", "B"};

// The expected texts are written out in full and not built from the fixture rows, so a change of
// one tab or blank in the copy shows up here.
const std::string kHeading =
    "Forest Name :\t\tW1\t\tCompartment :\t\t\t12\t\tSub-Compartment : \t\t\tB\t\tDate: \t 14/05/2009\t\t\t\t\r\n";
// The escapes are the UTF-8 bytes of the euro sign. A hex escape takes in every hex digit that
// follows it, so the blank after each one is also what ends it.
const std::string kCaptionLine =
    "Age\tTop Ht\tN/ha\tDBH\t BA\t V/N\t V/ha\t \tN/ha\tDBH\t BA\t V/N\t V/ha\t \xE2\x82\xAC / ha\tTot Vol \t "
    "\xE2\x82\xAC  Tot\t \tN/ha\t DBH\t BA\t V/N\t V/ha\t Tot Vol\t \t CAI\t MAI\r\n";
// A growth row without thinning figures still carries all 25 tabs, which keeps its columns under
// the captions when pasted.
const std::string kGrowth20Line = "20\t11.2\t1500\t15.9\t30.0\t0.133\t200\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n";
const std::string kThin25Line =
    "25\t13.5\t1100\t19.0\t31.2\t0.245\t270\t\t400\t16.1\t8.1\t0.107\t43\t331\t129\t993\t\t1100\t19.0\t31.2\t0.245"
    "\t270\t809\t\t14\t10\r\n";
const std::string kGrowth30Line = "30\t15.6\t1100\t21.5\t40.0\t0.364\t400\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t19\t13\r\n";
const std::string kThin35Line =
    "35\t17.4\t800\t24.0\t36.2\t0.531\t425\t\t300\t21.2\t10.6\t0.450\t135\t2861\t405\t8583\t\t800\t24.0\t36.2\t0.531"
    "\t425\t1275\t\t12\t14\r\n";
const std::string kGrowth40Line = "40\t19.0\t800\t26.6\t44.4\t0.700\t560\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t27\t16\r\n";

// The row lines of a text, each with its CR LF.
std::vector<std::string> Lines(const std::string& t) {
    std::vector<std::string> out;
    for (std::size_t p = 0; p < t.size();) {
        const std::size_t e = t.find("\r\n", p);
        // A last piece without its CR LF is kept as it stands, so a missing line end fails the
        // comparison instead of being lost.
        if (e == std::string::npos) {
            out.push_back(t.substr(p));
            break;
        }
        out.push_back(t.substr(p, e + 2 - p));
        p = e + 2;
    }
    return out;
}

TEST(TableRows, EveryRowOfTheFixtureHas26Cells) {
    for (const TableCells* r : {&kStandCaptions, &kGrowth20, &kThin25, &kGrowth30, &kThin35, &kGrowth40, &kHarvest45})
        EXPECT_EQ(r->size(), 26u);
}

// The second heading line is a blank and a tab for the stand table; the summary has a 2 in front
// of them.
TEST(StandTableText, OneDataRowGivesTheTwoHeadingsTheCaptionsAndTheRow) {
    FlexGridData g(1, 26);
    FillTable(g, {kGrowth20});
    const std::string t = Misc::StandTableText(g, Misc::TableCopy::StandTable, kW1, "14/05/2009");
    EXPECT_EQ(t, kHeading + " \t\r\n" + kCaptionLine + kGrowth20Line);
}

TEST(StandTableText, ForestIdBoxesEmptyKeepEveryLabelAndTab) {
    EXPECT_EQ(Misc::ForestIdHeading({}, "14/05/2009"),
              "Forest Name :\t\t\t\tCompartment :\t\t\t\t\tSub-Compartment : \t\t\t\t\tDate: \t 14/05/2009\t\t\t\t\r\n");
}

TEST(StandTableText, TheWholeShortDateIsWrittenNeverCutInsideTheYear) {
    EXPECT_EQ(Misc::ForestIdHeading(kW1, "2009-05-14"),
              "Forest Name :\t\tW1\t\tCompartment :\t\t\t12\t\tSub-Compartment : \t\t\tB\t\tDate: \t 2009-05-14\t\t\t\t\r\n");
    TestSession t;   // "dd/mm/yyyy" on 14 March 2026
    EXPECT_EQ(Misc::DateText(t.s), "14/03/2026");
}

TEST(StandTableText, ThinningRowsHaveTheSame26FieldsAsTheHeader) {
    FlexGridData g(1, 26);
    FillTable(g, {kGrowth20, kThin25, kGrowth30, kThin35, kGrowth40});
    // Row and RowSel are equal after this, which counts as no selection of rows: headings,
    // captions and every row are copied.
    g.SetRow(2);   // one row selected: the whole table
    const std::vector<std::string> lines =
        Lines(Misc::StandTableText(g, Misc::TableCopy::StandTable, kW1, "14/05/2009"));
    ASSERT_EQ(lines.size(), 8u);   // two headings, the captions, five rows
    EXPECT_EQ(lines[0], kHeading);
    EXPECT_EQ(lines[1], " \t\r\n");
    const std::vector<std::string> rows = {kCaptionLine,  kGrowth20Line, kThin25Line,
                                           kGrowth30Line, kThin35Line,   kGrowth40Line};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(lines[i + 2], rows[i]) << i;
        // 26 fields need 25 tabs between them; a separator cell written out as its own tab would
        // add one more.
        EXPECT_EQ(std::count(lines[i + 2].begin(), lines[i + 2].end(), '\t'), 25) << i;
    }
    // The copy leaves the grid as it was.
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 2);
}

// A selection of several rows gives just those rows in table order, whichever end was chosen
// first. The two headings and the captions are left out.
TEST(StandTableText, SelectedRowsThreeToFiveInEitherDirectionWithoutHeadings) {
    FlexGridData g(1, 26);
    FillTable(g, {kGrowth20, kThin25, kGrowth30, kThin35, kGrowth40});
    const std::string expected = kGrowth30Line + kThin35Line + kGrowth40Line;
    g.SetRow(3);
    g.SetRowSel(5);
    EXPECT_EQ(Misc::StandTableText(g, Misc::TableCopy::StandTable, kW1, "14/05/2009"), expected);
    // SetRow must come before SetRowSel, because setting the current row also pulls the end of the
    // selection to it.
    g.SetRow(5);
    g.SetRowSel(3);
    EXPECT_EQ(Misc::StandTableText(g, Misc::TableCopy::StandTable, kW1, "14/05/2009"), expected);
    // The header row can be selected with the rows below it.
    g.SetRow(0);
    g.SetRowSel(1);
    EXPECT_EQ(Misc::StandTableText(g, Misc::TableCopy::StandTable, kW1, "14/05/2009"), kCaptionLine + kGrowth20Line);
}

TEST(StandTableText, OnlyACellHoldingOneTabIsASeparator) {
    FlexGridData g(2, 26);
    // A one-character cell that is no number keeps its field; so do a blank
    // and a cell holding a TAB among other text.
    const TableCells odd = {"-", "x", ".", " ", "\t", "O.R.", "O.R.", "\t", "a\tb", "", "", "", "", "",
                            "",  "",  "\t", "", "",  "",     "",     "",  "\t",  "", "7", "\t"};
    for (int c = 0; c < 26; ++c) g.SetTextMatrix(1, c, odd[static_cast<std::size_t>(c)]);
    // Cells holding just a tab, such as columns 4 and 7, become empty fields. The tab inside
    // "a\tb" is copied as it is, so this line has 26 tabs where a normal one has 25.
    EXPECT_EQ(Misc::GridRowLine(g, 1),
              "-\tx\t.\t \t\tO.R.\tO.R.\t\ta\tb\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t7\t\r\n");
}

TEST(StandTableText, TheSummaryCopyHasTheSecondHeading2) {
    FlexGridData summary(1, 26);
    FlexGridData table(1, 26);
    FillTable(table, {kGrowth20, kThin25});
    int16_t header = 0, thin = 2;
    // Row 0 is written over the summary's own header, while a data row is added below it, so the
    // order of the two calls leaves one header and one row.
    Misc::CopyRowToSummary(table, summary, header);
    Misc::CopyRowToSummary(table, summary, thin);
    summary.SetRow(1);
    EXPECT_EQ(Misc::StandTableText(summary, Misc::TableCopy::Summary, kW1, "14/05/2009"),
              kHeading + "2 \t\r\n" + kCaptionLine + kThin25Line);
}

TEST(CopyRowToSummary, HeaderRowAndRowsWithTheirSeparatorCellsEmpty) {
    FlexGridData table(1, 26);
    FillTable(table, {kGrowth20, kThin25, kGrowth30, kThin35, kGrowth40, kHarvest45});
    FlexGridData summary(1, 26);
    // A caption that differs from the table's, put there to show that copying row 0 overwrites the
    // header.
    summary.SetTextMatrix(0, 14, "Tot Val");
    int16_t header = 0;
    Misc::CopyRowToSummary(table, summary, header);
    EXPECT_EQ(summary.Rows(), 1);
    EXPECT_EQ(summary.FixedRows(), 1);
    for (int c = 0; c < 26; ++c) EXPECT_EQ(summary.TextMatrix(0, c), kStandCaptions[static_cast<std::size_t>(c)]);

    // Table rows 2, 4 and 6 land in summary rows 1, 2 and 3, in the order of the calls.
    for (int16_t row : {int16_t{2}, int16_t{4}, int16_t{6}}) Misc::CopyRowToSummary(table, summary, row);
    ASSERT_EQ(summary.Rows(), 4);
    const TableCells* rows[3] = {&kThin25, &kThin35, &kHarvest45};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 26; ++c) {
            const std::string& cell = (*rows[r - 1])[static_cast<std::size_t>(c)];
            // The tab that marks a separator cell in the table is not carried over; the summary's
            // cell stays empty.
            EXPECT_EQ(summary.TextMatrix(r, c), cell == "\t" ? "" : cell) << r << "," << c;
        }
    // Columns 7, 16 and 23 are the separators. They are checked by number as well, since the loop
    // would also pass if the fixture had lost its tab cells.
    EXPECT_EQ(summary.TextMatrix(1, 7), "");
    EXPECT_EQ(summary.TextMatrix(1, 16), "");
    EXPECT_EQ(summary.TextMatrix(1, 23), "");
    EXPECT_EQ(summary.TextMatrix(3, 8), "800");
}

}  // namespace
