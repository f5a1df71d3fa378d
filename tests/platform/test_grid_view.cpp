// The grid view over the grid data: the header row, whole-row selection, and
// following the data both ways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "platform/FlexGridView.h"
#include "platform/Twips.h"

namespace {

class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.resize(600, 300);
        g.SetCols(3);
        g.SetRows(1);
        g.SetTextMatrix(0, 0, "Age");
        g.SetTextMatrix(0, 1, "Top Ht");
        g.SetTextMatrix(0, 2, "N/ha");
        for (int i = 1; i <= 5; ++i) g.AddItem(std::to_string(15 + 5 * i) + "\t1" + std::to_string(i) + "\t" +
                                               std::to_string(1600 - 100 * i));
        g.show();
        g.Refresh();
    }
    // The centre of a cell of data row r (grid row r).
    QPoint CellCentre(int r, int c) { return g.visualRect(g.model()->index(r - 1, c)).center(); }
    void Click(int r, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, CellCentre(r, 1));
    }
    FlexGridView g;
};

}  // namespace

TEST_F(GridViewTest, HeaderRowAndCellsOnScreen) {
    QAbstractItemModel* m = g.model();
    EXPECT_EQ(m->rowCount(), 5);   // row 0 is the header, not a data row
    EXPECT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Top Ht");
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), "20");
    EXPECT_EQ(m->data(m->index(4, 2)).toString(), "1100");
    EXPECT_TRUE(g.horizontalHeader()->isVisible());
    EXPECT_FALSE(g.verticalHeader()->isVisible());
    EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(GridViewTest, ChangesByCodeReachTheScreenOnceBackInTheLoop) {
    g.SetTextMatrix(2, 1, "99.9");
    g.AddItem("50\t30\t900");
    g.SetColWidth(1, 630);
    // Gathered until the event loop runs.
    EXPECT_EQ(g.model()->rowCount(), 5);
    QApplication::processEvents();
    EXPECT_EQ(g.model()->rowCount(), 6);
    EXPECT_EQ(g.model()->data(g.model()->index(1, 1)).toString(), "99.9");
    EXPECT_EQ(g.columnWidth(1), TwipsToPixels(630, &g));
    g.SetRows(1);
    g.Refresh();
    EXPECT_EQ(g.model()->rowCount(), 0);
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "Age");
}

TEST_F(GridViewTest, RowsComingAndGoingKeepTheScreenInLineWithTheData) {
    // A row put in the middle and a header text changed in the same update.
    g.AddItem("22\t7\t1450", 2);
    g.SetTextMatrix(0, 1, "Height");
    g.Refresh();
    QAbstractItemModel* m = g.model();
    EXPECT_EQ(m->rowCount(), 6);
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), "22");
    EXPECT_EQ(m->data(m->index(2, 0)).toString(), "25");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Height");
    // A header of two lines is measured again, once rows are added too.
    const int oneLine = g.horizontalHeader()->sizeHint().height();
    g.SetTextMatrix(0, 2, "Stems\nper ha");
    g.AddItem("50\t30\t900");
    g.Refresh();
    EXPECT_GT(g.horizontalHeader()->sizeHint().height(), oneLine);
    // A row taken from the middle; a column the user widened goes back to
    // the default width where the data sets none.
    g.horizontalHeader()->resizeSection(0, 200);
    g.RemoveItem(1);
    g.Refresh();
    EXPECT_EQ(m->rowCount(), 6);
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), "22");
    EXPECT_EQ(m->data(m->index(5, 0)).toString(), "50");
    EXPECT_EQ(g.columnWidth(0), g.horizontalHeader()->defaultSectionSize());
}

TEST_F(GridViewTest, CodeSelectionShowsAsWholeRows) {
    g.SetRow(2);
    g.SetRowSel(4);
    g.Refresh();
    const QModelIndexList rows = g.selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(g.selectionModel()->isRowSelected(3, {}));
    EXPECT_FALSE(g.selectionModel()->isRowSelected(4, {}));
    g.SetRow(0);   // the header: nothing selected
    g.Refresh();
    EXPECT_TRUE(g.selectionModel()->selectedRows().isEmpty());
}

TEST_F(GridViewTest, UserClicksSetRowAndRowSel) {
    Click(3);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.Col(), 1);
    // Shift-click extends: Row stays the anchor, RowSel is the far end.
    Click(5, Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.RowSel(), 5);
    Click(1, Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.RowSel(), 1);
    Click(4);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.RowSel(), 4);
}

TEST(GridView, TwipsGeometryAndTabStop) {
    QWidget host;
    auto* g = new FlexGridView(&host, 2, 26);
    g->SetGeometryTwips(210, 4170, 14890, 5000);
    EXPECT_NEAR(g->LeftTwips(), 210, 15);
    EXPECT_NEAR(g->TopTwips(), 4170, 15);
    EXPECT_NEAR(g->WidthTwips(), 14890, 15);
    EXPECT_NEAR(g->HeightTwips(), 5000, 15);
    g->SetWidthTwips(15145);
    EXPECT_NEAR(g->WidthTwips(), 15145, 15);
    g->SetTabStop(false);
    EXPECT_FALSE(g->TabStop());
    g->SetTabStop(true);
    EXPECT_TRUE(g->TabStop());
}
