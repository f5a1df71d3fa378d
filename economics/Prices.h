// Price lists, the price-class lookup and the data files of the application
// folder: "CURPRIC.qzl", "KVMA_PRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl" and
// "UD_Assort.qzl".
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

// What the start-up reading found, kept by the main window from its load step
// to its unload step. A file read completely at start is rewritten at exit. A
// file that was not is rewritten only when the user changed its values and
// every value it would get is sound: read from the file as stored, absent
// from it (a missing file, the end of a short one) or set by the user. So a
// file is never rewritten from the zeros its reading left, and a value the
// file holds but that could not be read ("12,5" on a line, a text in place of
// a price, a file that cannot be opened) keeps the file as it is. Read
// completely means without an error, with a number in every number field and
// one value on each line of the layout.
struct DataFileState {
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
};

// Reads the five data files in the order "CURPRIC.qzl", "KVMA_PRIC.qzl",
// "USRPRIC.qzl", "AvPRIC_npv.qzl", "UD_Assort.qzl" into CurPrices,
// KvmaPrices and KvmaPeriod, UsrPrices, AvNpvPrices and UA.Product(1..5).
// `Which` is ignored (the main window passes 3). Every error is logged
// (" in procedure GetPricesFromFiles of Module Misc"); a missing file or one
// that ends early stops the reading of that file, and the next file is read;
// any other error skips that value.
DataFileState GetPricesFromFiles(Session& s, int16_t Which);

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
// Module Misc"), nothing is shown.
void WritePricesInFiles(Session& s, int16_t Which, const DataFileState& files);

// Writes "UD_Assort.qzl" from UA.Product(1..5): name (quoted; a double quote
// in a name is stored as an apostrophe, a line break as a blank), small end,
// big end, one value per line. Same safety and logging as the price files
// ("  in procedure WriteUserDefinedAssortmentsInFile of Module Misc").
void WriteUserDefinedAssortmentsInFile(Session& s, const DataFileState& files);

}  // namespace Misc
