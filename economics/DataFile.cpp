#include "DataFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "shared/Runtime.h"

namespace datafile {

namespace {
const char* const BadFileNumberText = "Bad file name or number";
const char* const DeviceIOText = "Device I/O error";
const char* const PathAccessText = "Path/File access error";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

void FieldReader::SkipDelimiter() {
    endedAtComma_ = false;
    if (pos_ >= data_.size()) return;
    if (data_[pos_] == ',') {
        endedAtComma_ = true;
        ++pos_;
    } else if (data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    } else if (data_[pos_] == '\n') {
        ++pos_;
    }
}

std::string FieldReader::Next() {
    while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
    if (pos_ >= data_.size()) rt::Raise(rt::ErrPastEnd);
    std::string field;
    if (data_[pos_] == '"') {
        const std::size_t close = data_.find('"', pos_ + 1);
        const std::size_t end = close == std::string::npos ? data_.size() : close;
        field = data_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = close == std::string::npos ? data_.size() : close + 1;
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
        field = data_.substr(start, pos_ - start);
        while (!field.empty() && IsBlank(field.back())) field.pop_back();
    }
    SkipDelimiter();
    return field;
}

double FieldNumber(const std::string& field) {
    if (rt::IsNumeric(field)) return rt::Val(field);
    // Not a number, unless it is one beyond the range of a Double: Val raises
    // the overflow for that, and gives the leading number of any other text,
    // which a field that is no number does not use.
    (void)rt::Val(field);
    return 0.0;
}

std::string ReadWhole(const std::string& path) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(st)) rt::Raise(rt::ErrFileNotFound);
    if (std::filesystem::is_directory(st)) throw rt::RuntimeError(ErrPathAccess, PathAccessText);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw rt::RuntimeError(ErrPathAccess, PathAccessText);
    std::string bytes;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) throw rt::RuntimeError(ErrPathAccess, PathAccessText);
    return bytes;
}

std::string QuotedText(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"')
            q += '\'';
        else if (IsLineEnd(c))
            q += ' ';
        else
            q += c;
    }
    return q + "\"";
}

bool WriteLinesSafely(const std::string& path, const std::vector<std::string>& lines, int firstLine,
                      const FailFn& fail) {
    namespace fs = std::filesystem;
    const std::string tmp = path + ".tmp";
    std::error_code ec;
    std::FILE* f = nullptr;
    // A file that is there but read-only cannot be emptied: it keeps its
    // content, as it would if it were written in place.
    const auto old = fs::status(path, ec);
    const bool oldThere = fs::is_regular_file(old);
    const bool oldReadOnly = oldThere && (old.permissions() & fs::perms::owner_write) == fs::perms::none;
    // Never write through a folder or anything else standing under that name.
    const auto st = fs::symlink_status(tmp, ec);
    if (!oldReadOnly && (!fs::exists(st) || fs::is_regular_file(st))) f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        fail(firstLine, ErrPathAccess, PathAccessText);
        for (std::size_t i = 0; i < lines.size(); ++i)
            fail(firstLine + 1 + static_cast<int>(i), ErrBadFileNumber, BadFileNumberText);
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = lines[i] + "\r\n";
        if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
            fail(firstLine + 1 + static_cast<int>(i), ErrDeviceIO, DeviceIOText);
            ok = false;
        }
    }
    const int closeLine = firstLine + 1 + static_cast<int>(lines.size());
    if (std::fflush(f) != 0 && ok) {
        fail(closeLine, ErrDeviceIO, DeviceIOText);
        ok = false;
    }
    if (std::fclose(f) != 0 && ok) {
        fail(closeLine, ErrDeviceIO, DeviceIOText);
        ok = false;
    }
    // The new file takes the permissions of the one it replaces.
    if (ok && oldThere) fs::permissions(tmp, old.permissions(), ec);
    if (ok) {
        fs::rename(tmp, path, ec);
        if (!ec) return true;
        fail(closeLine, ErrPathAccess, PathAccessText);
    }
    fs::remove(tmp, ec);
    return false;
}

}  // namespace datafile
