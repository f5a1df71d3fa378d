#include "EnterKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

EnterPressesFocusedButton::EnterPressesFocusedButton(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

EnterPressesFocusedButton::~EnterPressesFocusedButton() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool EnterPressesFocusedButton::eventFilter(QObject* watched, QEvent* ev) {
    if (ev->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) return false;
    if (ke->modifiers() & ~Qt::KeypadModifier) return false;
    // Key events reach the focus widget first; only a button that has the
    // focus itself is pressed here.
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus()) return false;
    // The key is the button's, pressed or not: a disabled button never
    // passes it on to the window's default button.
    if (button->isEnabled()) button->click();
    return true;
}
