// The built-in coefficient sets of the growth-model catalogue, as blocks that
// several sets share. GetModel copies them into the shared model record.
#pragma once

#include <cstdint>

namespace Grow::catalogue {

inline constexpr int kSets = 22;
inline constexpr int kGrowthBlocks = 16;
inline constexpr int kThinBlocks = 7;
inline constexpr int kVolumeBlocks = 10;
inline constexpr int kAsmtBlocks = 9;

// Height curve and three-state stand model of one set.
struct GrowthBlock {
    int set;   // the set that owns the block
    float HExp, HAsym, T0, Lambda1, Lambda2, Off1, Off2;
    float E[2][3];   // ExpFwd(i, j)
    float R[2][3];   // RMat(i, j)
    float F[2][3];   // ExpInv(i, j)
    float Q[2][2];   // QMat(i, j)
    float S[2];      // SVec(i)
};

struct ThinBlock {
    int set;            // the first set that uses it
    double coef[4];     // a_t, c_t, b_t, k_t
};

struct VolumeBlock {
    const char* name;
    double b[10];
};

struct AsmtBlock {
    const char* name;
    float par[44];
    bool stored[44];   // false: the element keeps what the previous set left
};

struct CatalogueEntry {
    int16_t index;
    const char* caption;
    int growthSet;     // the set whose growth block this one uses
    int thinSet;       // the set whose thinning response it uses; -1 for none
    const char* volume;
    const char* assortment;
    bool userAssort;
    bool storesNlss;   // whether NlssCoef and NlssK0 are written
    float NlssCoef, NlssK0;
};

extern const GrowthBlock kGrowth[kGrowthBlocks];
extern const ThinBlock kThin[kThinBlocks];
extern const VolumeBlock kVolume[kVolumeBlocks];
extern const AsmtBlock kAsmt[kAsmtBlocks];
extern const CatalogueEntry kCatalogue[kSets];
// Threshold basal area by species row 0-4 and top height 10-30 m.
extern const int16_t kThreshold[5][21];

}  // namespace Grow::catalogue
