// The routines of module Misc that serve the assortments: the two loaders
// that run a share model on a stand state and fill the fixed-class window or
// the product window, and the rule that keeps the stored products in order.
#pragma once

#include <cstdint>

class frmAssort;
class frmAssortUser;
struct Declarations;
struct Session;

// The two assortment windows, loaded (not shown) when they are not.
frmAssort& AssortWindow(Session& s);
frmAssortUser& AssortUserWindow(Session& s);

// Which assortment the loaders make of the two states (B1, N1) and (B2, N2):
// the stand the fixed-class model is given, with or without the other state
// as the thinning's result, the volume split and the description.
struct AssortCase {
    enum class Volume {
        First,               // V(B1, N1)
        Second,              // V(B2, N2)
        FirstLessSecond,     // V(B1, N1) - V(B2, N2)
        SecondLessFirst,     // V(B2, N2) - V(B1, N1)
        FirstShareRemoved,   // V(B1, N1) x (B1 - B2) / B1
        SecondShareRemoved,  // V(B2, N2) x (B2 - B1) / B2
        FirstShareLeft,      // V(B1, N1) x B2 / B1
        SecondShareLeft,     // V(B2, N2) x B1 / B2
    };
    bool onSecond = false;       // the fixed-class model assorts (B2, N2)
    bool withThinning = false;   // ... thinned to the other state
    Volume volume = Volume::First;
    const char* description = "";
    bool describedFirst = false;   // the description is written before the model runs
};

// mode: 0 crop or stand before the thinning, 1 removals, 2 stand after the
// thinning (callers pass only these); rack: basal area and stocking reduced
// in the same proportion; firstLarger: B1 > B2 (B1 = B2 never gets here).
AssortCase AssortCaseOf(int16_t mode, bool rack, bool firstLarger);

// The five shared values an assortment is asked with (PreB, PreN, TopH, PostB,
// PostN), put back when this goes, whatever path the command takes.
class KeepAssortState {
public:
    explicit KeepAssortState(Declarations& d);
    ~KeepAssortState();
    KeepAssortState(const KeepAssortState&) = delete;
    KeepAssortState& operator=(const KeepAssortState&) = delete;

private:
    Declarations& d_;
    float preB_, preN_, topH_, postB_, postN_;
};

namespace Misc {

// The stored products follow the rule "in use exactly when the small end is
// not 0": a small end of 0 sets the big end to 0, a big end of 0 the small end
// to 0 and Used to False; any other big end sets Used.
void CheckUserAssortments(Session& s);

// Runs the three-class model on the state AsmtMode asks for and fills the
// fixed-class window. True when it was filled.
bool frmAssortLoad(Session& s, float& B1, float& N1, float& H, float& B2, float& N2);

// Runs the taper model over the five products on the first state and fills
// the product window with the volume split that AsmtMode asks for. True when
// it was filled.
bool frmAssortLoadMod(Session& s, float& B1, float& N1, float& H, float& B2, float& N2);

}  // namespace Misc
