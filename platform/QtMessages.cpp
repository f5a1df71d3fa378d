#include "QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int QtMessageService::Show(const std::string& prompt, int style, const std::string& title) {
    QMessageBox box(QApplication::activeWindow());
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
