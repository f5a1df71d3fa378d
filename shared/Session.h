// A Session owns the shared state and the services every procedure uses.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Declarations.h"
#include "Services.h"

struct Session {
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Declarations D;
    MdlNpv Npv;

    std::unique_ptr<MessageService> Messages;
    std::unique_ptr<ErrorLogService> Log;          // "ErrorLog.txt" in AppFolder by default
    std::unique_ptr<Clock> Clk;
    std::unique_ptr<LocaleTexts> Locale;
    std::unique_ptr<SettingsStore> Settings;
    std::unique_ptr<ClipboardService> Clipboard;
    std::unique_ptr<MediaDeviceBase> Media;        // set by the windows layer
    std::unique_ptr<WindowRegistryBase> Windows;   // set by the windows layer
    std::unique_ptr<DataFilesBase> Files;          // set by the start-up reading of the data files

    // Set by the windows layer: readies the price classes for a lookup by
    // loading the price window unseen when it is not loaded (its load step
    // makes the selected list active). Unset, the lookup makes the selected
    // list active itself.
    std::function<void()> LoadPriceWindow;

    // Folder of the executable: data files, the previous-run file and the log.
    std::string AppFolder = ".";

    // The full path of a file in the application folder.
    std::string AppPath(const std::string& fileName) const;
};
