// The mouse pointer is the hourglass over a window while an Hourglass lives.
#pragma once

#include <QWidget>

class Hourglass {
public:
    explicit Hourglass(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
    ~Hourglass() { w_->unsetCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    QWidget* w_;
};
