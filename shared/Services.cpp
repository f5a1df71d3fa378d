/*
 * Implements the default services that a Session can run on without a display. Message boxes are
 * recorded and answered from a script, log entries go to a file or a list, and settings stay in
 * memory. The date and time texts share one cached locale, and their formats pass through
 * WithoutZone before Strf applies them.
 */
#include "Services.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

int RecordingMessages::Show(const std::string& prompt, int style, const std::string& title) {
    boxes.push_back({prompt, style, title.empty() ? "KELVRIN" : title});
    // Scripted answers are returned as given, without checking that the box has such a button.
    if (!answers.empty()) {
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    // The low three bits select the button set; the rest is ignored here. Style 52 gives 4, a
    // Yes/No box, while 48 gives 0 and answers OK.
    const int buttons = style & 7;
    if (buttons == 4 || buttons == 3) return question;   // Yes/No boxes
    return vbOK;
}

void FileErrorLog::Append(const LogEntry& entry) noexcept {
    try {
        // The path function runs inside the try because an exception leaving a noexcept function
        // would end the program.
        const std::string path = path_ ? path_() : std::string("ErrorLog.txt");
        std::FILE* f = std::fopen(path.c_str(), "ab");
        if (!f) return;  // a log that cannot be opened is skipped
        std::fwrite(entry.text.data(), 1, entry.text.size(), f);
        std::fwrite("\r\n", 1, 2, f);
        std::fclose(f);
    } catch (...) {
        // Reporting an error must never raise another.
    }
}

void RecordingErrorLog::Append(const LogEntry& entry) noexcept {
    try {
        entries.push_back(entry);
    } catch (...) {
    }
    // Outside the try, so the next log still gets the entry when recording it failed.
    if (next_) next_->Append(entry);
}

std::tm Clock::Now() const {
    std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

namespace {
// The user's time locale, read once from the environment.
locale_t UserTimeLocale() {
    static locale_t loc = [] {
        locale_t l = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
        // newlocale returns null when the environment names a locale that is not installed; "C"
        // then takes its place.
        if (!l) l = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
        return l;
    }();
    return loc;
}

// The locale's format with every time-zone conversion (%Z, %z) taken out,
// together with the blank before it.
std::string WithoutZone(std::string fmt) {
    for (;;) {
        std::size_t p = fmt.find("%Z");
        if (p == std::string::npos) p = fmt.find("%z");
        if (p == std::string::npos) break;
        std::size_t from = p;
        while (from > 0 && fmt[from - 1] == ' ') --from;
        // Removes the blanks and the two-character conversion together: "%H:%M %Z" becomes
        // "%H:%M". The search then restarts to catch further ones.
        fmt.erase(from, p + 2 - from);
    }
    return fmt;
}

std::string Strf(const std::string& fmt, const std::tm& t) {
    char buf[128];
    // strftime_l returns 0 when the text does not fit the buffer, so the result is then empty.
    std::size_t n = strftime_l(buf, sizeof buf, fmt.c_str(), &t, UserTimeLocale());
    return std::string(buf, n);
}
}  // namespace

std::string LocaleTexts::ShortDate(const std::tm& t) const {
    return Strf(WithoutZone(nl_langinfo_l(D_FMT, UserTimeLocale())), t);
}

std::string LocaleTexts::LongTime(const std::tm& t) const {
    return Strf(WithoutZone(nl_langinfo_l(T_FMT, UserTimeLocale())), t);
}

std::string SettingsStore::Get(const std::string& app, const std::string& section, const std::string& key,
                               const std::string& fallback) const {
    auto it = values_.find({app, section, key});
    // The fallback serves only a missing key; a saved empty value comes back empty.
    return it == values_.end() ? fallback : it->second;
}

void SettingsStore::Save(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& value) {
    values_[{app, section, key}] = value;
}
