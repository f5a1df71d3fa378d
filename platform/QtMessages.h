// The message service on Qt message boxes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "shared/Services.h"

class QtMessageService : public MessageService {
public:
    QtMessageService();
    int Show(const std::string& prompt, int style, const std::string& title) override;

private:
    // The window a box belongs to (see QtMessages.cpp).
    QWidget* Owner() const;

    // The program's windows in the order they were last active, latest last.
    std::vector<QPointer<QWidget>> active_;
    QObject watch_;
};
