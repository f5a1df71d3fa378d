#include "FlexGridView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMetaObject>
#include <algorithm>
#include <string>
#include <vector>

#include "Twips.h"

// The table model over the grid data. Counts are cached and change only
// inside a model reset, so the view never sees a size it was not told about.
class FlexGridModel : public QAbstractTableModel {
public:
    FlexGridModel(FlexGridData& d, QObject* parent) : QAbstractTableModel(parent), d_(d) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row() + d_.FixedRows();
        const int c = index.column();
        if (!index.isValid() || r >= d_.Rows() || c >= d_.Cols()) return {};
        if (role == Qt::DisplayRole) return QString::fromStdString(d_.TextMatrix(r, c));
        if (role == Qt::TextAlignmentRole) return Align(c);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal) return {};
        if (section < 0 || section >= d_.Cols()) return {};
        if (role == Qt::DisplayRole)
            return d_.FixedRows() > 0 && d_.Rows() > 0 ? QString::fromStdString(d_.TextMatrix(0, section)) : QString();
        if (role == Qt::TextAlignmentRole) return Align(section);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void Reset() {
        beginResetModel();
        rows_ = std::max(0, d_.Rows() - d_.FixedRows());
        cols_ = d_.Cols();
        fixed_ = d_.FixedRows();
        endResetModel();
        KeepHeader();
    }

    // Brings the counts up to the data after a change of layout. When the
    // columns and fixed rows stay, rows are only added or taken at the end
    // and every cell is told it may have changed: the header is measured
    // again only if its texts or alignments changed, where a reset would
    // measure it on every new row count. Returns false when it reset.
    // Counts the times the view was told the header may look different.
    unsigned HeaderGeneration() const { return headerGeneration_; }

    bool Resize() {
        if (d_.Cols() != cols_ || d_.FixedRows() != fixed_ || cols_ == 0) {
            Reset();
            return false;
        }
        const int rows = std::max(0, d_.Rows() - d_.FixedRows());
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            beginRemoveRows({}, rows, rows_ - 1);
            rows_ = rows;
            endRemoveRows();
        }
        CellsChanged();
        return true;
    }

    void CellsChanged() {
        if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        // Only the header sections whose text or alignment changed.
        int first = -1, last = -1;
        for (int c = 0; c < cols_; ++c) {
            if (HeaderText(c) == headerTexts_[static_cast<std::size_t>(c)] &&
                d_.ColAlignment(c) == headerAligns_[static_cast<std::size_t>(c)])
                continue;
            if (first < 0) first = c;
            last = c;
        }
        if (first < 0) return;
        KeepHeader();
        emit headerDataChanged(Qt::Horizontal, first, last);
    }

private:
    std::string HeaderText(int c) const { return d_.FixedRows() > 0 && d_.Rows() > 0 ? d_.TextMatrix(0, c) : std::string(); }

    // The header as the view was last told of it.
    void KeepHeader() {
        ++headerGeneration_;
        headerTexts_.resize(static_cast<std::size_t>(cols_));
        headerAligns_.resize(static_cast<std::size_t>(cols_));
        for (int c = 0; c < cols_; ++c) {
            headerTexts_[static_cast<std::size_t>(c)] = HeaderText(c);
            headerAligns_[static_cast<std::size_t>(c)] = d_.ColAlignment(c);
        }
    }

    QVariant Align(int c) const {
        const int a = d_.ColAlignment(c);
        const Qt::Alignment h = a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(Qt::Alignment(h | Qt::AlignVCenter));
    }

    FlexGridData& d_;
    int rows_ = 0;
    int cols_ = 0;
    int fixed_ = 0;
    std::vector<std::string> headerTexts_;
    std::vector<int> headerAligns_;
    unsigned headerGeneration_ = 0;
};

namespace {

// The column header. Its height comes from measuring the text of every
// section, which Qt repeats whenever the view's geometry is brought up to
// date after some unrelated change; the measure is kept here until the
// header's texts, alignments, section count, font or style change.
class FlexGridHeader : public QHeaderView {
public:
    FlexGridHeader(const FlexGridModel& m, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(m) {
        // As the table view sets up its own header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override {
        const bool same = hint_.isValid() && generation_ == model_.HeaderGeneration() && count_ == count() &&
                          style_ == style() && font_ == font();
        if (same) return hint_;
        hint_ = QHeaderView::sizeHint();
        generation_ = model_.HeaderGeneration();
        count_ = count();
        style_ = style();
        font_ = font();
        return hint_;
    }

private:
    const FlexGridModel& model_;
    mutable QSize hint_;
    mutable unsigned generation_ = 0;
    mutable int count_ = -1;
    mutable const QStyle* style_ = nullptr;
    mutable QFont font_;
};

}  // namespace

FlexGridView::FlexGridView(QWidget* parent, int rows, int cols) : QTableView(parent), FlexGridData(rows, cols) {
    model_ = new FlexGridModel(*this, this);
    setHorizontalHeader(new FlexGridHeader(*model_, this));
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // The grid's text is a point smaller than the window's, so that the
    // narrow columns hold their numbers.
    QFont small = font();
    if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() - 1);
    setFont(small);
    horizontalHeader()->setFont(small);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(4);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) { OnViewCurrentChanged(cur); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection&) { OnViewSelectionChanged(); });
    SetListener([this](Change c) { OnDataChange(c); });
    layoutDirty_ = selectionDirty_ = true;
    Flush();
}

FlexGridView::~FlexGridView() { SetListener(nullptr); }

