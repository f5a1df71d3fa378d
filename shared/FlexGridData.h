// The grid model the windows rely on: a table of text cells with fixed rows and
// columns at the top and left, a current cell (Row, Col) apart from the far
// corner of the selection (RowSel, ColSel), column widths in twips and column
// alignments. Logic reads and writes cells without widgets; the Qt view in the
// platform layer follows it through the change callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

class FlexGridData {
public:
    enum class Change { Layout, Cells, Selection };
    using Listener = std::function<void(Change)>;

    FlexGridData(int rows = 2, int cols = 2);

    int Rows() const { return static_cast<int>(cells_.size()); }
    int Cols() const { return cols_; }
    // Changing Rows or Cols keeps the cells that stay; new cells are empty.
    void SetRows(int rows);
    void SetCols(int cols);

    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int n);
    void SetFixedCols(int n);

    // The current cell. Setting Row or Col also moves RowSel or ColSel there.
    // A row or column out of range is run-time error 9.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int r);
    void SetCol(int c);
    int RowSel() const { return rowSel_; }
    int ColSel() const { return colSel_; }
    void SetRowSel(int r);
    void SetColSel(int c);

    // Text of a cell; out of range is run-time error 9.
    const std::string& TextMatrix(int r, int c) const;
    void SetTextMatrix(int r, int c, const std::string& text);
    // The texts of a row's first cells at once (a whole row written by code):
    // one change for all of them.
    void SetRowTexts(int r, std::vector<std::string>&& texts);
    // Text of the current cell.
    const std::string& Text() const { return TextMatrix(row_, col_); }
    void SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }

    // Adds a row whose cells are the tab-separated pieces of the text, at the
    // end or before the given row.
    void AddItem(const std::string& tabbedText);
    void AddItem(const std::string& tabbedText, int index);
    void RemoveItem(int index);
    // Empties every cell; the size stays.
    void Clear();

    int ColWidth(int c) const;
    void SetColWidth(int c, int twips);
    // 0 left, 1 centre, 2 right (the view's alignment of the column's cells).
    int ColAlignment(int c) const;
    void SetColAlignment(int c, int alignment);

    // One listener (the view). Called after every change.
    void SetListener(Listener l) { listener_ = std::move(l); }

private:
    void Notify(Change c) const {
        if (listener_) listener_(c);
    }
    void CheckRow(int r) const;
    void CheckCol(int c) const;

    std::vector<std::vector<std::string>> cells_;
    int cols_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 1, col_ = 0, rowSel_ = 1, colSel_ = 0;
    std::vector<int> widths_;
    std::vector<int> aligns_;
    Listener listener_;
};
