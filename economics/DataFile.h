// Sequential data files: the field reader and the safe whole-file writer used
// by the price lists and the product file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace datafile {

// Error numbers of the file statements beyond those of the runtime table.
inline constexpr int ErrBadFileNumber = 52;   // "Bad file name or number"
inline constexpr int ErrDeviceIO = 57;        // "Device I/O error"
inline constexpr int ErrPathAccess = 75;      // "Path/File access error"

// The fields of a text file, one at a time. Leading blanks are skipped; a
// field that begins with a double quote runs to the next double quote and
// yields the text between them (anything after it up to the next comma or
// line end is skipped); any other field runs to the next comma or line end,
// trailing blanks removed. Line ends are CR LF, LF or CR.
class FieldReader {
public:
    explicit FieldReader(std::string bytes) : data_(std::move(bytes)) {}
    // The next field; error 62 (input past end of file) when none is left.
    std::string Next();
    // The last field ended at a comma, so its line holds more than one field.
    bool EndedAtComma() const { return endedAtComma_; }
    // The line of the file, from 1, on which the last field began.
    int Line() const { return fieldLine_; }

private:
    void SkipDelimiter();
    // Moves on to `to`, counting the line ends passed.
    void MoveTo(std::size_t to);
    std::string data_;
    std::size_t pos_ = 0;
    bool endedAtComma_ = false;
    int line_ = 1;        // the line pos_ is on
    int fieldLine_ = 0;
};

// A field read as a number: "." is the decimal point, with or without a zero
// before it, with an optional exponent. A field that holds no number gives 0;
// a number beyond the range of a 64-bit float is error 6.
double FieldNumber(const std::string& field);

// Reads a whole file. Error 53 when it does not exist, 75 when it exists but
// cannot be opened or read (a folder, no permission).
std::string ReadWhole(const std::string& path);

// A text as a quoted field. A double quote cannot stand inside one, so it is
// stored as an apostrophe; a line break would split the value and becomes a
// blank.
std::string QuotedText(const std::string& text);

// Receives a failed statement: its line, the error number and description.
using FailFn = std::function<void(int line, int number, const std::string& description)>;

// The first of "<base>", "<base>.2", "<base>.3", ... that names nothing in
// its folder; "" when every one up to "<base>.99" is taken.
std::string FreeName(const std::string& base);

struct WriteOutcome {
    bool replaced = false;   // the file now holds the lines
    std::string keptAs;      // the path the old file is kept under, when it was asked for
    std::string why;         // why the file was not replaced, for the user
};

// Writes the lines, each ended by CR LF, whole to "<path>.tmp" and renames it
// over `path`, so a failure never leaves a half-written file: the old file
// then keeps its content. The new file keeps the permissions of the old one,
// and an old file that is read-only is not replaced. The opening is statement
// `firstLine`, line i is statement firstLine + 1 + i. A temporary file that
// cannot be created, or a read-only old file, gives one failure for the
// opening and one for each line.
//
// With `keepOldAs`, an old file that is there is kept, bytes untouched, under
// the first free name FreeName(keepOldAs) gives, before the new one takes its
// place; an earlier kept file is never overwritten. When it cannot be kept,
// the file is not replaced.
WriteOutcome WriteLinesSafely(const std::string& path, const std::vector<std::string>& lines, int firstLine,
                              const FailFn& fail, const std::string& keepOldAs = "");

}  // namespace datafile
