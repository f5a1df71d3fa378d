/*
 * Gives each test a session with predictable messages, clock, locale and error log, working in a
 * temporary folder of its own. The folder exists before the session is wired to it and, as the
 * member declared first, is removed after the session is destroyed. Files pass through it as raw
 * bytes, so line endings survive.
 */
#include "Fixtures.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

std::string FixedLocale::ShortDate(const std::tm& t) const {
    char b[32];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return b;
}

std::string FixedLocale::LongTime(const std::tm& t) const {
    char b[32];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return b;
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("kelvrin-test-" + std::to_string(rd()));
        // False means the name is already taken, so another number is drawn; other failures throw.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner rights come back first, since a folder left read-only could not be emptied; errors go
    // to ec because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& bytes) const {
    auto p = path_ / name;
    std::ofstream f(p, std::ios::binary);
    f << bytes;
    return p;
}

std::string TempDir::Read(const std::string& name) const { return ReadFile(path_ / name); }

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return {};
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

static std::tm FixedTime() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // Months count from 0, so 2 is March.
    t.tm_mon = 2;
    t.tm_mday = 14;
    t.tm_hour = 9;
    t.tm_min = 26;
    t.tm_sec = 53;
    return t;
}

TestSession::TestSession() {
    auto m = std::make_unique<RecordingMessages>();
    // The plain pointer is taken before the move empties m.
    msgs = m.get();
    s.Messages = std::move(m);
    auto c = std::make_unique<FixedClock>(FixedTime());
    clock = c.get();
    s.Clk = std::move(c);
    s.Locale = std::make_unique<FixedLocale>();
    s.AppFolder = dir.str();
    // The recorder takes over the session's existing log, then replaces it in s.Log.
    auto l = std::make_unique<RecordingErrorLog>(std::move(s.Log));
    log = l.get();
    s.Log = std::move(l);
}
