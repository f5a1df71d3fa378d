#include "ErrorTrap.h"

#include <cstdio>

namespace Misc {

void WriteErrorLog(Session& s, const std::string& message) noexcept {
    try {
        const std::tm now = s.Clk ? s.Clk->Now() : std::tm{};
        std::string line = message;
        if (s.Locale) line += " " + s.Locale->ShortDate(now) + " " + s.Locale->LongTime(now);
        line += "\r\n";
        const std::string path = s.AppPath("ErrorLog.txt");
        std::FILE* f = std::fopen(path.c_str(), "ab");
        if (!f) return;  // a log that cannot be opened is skipped
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    } catch (...) {
        // Reporting an error must never raise another.
    }
}

}  // namespace Misc

std::string TrapMessage(const TrapSite& site, int number, const std::string& description, int line) {
    std::string m;
    if (site.form == 1)
        m = "Error # :" + std::to_string(number) + "  " + description;
    else
        m = "Error " + std::to_string(number) + site.separator + description;
    if (site.withLine) m += " in line " + std::to_string(line);
    m += site.location;
    return m;
}

void LogTrap(Session& s, const TrapSite& site, const rt::RuntimeError& e, int line) noexcept {
    try {
        Misc::WriteErrorLog(s, TrapMessage(site, e.number(), e.description(), line));
    } catch (...) {
    }
}
