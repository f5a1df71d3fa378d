// The shared state of the program: every variable that crosses windows.
//
// A value-initialised Declarations is the state at process start: numbers zero,
// flags false, texts empty, growable arrays without elements and the fixed-bound
// arrays (price lists, threshold table, period texts) present and zero.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "VbArray.h"

// One stand-table row. On a thinning row the first five fields describe the
// stand after the thinning; BaRemoved > 0 marks a row that carries a thinning.
struct StandRecord {
    float Age = 0;         // whole years
    float TopHeight = 0;   // m
    float BasalArea = 0;   // m2/ha
    float Stocking = 0;    // stems/ha
    float Volume = 0;      // m3/ha
    float MeanDbh = 0;     // cm
    float BaRemoved = 0;
    float NRemoved = 0;
    float VRemoved = 0;
    float RemovedDbh = 0;  // cm
};

// The coefficients of the active growth model; only the engine writes it.
struct ModelParams {
    int16_t ModelIndex = 0;
    std::string ModelName;
    float HExp = 0;      // exponent a of the height curve
    float Lambda1 = 0;   // rate factor of decoupled state 1
    float Lambda2 = 0;   // rate factor of decoupled state 2
    float Off1 = 0;      // offset of transformed state 1
    float Off2 = 0;      // offset of transformed state 2
    float HAsym = 0;     // asymptote c of H^a
    float T0 = 0;        // age offset of the height curve, years
    float NlssCoef = 0;
    float NlssK0 = 0;
    // Indexed (i, j) with i = 1..2 and j = 1..3 (QMat: j = 1..2; SVec: i = 1..2),
    // as the model tables write them.
    rt::Array2<float> ExpFwd{1, 2, 1, 3};
    rt::Array2<float> ExpInv{1, 2, 1, 3};
    rt::Array2<float> RMat{1, 2, 1, 3};
    rt::Array2<float> QMat{1, 2, 1, 2};
    rt::Array<float> SVec{1, 2};
    rt::Array<double> ThinResp{0, 3};   // a_t, c_t, b_t, k_t
    rt::Array<double> V7{0, 9};         // b0..b9 of the volume equation
    rt::Array<float> AsmtPar{0, 43};
};

// One user-defined timber product.
struct AssortCategory {
    std::string Name;
    float SmallEnd = 0;   // cm, 0 when not in use
    float BigEnd = 0;     // cm, 0 when not in use
    bool Used = false;
};

// The five products (1 to 5) and the six band upper limits computed from them.
struct UserAssortments {
    rt::Array<AssortCategory> Product{1, 5};
    rt::Array<float> AsmtHi{0, 5};
};

struct Declarations {
    // Shared message box.
    std::string MsgTitle;
    std::string MsgText;
    int16_t MsgStyle = 0;

    // Growth model (written by the engine only).
    ModelParams Model;
    bool UserAssort = false;
    float SiteIndex = 0;
    float VCF = 0;
    rt::Array2<int16_t> ThresholdBA{0, 4, 10, 30};

    // Stand table and projection state.
    rt::Array<StandRecord> StandTable;
    rt::Array<bool> GrowthRow;
    rt::Array<bool> ThinRow;
    rt::Array<bool> AsmtRow;
    rt::Array2<double> YieldTab;   // (0 To 4, 0 To n)
    int32_t FirstRow = 0;
    int32_t LastRow = 0;
    std::array<bool, 2> GrowFlags{};
    std::string ToAge;
    double LastVha = 0;
    bool ThinPending = false;
    bool InThinLoop = false;

    // Thinning and assortment exchange.
    float PreB = 0, PreN = 0, PreV = 0;
    float PostB = 0, PostN = 0, PostV = 0;
    float TopH = 0;
    bool ThinExists = false;
    int16_t AsmtMode = 0;
    std::string AsmtModes;
    bool AssortFromMain = false;
    UserAssortments UA;

    // Prices and net present value.
    rt::Array<double> CurPrices{0, 12};
    rt::Array<double> UsrPrices{0, 12};
    rt::Array<double> AvNpvPrices{0, 12};
    rt::Array<double> KvmaPrices{0, 12};
    rt::Array<std::string> KvmaPeriod{0, 1};
    rt::Array<double> ActivePrices{0, 12};
    int16_t PriceList = 0;
    bool PricesEditable = false;
    double InterestRate = 0;
    rt::Array2<double> NpvTab;          // (0 To NpvSpan, 0 To 7)
    rt::Array<std::string> OpText;      // (0 To NpvSpan)
    rt::Array<double> TimberRev;        // by year offset from the first age

    // Clipboard texts of the stand table and summary copies.
    std::string StandTableText;
    std::string DateText;

    // FirstThin is reached only through its property pair.
    void LetFirstThin(bool value) { FirstThin_ = value; }
    bool GetFirstThin() const { return FirstThin_; }

private:
    bool FirstThin_ = false;
};

// The one variable of the cash-flow module.
struct MdlNpv {
    int16_t NpvSpan = 0;   // last minus first age of the stand table
};