void FlexGridView::OnDataChange(Change c) {
    if (syncing_) return;
    switch (c) {
    case Change::Layout: layoutDirty_ = true; break;
    case Change::Cells: cellsDirty_ = true; break;
    case Change::Selection: selectionDirty_ = true; break;
    }
    if (!pending_) {
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { Flush(); }, Qt::QueuedConnection);
    }
}

void FlexGridView::Refresh() { Flush(); }

void FlexGridView::Flush() {
    pending_ = false;
    if (layoutDirty_) {
        ApplyLayout();
        selectionDirty_ = true;
    } else if (cellsDirty_) {
        model_->CellsChanged();
    }
    if (selectionDirty_) ApplySelection();
    layoutDirty_ = cellsDirty_ = selectionDirty_ = false;
}

void FlexGridView::ApplyLayout() {
    syncing_ = true;
    // Kept columns go back to the default width where the data sets none, as
    // a reset would give them.
    const bool kept = model_->Resize();
    const int fallback = horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < Cols(); ++c) {
        const int w = ColWidth(c);
        if (w >= 0)
            setColumnWidth(c, TwipsToPixels(w, this));
        else if (kept)
            setColumnWidth(c, fallback);
    }
    syncing_ = false;
}

void FlexGridView::ApplySelection() {
    syncing_ = true;
    QItemSelectionModel* sm = selectionModel();
    const int fixed = FixedRows();
    const int dataRows = model_->rowCount();
    const int r = Row() - fixed;
    if (r < 0 || r >= dataRows || Cols() == 0) {
        sm->clearSelection();
        sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const int top = std::clamp(std::min(Row(), RowSel()) - fixed, 0, dataRows - 1);
        const int bottom = std::clamp(std::max(Row(), RowSel()) - fixed, 0, dataRows - 1);
        const int c = std::clamp(Col(), 0, Cols() - 1);
        const int moving = std::clamp(RowSel() - fixed, 0, dataRows - 1);
        sm->setCurrentIndex(model_->index(moving, c), QItemSelectionModel::NoUpdate);
        // A grid that selects cells shows the columns Col to ColSel; one that
        // selects rows shows them whole.
        const bool cells = selectionBehavior() == QAbstractItemView::SelectItems;
        const int left = cells ? std::clamp(std::min(Col(), ColSel()), 0, Cols() - 1) : 0;
        const int right = cells ? std::clamp(std::max(Col(), ColSel()), 0, Cols() - 1) : Cols() - 1;
        const QItemSelection sel(model_->index(top, left), model_->index(bottom, right));
        sm->select(sel, QItemSelectionModel::ClearAndSelect);
        scrollTo(model_->index(moving, c));
    }
    syncing_ = false;
}

void FlexGridView::OnViewCurrentChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    SyncFromView();
    emit rowClicked(Row());
}

void FlexGridView::OnViewSelectionChanged() {
    if (syncing_) return;
    SyncFromView();
}

// The view's selection in the grid's terms: Row is the anchor of a selection
// and RowSel its moving end (the view's current row).
void FlexGridView::SyncFromView() {
    const QModelIndex cur = selectionModel()->currentIndex();
    const QModelIndexList rows = selectionModel()->selectedRows();
    const int fixed = FixedRows();
    int curRow = cur.isValid() ? cur.row() : -1;
    int top = curRow, bottom = curRow;
    if (!rows.isEmpty()) {
        top = bottom = rows.front().row();
        for (const QModelIndex& i : rows) {
            top = std::min(top, i.row());
            bottom = std::max(bottom, i.row());
        }
        if (curRow < top || curRow > bottom) curRow = bottom;
    }
    if (curRow < 0) return;
    const int anchor = top == bottom ? curRow : (curRow == top ? bottom : top);
    syncing_ = true;
    if (anchor + fixed < Rows() && curRow + fixed < Rows()) {
        FlexGridData::SetRow(anchor + fixed);
        if (cur.isValid() && cur.column() < Cols()) FlexGridData::SetCol(cur.column());
        FlexGridData::SetRowSel(curRow + fixed);
    }
    syncing_ = false;
}

void FlexGridView::SetGeometryTwips(double left, double top, double width, double height) {
    setGeometry(TwipsToPixels(left, this), TwipsToPixels(top, this), TwipsToPixels(width, this) + stretchWidth_,
                TwipsToPixels(height, this) + stretchHeight_);
}
double FlexGridView::LeftTwips() const { return PixelsToTwips(x(), this); }
double FlexGridView::TopTwips() const { return PixelsToTwips(y(), this); }
double FlexGridView::WidthTwips() const { return PixelsToTwips(width() - stretchWidth_, this); }
double FlexGridView::HeightTwips() const { return PixelsToTwips(height() - stretchHeight_, this); }
void FlexGridView::SetLeftTwips(double left) { move(TwipsToPixels(left, this), y()); }
void FlexGridView::SetTopTwips(double top) { move(x(), TwipsToPixels(top, this)); }
void FlexGridView::SetWidthTwips(double w) { resize(TwipsToPixels(w, this) + stretchWidth_, height()); }
void FlexGridView::SetHeightTwips(double h) { resize(width(), TwipsToPixels(h, this) + stretchHeight_); }
void FlexGridView::SetStretch(int w, int h) {
    if (w == stretchWidth_ && h == stretchHeight_) return;
    resize(std::max(1, width() - stretchWidth_ + w), std::max(1, height() - stretchHeight_ + h));
    stretchWidth_ = w;
    stretchHeight_ = h;
}

void FlexGridView::SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }
bool FlexGridView::TabStop() const { return focusPolicy() != Qt::NoFocus; }
