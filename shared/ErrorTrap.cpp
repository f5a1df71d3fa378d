#include "ErrorTrap.h"

namespace {

// Stamps the entry's message with the date and time and hands it to the log.
// The line is built by appending: GCC 12 warns (-Wrestrict) on a literal put
// before a temporary string, where the inlined copy of the standard library
// cannot be proved free of overlap; the code was sound, the warning is not a
// fault of ours, but appending says the same without it.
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
    // Appended piece by piece, as the log line itself is (see Write).
    std::string m = site.form == 1 ? "Error # :" : "Error ";
    m.append(std::to_string(number)).append(site.form == 1 ? "  " : site.separator).append(description);
    if (site.withLine) m.append(" in line ").append(std::to_string(line));
    m.append(site.location);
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
