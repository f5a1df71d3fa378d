// Test fixtures shared by every test folder: a session with fakes and a
// temporary application folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "shared/Session.h"

// A clock that always answers the time it was given.
class FixedClock : public Clock {
public:
    explicit FixedClock(std::tm t) : t_(t) {}
    std::tm Now() const override { return t_; }
    std::tm t_;
};

// Date and time texts in one fixed form: "dd/mm/yyyy" and "hh:mm:ss".
class FixedLocale : public LocaleTexts {
public:
    std::string ShortDate(const std::tm& t) const override;
    std::string LongTime(const std::tm& t) const override;
};

// A clipboard that another program holds: it takes nothing and keeps
// answering that program's text.
class HeldClipboard : public ClipboardService {
public:
    void Clear() override {}
    void SetText(const std::string&) override {}
    std::string Text() const override { return "held by another program"; }
};

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes bytes to a file in the folder; returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    // Reads a file of the folder whole ("" when missing).
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// A session whose message boxes are recorded, whose clock is fixed at
// 2026-03-14 09:26:53 and whose application folder is a fresh temporary folder.
// Its error log keeps each entry and also writes "ErrorLog.txt" there.
struct TestSession {
    TestSession();
    TempDir dir;
    Session s;
    RecordingMessages* msgs;   // owned by s
    RecordingErrorLog* log;    // owned by s
    FixedClock* clock;         // owned by s
};

// Reads a whole file ("" when missing).
std::string ReadFile(const std::filesystem::path& p);
