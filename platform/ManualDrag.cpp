#include "ManualDrag.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

// Marks the drags of this program's controls; they carry nothing else.
constexpr const char* DragFormat = "application/x-kelvrin-control-drag";

// The outline of the dragged control, as the drag shows it under the cursor.
QPixmap Outline(const QWidget* w) {
    const int width = std::clamp(w->width(), 1, 4096);
    const int height = std::clamp(w->height(), 1, 512);
    QPixmap p(width, height);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    QPen pen(Qt::darkGray);
    pen.setWidth(2);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(QRect(1, 1, width - 2, height - 2));
    return p;
}

}  // namespace

QPixmap LoadDragCursor(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) return {};
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) return {};
    return QPixmap::fromImage(image);
}

ManualDrag::ManualDrag(QWidget* source) : QObject(source), source_(source) {
    Exec = [](QDrag& d) { d.exec(Qt::MoveAction); };
    Cancel = [] { QDrag::cancel(); };
}

void ManualDrag::SetDragIcon(const QPixmap& icon) {
    icon_ = icon;
    ApplyCursor();
}

void ManualDrag::ApplyCursor() {
    if (!drag_) return;
    // Every action shows the icon: the cursor does not tell a drop target
    // from another control, the handlers do by setting the icon.
    for (Qt::DropAction a : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction, Qt::IgnoreAction})
        drag_->setDragCursor(icon_, a);
}

void ManualDrag::Drag(const QPoint& hotSpot) {
    if (drag_) return;   // one drag at a time
    // The press that asks for the drag has already ended when a message box
    // opened by it (the focus-out check of the box the press left) took the
    // release: a drag started now would run with no button held.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(DragFormat), Token());
    QDrag drag(source_);
    drag.setMimeData(mime);
    drag.setPixmap(Outline(source_));
    drag.setHotSpot(QPoint(std::clamp(hotSpot.x(), 0, drag.pixmap().width() - 1),
                           std::clamp(hotSpot.y(), 0, drag.pixmap().height() - 1)));
    drag_ = &drag;
    ApplyCursor();
    // A modal box that opens while the drag runs with the button held (it
    // blocks the window of the dragged control) ends the drag.
    QWidget* window = source_->window();
    window->installEventFilter(this);
    struct Done {
        ManualDrag& m;
        QWidget* window;
        ~Done() {
            window->removeEventFilter(&m);
            m.drag_ = nullptr;
        }
    } done{*this, window};
    Exec(drag);
}

bool ManualDrag::eventFilter(QObject* watched, QEvent* ev) {
    // Once the button is released the drag is ending by itself (a box opened
    // by the drop, for instance, is left to the drop).
    if (drag_ && ev->type() == QEvent::WindowBlocked && !ending_ && QGuiApplication::mouseButtons() != Qt::NoButton) {
        ending_ = true;
        Cancel();
        ending_ = false;
        drag_ = nullptr;
    }
    return QObject::eventFilter(watched, ev);
}

QByteArray ManualDrag::Token() const {
    // The process and this object: a drag of another copy of the program
    // carries the same format but not the same token.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(reinterpret_cast<quintptr>(this));
}

bool ManualDrag::IsOurs(const QDropEvent* ev) const {
    const QMimeData* m = ev->mimeData();
    return drag_ && m && m->hasFormat(QString::fromLatin1(DragFormat)) &&
           m->data(QString::fromLatin1(DragFormat)) == Token();
}
