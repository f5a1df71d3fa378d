// The manual drag of a control, over Qt's drag-and-drop: the control carries
// no data, the drop target knows what to do with the drag. The drag cursor is
// the control's drag icon at the time, whatever the target says, so that a
// handler that sets the icon changes the cursor from then on.
#pragma once

#include <QObject>
#include <QPixmap>
#include <functional>
#include <string>

class QDrag;
class QDropEvent;
class QWidget;

// A drag cursor read from an icon file. A file that is missing or cannot be
// read as a picture gives a null pixmap, which stands for the platform's
// default drag cursor.
QPixmap LoadDragCursor(const std::string& path);

class ManualDrag : public QObject {
public:
    explicit ManualDrag(QWidget* source);

    QWidget* Source() const { return source_; }

    // The cursor of the drag from now on; a null pixmap gives the default.
    void SetDragIcon(const QPixmap& icon);
    const QPixmap& DragIcon() const { return icon_; }

    // Starts the drag with the pointer at `hotSpot` inside the control and
    // returns when it has ended, dropped or abandoned. Nothing starts when no
    // mouse button is held any more; a modal window that opens over the
    // control's window during the drag ends it.
    void Drag(const QPoint& hotSpot);
    bool Dragging() const { return drag_ != nullptr; }
    // The drag now running, or null.
    QDrag* Current() const { return drag_; }

    // Whether a drag event comes from this control's drag.
    bool IsOurs(const QDropEvent* ev) const;

    // How a drag is carried out: QDrag::exec by default. Tests put their own,
    // which sends the drag events a pointer would cause.
    std::function<void(QDrag&)> Exec;
    // How a running drag is ended: QDrag::cancel by default.
    std::function<void()> Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;

private:
    void ApplyCursor();
    QByteArray Token() const;

    QWidget* source_;
    QPixmap icon_;
    QDrag* drag_ = nullptr;
    bool ending_ = false;
};
