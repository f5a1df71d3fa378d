// The clipboard service on the system clipboard (plain text).
#pragma once

#include "shared/Services.h"

class QtClipboardService : public ClipboardService {
public:
    QtClipboardService() = default;
    // Gives up the clipboard and the selection the program still owns, so
    // that the end of the process waits for no clipboard manager to take
    // them over; the main window's shut-down has emptied the clipboard.
    ~QtClipboardService() override;
    QtClipboardService(const QtClipboardService&) = delete;
    QtClipboardService& operator=(const QtClipboardService&) = delete;
    void Clear() override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
};
