/*
 * Sets up a Session with default services and builds paths in its application folder.
 */
#include "Session.h"

Session::Session()
    : Messages(std::make_unique<RecordingMessages>()),
      Log(std::make_unique<FileErrorLog>([this] { return AppPath("ErrorLog.txt"); })),
      Clk(std::make_unique<Clock>()),
      Locale(std::make_unique<LocaleTexts>()),
      Settings(std::make_unique<SettingsStore>()),
      Clipboard(std::make_unique<ClipboardService>()) {}

Session::~Session() = default;

std::string Session::AppPath(const std::string& fileName) const {
    if (AppFolder.empty()) return fileName;
    if (AppFolder.back() == '/') return AppFolder + fileName;
    return AppFolder + "/" + fileName;
}
