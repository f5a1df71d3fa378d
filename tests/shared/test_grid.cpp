// The grid data class.
#include <gtest/gtest.h>

#include "shared/FlexGridData.h"
#include "shared/Runtime.h"

// Exercises the grid's cell store without any widget: rows are added, inserted, removed and
// resized, and the cells and selection are read back after each step. Row indices count the fixed
// header row, so a new grid of two rows puts its first added item at index 2. Indices outside the
// grid raise a runtime error. A listener counts the notifications, which shows how many changes a
// caller's write causes.
TEST(FlexGridData, RowsColsCellsAndSelection) {
    FlexGridData g(2, 3);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    g.SetTextMatrix(0, 0, "Age");
    g.AddItem("20\t15.0\t1500");
    // Inserting at 1 pushes the blank row to 2 and the "20" row to 3.
    g.AddItem("25\t17.1", 1);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), "25");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "1500");
    g.SetRow(3);
    EXPECT_EQ(g.RowSel(), 3);
    // Moving the selection's end leaves the current row at 3, so Text still reads that row.
    g.SetRowSel(1);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Text(), "20");
    // The removed row was both current and last, so the current row falls back to 2.
    g.RemoveItem(3);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_THROW(g.TextMatrix(3, 0), rt::RuntimeError);
    EXPECT_THROW(g.SetCol(3), rt::RuntimeError);
    g.SetRows(6);
    EXPECT_EQ(g.TextMatrix(1, 0), "25");
    EXPECT_EQ(g.TextMatrix(5, 0), "");
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 0), "");
    EXPECT_EQ(g.Rows(), 6);
}

TEST(FlexGridData, WidthsAlignmentsAndListener) {
    FlexGridData g(2, 26);
    int changes = 0;
    g.SetListener([&](FlexGridData::Change) { ++changes; });
    g.SetColWidth(0, 370);
    g.SetColAlignment(0, 0);
    EXPECT_EQ(g.ColWidth(0), 370);
    EXPECT_EQ(changes, 2);
    // Extra tab-separated pieces beyond the columns are dropped.
    g.SetCols(2);
    g.AddItem("a\tb\tc");
    EXPECT_EQ(g.TextMatrix(2, 1), "b");
}

TEST(FlexGridData, ARowWrittenAtOnceIsOneChange) {
    FlexGridData g(3, 4);
    g.SetTextMatrix(1, 3, "kept");
    int changes = 0;
    g.SetListener([&](FlexGridData::Change c) {
        EXPECT_EQ(c, FlexGridData::Change::Cells);
        ++changes;
    });
    g.SetRowTexts(1, {"20", "6.0", "2500"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.TextMatrix(1, 0), "20");
    EXPECT_EQ(g.TextMatrix(1, 2), "2500");
    EXPECT_EQ(g.TextMatrix(1, 3), "kept");   // the cells after the texts stay
    EXPECT_THROW(g.SetRowTexts(3, {"x"}), rt::RuntimeError);
    // Five texts for four columns are refused before the first cell is written.
    EXPECT_THROW(g.SetRowTexts(2, {"a", "b", "c", "d", "e"}), rt::RuntimeError);
    EXPECT_EQ(g.TextMatrix(2, 0), "");   // nothing written by a refused row
    EXPECT_EQ(changes, 1);
}
