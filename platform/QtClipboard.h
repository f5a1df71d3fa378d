// The clipboard service on the system clipboard (plain text).
#pragma once

#include "shared/Services.h"

class QtClipboardService : public ClipboardService {
public:
    void Clear() override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
};
