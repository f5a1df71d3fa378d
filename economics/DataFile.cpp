#include "DataFile.h"

#include <cerrno>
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

void FieldReader::MoveTo(std::size_t to) {
    // A CR LF pair is one line end, as are a lone CR and a lone LF.
    for (; pos_ < to; ++pos_)
        if (data_[pos_] == '\n' || (data_[pos_] == '\r' && (pos_ + 1 >= data_.size() || data_[pos_ + 1] != '\n')))
            ++line_;
}

void FieldReader::SkipDelimiter() {
    endedAtComma_ = false;
    if (pos_ >= data_.size()) return;
    if (data_[pos_] == ',') {
        endedAtComma_ = true;
        ++pos_;
    } else if (data_[pos_] == '\r') {
        MoveTo(pos_ + (pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n' ? 2 : 1));
    } else if (data_[pos_] == '\n') {
        MoveTo(pos_ + 1);
    }
}

std::string FieldReader::Next() {
    while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
    if (pos_ >= data_.size()) rt::Raise(rt::ErrPastEnd);
    fieldLine_ = line_;
    std::string field;
    if (data_[pos_] == '"') {
        const std::size_t close = data_.find('"', pos_ + 1);
        const std::size_t end = close == std::string::npos ? data_.size() : close;
        field = data_.substr(pos_ + 1, end - pos_ - 1);
        MoveTo(close == std::string::npos ? data_.size() : close + 1);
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

std::string FreeName(const std::string& base) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= 99; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
    return {};
}

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + std::filesystem::path(path).filename().string() + "\"";
}

std::string Because(const std::error_code& ec) { return ec ? " (" + ec.message() + ")" : std::string(); }

// Keeps the old file at `path` under the first free name of `base`: a new
// link to it, so that the file stays in place until the new one replaces it;
// where the file system has no links, the file moves there. Returns the name,
// or "" when it could not be kept.
std::string KeepOld(const std::string& path, const std::string& base, std::error_code& ec) {
    namespace fs = std::filesystem;
    for (int attempt = 0; attempt < 99; ++attempt) {
        const std::string name = FreeName(base);
        if (name.empty()) {
            ec = std::make_error_code(std::errc::file_exists);
            return {};
        }
        ec.clear();
        fs::create_hard_link(path, name, ec);
        if (!ec) return name;
        if (ec == std::errc::file_exists) continue;   // taken meanwhile: the next one
        // No links here: the old file itself moves aside, unless the name was
        // taken in the meantime.
        std::error_code e2;
        if (fs::exists(fs::symlink_status(name, e2))) continue;
        ec.clear();
        fs::rename(path, name, ec);
        return ec ? std::string() : name;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return {};
}

}  // namespace

WriteOutcome WriteLinesSafely(const std::string& path, const std::vector<std::string>& lines, int firstLine,
                              const FailFn& fail, const std::string& keepOldAs) {
    namespace fs = std::filesystem;
    WriteOutcome out;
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
    const bool tmpInTheWay = fs::exists(st) && !fs::is_regular_file(st);
    int openError = 0;
    if (!oldReadOnly && !tmpInTheWay) {
        f = std::fopen(tmp.c_str(), "wb");
        if (!f) openError = errno;
    }
    if (!f) {
        if (oldReadOnly)
            out.why = "the file is read-only";
        else
            out.why = "its temporary file " + Quoted(tmp) + " could not be created" +
                      (tmpInTheWay ? std::string(" (something else stands under that name)")
                                   : Because(std::error_code(openError, std::generic_category())));
        fail(firstLine, ErrPathAccess, PathAccessText);
        for (std::size_t i = 0; i < lines.size(); ++i)
            fail(firstLine + 1 + static_cast<int>(i), ErrBadFileNumber, BadFileNumberText);
        return out;
    }
    bool ok = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = lines[i] + "\r\n";
        if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
            if (ok) out.why = "it could not be written" + Because(std::error_code(errno, std::generic_category()));
            fail(firstLine + 1 + static_cast<int>(i), ErrDeviceIO, DeviceIOText);
            ok = false;
        }
    }
    const int closeLine = firstLine + 1 + static_cast<int>(lines.size());
    if (std::fflush(f) != 0 && ok) {
        out.why = "it could not be written" + Because(std::error_code(errno, std::generic_category()));
        fail(closeLine, ErrDeviceIO, DeviceIOText);
        ok = false;
    }
    if (std::fclose(f) != 0 && ok) {
        out.why = "it could not be written" + Because(std::error_code(errno, std::generic_category()));
        fail(closeLine, ErrDeviceIO, DeviceIOText);
        ok = false;
    }
    // The new file takes the permissions of the one it replaces.
    if (ok && oldThere) fs::permissions(tmp, old.permissions(), ec);
    // The old bytes first, when they are to be kept.
    std::string kept;
    if (ok && oldThere && !keepOldAs.empty()) {
        kept = KeepOld(path, keepOldAs, ec);
        if (kept.empty()) {
            out.why = "its old content could not be kept beside it" + Because(ec);
            fail(closeLine, ErrPathAccess, PathAccessText);
            ok = false;
        }
    }
    if (ok) {
        ec.clear();
        fs::rename(tmp, path, ec);
        if (!ec) {
            out.replaced = true;
            out.keptAs = kept;
            return out;
        }
        out.why = "it could not be replaced" + Because(ec);
        fail(closeLine, ErrPathAccess, PathAccessText);
        // A file moved aside goes back; a second link to it is dropped.
        std::error_code e2;
        if (!kept.empty()) {
            if (fs::exists(fs::symlink_status(path, e2)))
                fs::remove(kept, e2);
            else
                fs::rename(kept, path, e2);
        }
    }
    fs::remove(tmp, ec);
    return out;
}

}  // namespace datafile
