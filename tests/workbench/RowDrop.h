// A stand-table row dragged with Shift held and dropped on the Grow-from age
// box, as the pointer would do it: the press on the row starts the drag and
// the drag events go to the main window at the box.
#pragma once

#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <functional>

#include "platform/ManualDrag.h"
#include "workbench/frmMain.h"

// True when the row was dropped; the main window must be on screen.
inline bool DropRowOnGrowFrom(frmMain& f, int row) {
    FlexGridView& g = *f.flxMain;
    g.SetRow(row);
    g.Refresh();
    g.scrollTo(g.model()->index(row - 1, 1));
    bool dropped = false;
    const std::function<void(QDrag&)> exec = f.DragSource->Exec;
    f.DragSource->Exec = [&](QDrag& d) {
        QWindow* win = f.windowHandle();
        const QPoint p = f.txtFromA->mapTo(&f, f.txtFromA->rect().center());
        QDragEnterEvent enter(p, Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(win, &enter);
        if (!enter.isAccepted()) return;
        QDropEvent drop(QPointF(p), Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(win, &drop);
        dropped = drop.isAccepted();
    };
    const QPoint at = g.visualRect(g.model()->index(row - 1, 1)).center();
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    f.DragSource->Exec = exec;
    return dropped;
}
