// Price lists, the price-class lookup and the data files of the application
// folder: "CURPRIC.qzl", "KVMA_PRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl" and
// "UD_Assort.qzl".
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shared/Session.h"

namespace Misc {

// File names, exactly as stored in the application folder.
inline constexpr const char* CurPriceFileName = "CURPRIC.qzl";
inline constexpr const char* KvmaPriceFileName = "KVMA_PRIC.qzl";
inline constexpr const char* UsrPriceFileName = "USRPRIC.qzl";
inline constexpr const char* AvNpvPriceFileName = "AvPRIC_npv.qzl";
inline constexpr const char* AssortmentFileName = "UD_Assort.qzl";

// The captions of the thirteen mean-tree-volume classes. The price window
// labels the boxes of every list with them; the lookup reads the class limits
// out of them (classes 0 to 11; class 12 takes every larger volume).
inline constexpr int PriceClassCount = 13;
inline constexpr std::array<const char*, PriceClassCount> PriceClassCaptions{
    "Up to .074:",   ".075 to .124:", ".125 to .174:", ".175 to .224:", ".225 to .274:",
    ".275 to .424:", ".425 to .499:", ".500 to .599:", ".600 to .699:", ".700 to .799:",
    ".800 to .899:", ".900 to .999:", "1.000 and Over:"};

// The largest price Accept Changes takes for the user list, in euro per m3.
// A valuation multiplies a volume by a price in 64-bit floating point, whose
// largest finite value is 1.7976931348623157E+308. Every volume of a stand the
// program grows is held as a 32-bit float (the engine raises an overflow for
// a larger one), so no stand, standing or removed, exceeds 3.4028235E+38
// m3/ha. A price up to 1.7976931348623157E+308 / 3.4028235E+38 = 5.28E+269
// therefore values every stand per hectare without overflowing a cell; the
// limit is that quotient rounded down to one figure.
inline constexpr double MaxUserPrice = 5e269;

// What the start-up reading found, kept in the session (Session::Files) from
// the main window's load step to its unload step. A file read completely at
// start is rewritten at exit. A file that was not is rewritten only when the
// user changed its values, so it is never rewritten from the zeros its
// reading left. When it holds a value that could not be read ("12,5" on a
// line, a text in place of a price, a file that cannot be opened), its old
// bytes are first kept beside it under the name "<file>.unreadable" (or
// "<file>.unreadable.2", ..., never over an earlier one), and the user is
// told so before the first edit of that list is accepted. Read completely
// means without an error, with a number in every number field and one value
// on each line of the layout.
struct DataFileState : DataFilesBase {
    bool CurComplete = false;
    bool KvmaComplete = false;
    bool UsrComplete = false;
    bool AvNpvComplete = false;
    bool AssortComplete = false;

    // The values as they stood when reading ended (zero or empty when not read).
    std::array<double, PriceClassCount> CurRead{};
    std::array<double, PriceClassCount> UsrRead{};
    std::array<double, PriceClassCount> AvNpvRead{};
    struct ProductRead {
        std::string Name;
        float SmallEnd = 0;
        float BigEnd = 0;
    };
    std::array<ProductRead, 5> AssortRead{};

    // Per value of the layout, class 0 first (products: name, small end, big
    // end of product 1 to 5): read as stored, or absent from the file.
    std::array<bool, PriceClassCount> CurSound{};
    std::array<bool, PriceClassCount> UsrSound{};
    std::array<bool, PriceClassCount> AvNpvSound{};
    std::array<bool, 15> AssortSound{};

    // The files that hold a value that could not be read, by name: the line
    // of the first such value, or 0 when the file could not be opened.
    std::map<std::string, int> UnreadableAt;
    // The files whose notice before the first accepted edit has been shown.
    std::set<std::string> Told;
};

// The session's record of the start-up reading; null before it.
DataFileState* DataFiles(Session& s);

// An accepted edit that could not be written at exit: the file and why.
struct UnsavedEdit {
    std::string File;
    std::string Why;
};

// Reads the five data files in the order "CURPRIC.qzl", "KVMA_PRIC.qzl",
// "USRPRIC.qzl", "AvPRIC_npv.qzl", "UD_Assort.qzl" into CurPrices,
// KvmaPrices and KvmaPeriod, UsrPrices, AvNpvPrices and UA.Product(1..5).
// `Which` is ignored (the main window passes 3). Every error is logged
// (" in procedure GetPricesFromFiles of Module Misc"); a missing file or one
// that ends early stops the reading of that file, and the next file is read;
// any other error skips that value. A number field that holds no number is
// taken as 0 and logged as a type mismatch (error 13). The record of the
// reading is kept in the session and returned.
DataFileState& GetPricesFromFiles(Session& s, int16_t Which);

// The notice shown at start-up, after the reading, when a file could not be
// read completely: it names each such file and says that its missing values
// are shown as 0 until entered. Empty when every file was read whole.
std::string StartupNotice(const DataFileState& files);

// Before the first accepted edit of the user list ("USRPRIC.qzl") or of the
// products ("UD_Assort.qzl"): when the start-up reading found a value in that
// file that it could not read, one message (style 48) names the file and the
// line and says that the file is kept as it is under a new name when the
// accepted values are written at exit. Shown once per file; nothing when the
// file was read as stored or the reading has no record.
void NoticeBeforeEdit(Session& s, const char* fileName);

// The message of the exit step for the edits that could not be written.
std::string UnsavedNotice(const std::vector<UnsavedEdit>& unsaved);

// Switches editing of the user list off.
void InitPriceEdit(Session& s);

// List 0 to 3 becomes the active list: ActivePrices(i) = |price i of that
// list|. Any other number changes nothing.
void SelectPriceList(Session& s, int16_t List);

// The price class (0 to 12) of a mean tree volume in m3 per tree, as the stand
// table shows it (three decimals). The first class whose upper limit the
// volume does not exceed; zero and negative volumes are class 0, every volume
// above 0.999 class 12. The class limits are read out of PriceClassCaptions,
// the captions of the price window. The lookup first readies the price
// window (Session::LoadPriceWindow): a window that is not loaded is loaded
// unseen, and its load step makes ActivePrices the absolute values of list
// PriceList, so a valuation always uses the selected list as last accepted;
// a loaded window is left as it is. Without the windows layer the lookup
// makes the selected list active itself. No error trap.
double GetPriceClass(Session& s, double MeanVol);

// Writes price files from memory: `Which` 0 "CURPRIC.qzl", 1 "USRPRIC.qzl",
// 2 "AvPRIC_npv.qzl", 3 all three in that order; any other value writes
// nothing. "KVMA_PRIC.qzl" is never written. Each file is written whole to
// "<name>.tmp" and renamed over the old one; a failed write leaves the old
// file as it was. Errors are logged ("  in procedure WritePricesInFiles of
// Module Misc"), nothing is shown; the files whose values the user changed
// and that could not be written are returned, for the exit step to tell.
std::vector<UnsavedEdit> WritePricesInFiles(Session& s, int16_t Which, const DataFileState& files);

// Writes "UD_Assort.qzl" from UA.Product(1..5): name (quoted; a double quote
// in a name is stored as an apostrophe, a line break as a blank), small end,
// big end, one value per line. Same safety and logging as the price files
// ("  in procedure WriteUserDefinedAssortmentsInFile of Module Misc").
std::vector<UnsavedEdit> WriteUserDefinedAssortmentsInFile(Session& s, const DataFileState& files);

}  // namespace Misc
