// The message service on Qt message boxes.
#pragma once

#include "shared/Services.h"

class QWidget;

class QtMessageService : public MessageService {
public:
    int Show(const std::string& prompt, int style, const std::string& title) override;
};
