// The services a Session offers. Each is an interface with a plain default
// that needs no display; the windows install the Qt ones, tests install fakes.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Message boxes. Buttons pressed: OK 1, Cancel 2, Yes 6, No 7.
enum MsgButton : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows one box; an empty title becomes "KELVRIN". Returns the button pressed.
    virtual int Show(const std::string& prompt, int style, const std::string& title) = 0;
};

// Records each box and answers from a script (then OK, or Yes for a Yes/No box
// when the script has run out). Used where no display is wanted.
class RecordingMessages : public MessageService {
public:
    struct Box {
        std::string prompt;
        int style;
        std::string title;
    };
    int Show(const std::string& prompt, int style, const std::string& title) override;
    std::vector<Box> boxes;
    std::vector<int> answers;   // consumed from the front
    int question = vbYes;       // the answer to a Yes/No box when none is left
};

// The error log. Each entry is one line of "ErrorLog.txt": the trap's location,
// error number and description where a trap wrote it (empty and 0 for a plain
// message), and the line as written, date and time included, without CR LF.
struct LogEntry {
    std::string location;
    int number = 0;
    std::string description;
    std::string text;
};

class ErrorLogService {
public:
    virtual ~ErrorLogService() = default;
    // Never throws: a log that cannot be written is skipped.
    virtual void Append(const LogEntry& entry) noexcept = 0;
};

// Appends each entry's text and CR LF to a file, opened for each line so the
// file is complete whenever the program stops.
class FileErrorLog : public ErrorLogService {
public:
    // `path` gives the file's path at the time of each write.
    explicit FileErrorLog(std::function<std::string()> path) : path_(std::move(path)) {}
    void Append(const LogEntry& entry) noexcept override;

private:
    std::function<std::string()> path_;
};

// Keeps every entry, and hands it on to another log when given one.
class RecordingErrorLog : public ErrorLogService {
public:
    explicit RecordingErrorLog(std::unique_ptr<ErrorLogService> next = nullptr) : next_(std::move(next)) {}
    void Append(const LogEntry& entry) noexcept override;
    std::vector<LogEntry> entries;

private:
    std::unique_ptr<ErrorLogService> next_;
};

// The current local time, injectable for tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::tm Now() const;   // local broken-down time
};

// The user's short date and long time texts (no time-zone text).
class LocaleTexts {
public:
    virtual ~LocaleTexts() = default;
    virtual std::string ShortDate(const std::tm& t) const;
    virtual std::string LongTime(const std::tm& t) const;
};

// Per-user settings keyed by application name, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string Get(const std::string& app, const std::string& section,
                            const std::string& key, const std::string& fallback) const;
    virtual void Save(const std::string& app, const std::string& section,
                      const std::string& key, const std::string& value);

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

// Plain-text clipboard.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void Clear() { text_.clear(); }
    virtual void SetText(const std::string& text) { text_ = text; }
    virtual std::string Text() const { return text_; }

private:
    std::string text_;
};

// The window registry lives with the windows; the session only owns it.
class WindowRegistryBase {
public:
    virtual ~WindowRegistryBase() = default;
};

// The record the start-up reading keeps of the data files lives with the data
// files; the session only holds it from the start to the exit.
class DataFilesBase {
public:
    virtual ~DataFilesBase() = default;
};

// So does the video device of the introductory video.
class MediaDeviceBase {
public:
    virtual ~MediaDeviceBase() = default;
};
