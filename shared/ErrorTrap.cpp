#include "ErrorTrap.h"

namespace {

// Stamps the entry's message with the date and time and hands it to the log.
void Write(Session& s, LogEntry& entry, const std::string& message) noexcept {
    try {
        if (!s.Log) return;
        const std::tm now = s.Clk ? s.Clk->Now() : std::tm{};
        entry.text = message;
        if (s.Locale) {
            entry.text.append(" ").append(s.Locale->ShortDate(now));
            entry.text.append(" ").append(s.Locale->LongTime(now));
        }
        s.Log->Append(entry);
    } catch (...) {
        // Reporting an error must never raise another.
    }
}

}  // namespace

namespace Misc {

void WriteErrorLog(Session& s, const std::string& message) noexcept {
    LogEntry entry;
    Write(s, entry, message);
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
        LogEntry entry;
        entry.location = site.location;
        entry.number = e.number();
        entry.description = e.description();
        Write(s, entry, TrapMessage(site, e.number(), e.description(), line));
    } catch (...) {
    }
}
