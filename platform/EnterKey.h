// Enter and Return press the push button that has the keyboard focus, in
// every window of the program, as on the desktop the windows were drawn for.
// Where the focus is elsewhere, the keys go on as before (a dialog presses
// its default button).
#pragma once

#include <QObject>

class EnterPressesFocusedButton : public QObject {
public:
    // Watches the key presses of the whole application while it lives.
    explicit EnterPressesFocusedButton(QObject* parent = nullptr);
    ~EnterPressesFocusedButton() override;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
};
