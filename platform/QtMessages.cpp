#include "QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace {

bool OnScreen(const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); }

}  // namespace

QtMessageService::QtMessageService() {
    if (!qApp) return;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &watch_, [this](QWindow*) {
        QWidget* w = QApplication::activeWindow();
        if (!w || qobject_cast<QMessageBox*>(w)) return;
        std::erase_if(active_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
        active_.emplace_back(w);
    });
}

// The window the user works in, on the screen: a box is centred on it and
// stays in front of it. A window hidden meanwhile (closed just before, or
// loaded unseen) is never the owner; a command from a menu, whose popup has
// just gone, gets the window of the menu.
QWidget* QtMessageService::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget(); OnScreen(modal)) return modal;
    if (QWidget* active = QApplication::activeWindow(); OnScreen(active)) return active;
    for (auto it = active_.rbegin(); it != active_.rend(); ++it)
        if (OnScreen(*it)) return it->data();
    return nullptr;
}

int QtMessageService::Show(const std::string& prompt, int style, const std::string& title) {
    QMessageBox box(Owner());
    box.setWindowTitle(QString::fromStdString(title.empty() ? std::string("KELVRIN") : title));
    box.setText(QString::fromStdString(prompt));
    // Icon: 16 critical, 32 question, 48 exclamation, 64 information.
    switch (style & 0x70) {
        case 16: box.setIcon(QMessageBox::Critical); break;
        case 32: box.setIcon(QMessageBox::Question); break;
        case 48: box.setIcon(QMessageBox::Warning); break;
        case 64: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // Buttons: 0 OK, 1 OK and Cancel, 4 Yes and No.
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (style & 7) {
        case 1:
            ok = box.addButton(QMessageBox::Ok);
            cancel = box.addButton(QMessageBox::Cancel);
            box.setDefaultButton(ok);
            break;
        case 4:
            yes = box.addButton(QMessageBox::Yes);
            no = box.addButton(QMessageBox::No);
            box.setDefaultButton(yes);
            break;
        default:
            ok = box.addButton(QMessageBox::Ok);
            break;
    }
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    if (pressed == yes && yes) return vbYes;
    if (pressed == no && no) return vbNo;
    if (pressed == cancel && cancel) return vbCancel;
    if (!pressed) {
        // Closed with Escape or the title bar: the safe answer of the box.
        if (no) return vbNo;
        if (cancel) return vbCancel;
    }
    return vbOK;
}
