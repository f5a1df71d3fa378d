// The stand-table grid on screen: a table view that is also the grid's data.
//
// Row 0 of the data is the fixed header and shows as the view's column
// header, which stays in place while the rows scroll. The view selects whole
// rows (a grid set to select items shows its current cell instead). It follows the data both ways: a change made by code (cells, size,
// widths, Row/RowSel) reaches the screen, and a click or a shift-click of the
// user sets Row and RowSel in the data. Screen updates are gathered and made
// once control is back in the event loop, so a long run of writes costs one
// repaint; Refresh() makes them at once.
#pragma once

#include <QTableView>

#include "shared/FlexGridData.h"

class FlexGridModel;

class FlexGridView : public QTableView, public FlexGridData {
    Q_OBJECT
public:
    explicit FlexGridView(QWidget* parent = nullptr, int rows = 2, int cols = 2);
    ~FlexGridView() override;

    // Brings the screen up to date with the data now.
    void Refresh();

    // Position and size of the grid in twips.
    void SetGeometryTwips(double left, double top, double width, double height);
    double LeftTwips() const;
    double TopTwips() const;
    double WidthTwips() const;
    double HeightTwips() const;
    void SetLeftTwips(double left);
    void SetTopTwips(double top);
    void SetWidthTwips(double width);
    void SetHeightTwips(double height);
    // Pixels the window gives the grid beyond the size set in twips (a window
    // enlarged past its designed size). The sizes read back in twips are the
    // ones set, whatever the stretch.
    void SetStretch(int width, int height);

    // In or out of the keyboard tab order.
    void SetTabStop(bool on);
    bool TabStop() const;

signals:
    // The user moved the current row (click, shift-click, keys).
    void rowClicked(int row);

private:
    void OnDataChange(Change c);
    void Flush();
    void ApplyLayout();
    void ApplySelection();
    void OnViewCurrentChanged(const QModelIndex& current);
    void OnViewSelectionChanged();
    void SyncFromView();

    FlexGridModel* model_ = nullptr;
    bool pending_ = false;
    bool layoutDirty_ = false;
    bool cellsDirty_ = false;
    bool selectionDirty_ = false;
    bool syncing_ = false;   // the view is being set from the data
    int stretchWidth_ = 0;
    int stretchHeight_ = 0;
};
