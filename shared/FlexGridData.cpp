/*
 * Keeps a table of text cells and its current cell consistent while callers resize, edit and
 * select, and tells the listener after each change. Setters test their arguments first, so a bad
 * index or count raises a run-time error before anything is altered or announced. Row lengths,
 * widths and alignments must all match the column count, so SetCols resizes them together and
 * AddItem builds rows of that length.
 */
#include "FlexGridData.h"

#include <algorithm>

#include "Runtime.h"

FlexGridData::FlexGridData(int rows, int cols) {
    // Columns come first so that SetRows creates its rows at full width.
    SetCols(cols);
    SetRows(rows);
}

void FlexGridData::SetRows(int rows) {
    if (rows < 0) rt::Raise(rt::ErrInvalidCall);
    cells_.resize(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols_)));
    if (fixedRows_ > rows) fixedRows_ = rows;
    // std::clamp needs a low bound not above the high one, hence the min; with no rows both are 0.
    // Shrinking from 5 rows to 3 with one fixed row gives bounds 1 and 2, so a current row 4
    // becomes 2. A current row among the fixed ones moves down past them if a data row exists.
    const int lastRow = std::max(0, rows - 1);
    const int firstData = std::min(fixedRows_, lastRow);
    row_ = std::clamp(row_, firstData, lastRow);
    rowSel_ = std::clamp(rowSel_, firstData, lastRow);
    Notify(Change::Layout);
}

void FlexGridData::SetCols(int cols) {
    if (cols < 0) rt::Raise(rt::ErrInvalidCall);
    cols_ = cols;
    for (auto& r : cells_) r.resize(static_cast<std::size_t>(cols));
    // New columns start with width -1 and alignment 0; existing ones keep theirs.
    widths_.resize(static_cast<std::size_t>(cols), -1);
    aligns_.resize(static_cast<std::size_t>(cols), 0);
    if (fixedCols_ > cols) fixedCols_ = cols;
    const int lastCol = std::max(0, cols - 1);
    col_ = std::clamp(col_, 0, lastCol);
    colSel_ = std::clamp(colSel_, 0, lastCol);
    Notify(Change::Layout);
}

void FlexGridData::SetFixedRows(int n) {
    if (n < 0 || n > Rows()) rt::Raise(rt::ErrInvalidCall);
    fixedRows_ = n;
    Notify(Change::Layout);
}

void FlexGridData::SetFixedCols(int n) {
    if (n < 0 || n > Cols()) rt::Raise(rt::ErrInvalidCall);
    fixedCols_ = n;
    Notify(Change::Layout);
}

void FlexGridData::CheckRow(int r) const {
    if (r < 0 || r >= Rows()) rt::Raise(rt::ErrSubscript);
}

void FlexGridData::CheckCol(int c) const {
    if (c < 0 || c >= Cols()) rt::Raise(rt::ErrSubscript);
}

void FlexGridData::SetRow(int r) {
    CheckRow(r);
    row_ = rowSel_ = r;
    Notify(Change::Selection);
}

void FlexGridData::SetCol(int c) {
    CheckCol(c);
    col_ = colSel_ = c;
    Notify(Change::Selection);
}

void FlexGridData::SetRowSel(int r) {
    CheckRow(r);
    rowSel_ = r;
    Notify(Change::Selection);
}

void FlexGridData::SetColSel(int c) {
    CheckCol(c);
    colSel_ = c;
    Notify(Change::Selection);
}

const std::string& FlexGridData::TextMatrix(int r, int c) const {
    CheckRow(r);
    CheckCol(c);
    return cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

void FlexGridData::SetTextMatrix(int r, int c, const std::string& text) {
    CheckRow(r);
    CheckCol(c);
    cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = text;
    Notify(Change::Cells);
}

void FlexGridData::SetRowTexts(int r, std::vector<std::string>&& texts) {
    CheckRow(r);
    // Too many texts raise the subscript error before any cell is written: 3 texts in 2 columns
    // check column 2. With fewer texts, the remaining cells keep their old content.
    if (texts.size() > static_cast<std::size_t>(cols_)) CheckCol(static_cast<int>(texts.size()) - 1);
    std::vector<std::string>& row = cells_[static_cast<std::size_t>(r)];
    for (std::size_t c = 0; c < texts.size(); ++c) row[c] = std::move(texts[c]);
    Notify(Change::Cells);
}

void FlexGridData::AddItem(const std::string& tabbedText) { AddItem(tabbedText, Rows()); }

void FlexGridData::AddItem(const std::string& tabbedText, int index) {
    if (index < 0 || index > Rows()) rt::Raise(rt::ErrSubscript);
    std::vector<std::string> row(static_cast<std::size_t>(cols_));
    std::size_t c = 0, start = 0;
    // Surplus pieces are dropped and missing ones leave empty cells: three pieces in two columns
    // keep the first two.
    while (c < row.size()) {
        const std::size_t tab = tabbedText.find('\t', start);
        row[c++] = tabbedText.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // An index equal to Rows() appends. The current row and selection keep their numbers, so a row
    // inserted above them changes which text they refer to.
    cells_.insert(cells_.begin() + index, std::move(row));
    Notify(Change::Layout);
}

void FlexGridData::RemoveItem(int index) {
    CheckRow(index);
    cells_.erase(cells_.begin() + index);
    if (fixedRows_ > Rows()) fixedRows_ = Rows();
    // Removing row 1 of 2 while it is current leaves row 0 current, even if that row is fixed.
    const int lastRow = std::max(0, Rows() - 1);
    row_ = std::min(row_, lastRow);
    rowSel_ = std::min(rowSel_, lastRow);
    Notify(Change::Layout);
}

void FlexGridData::Clear() {
    for (auto& r : cells_)
        for (auto& c : r) c.clear();
    Notify(Change::Cells);
}

int FlexGridData::ColWidth(int c) const {
    CheckCol(c);
    return widths_[static_cast<std::size_t>(c)];
}

void FlexGridData::SetColWidth(int c, int twips) {
    CheckCol(c);
    widths_[static_cast<std::size_t>(c)] = twips;
    Notify(Change::Layout);
}

int FlexGridData::ColAlignment(int c) const {
    CheckCol(c);
    return aligns_[static_cast<std::size_t>(c)];
}

void FlexGridData::SetColAlignment(int c, int alignment) {
    CheckCol(c);
    aligns_[static_cast<std::size_t>(c)] = alignment;
    Notify(Change::Layout);
}
