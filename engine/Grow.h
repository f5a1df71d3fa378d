// The growth-and-yield engine: the model catalogue, the site index, the
// state-space projection, the stand volume, the thinning response and the
// threshold basal-area table. No Qt; every procedure works on the session's
// shared state (s.D) and reports through the shared message box and the log.
#pragma once

#include <cstdint>
#include <string>

#include "engine/MiscEngine.h"
#include "shared/Session.h"

namespace Grow {

// Loads coefficient set ModelIndex (0-21) into Model and sets UserAssort; Part
// is always 0 (the whole set). False, with a message, for an unknown index.
bool GetModel(Session& s, int16_t ModelIndex, int16_t Part);

// True when the set with this catalogue index is of the un-thinned kind (its
// decimal text occurs in "1+3+5+7+9").
bool IsUnthinned(int16_t modelIndex);
// The same test for the model in use.
bool IsUnthinnedModel(Session& s);

// Maximum top height of the model in use, HAsym ^ (1 / HExp), m. No trap: a
// run-time error (no model loaded) reaches the caller.
double HMax(Session& s);

// Site index (top height at base age 30) from Age and H; sets SiteIndex and
// returns whether it is greater than 0. No trap: a run-time error (height
// above the maximum, age at T0) reaches the caller, SiteIndex unchanged.
bool GetSI(Session& s, float& Age, float& H);

// Checks that the site rate and the one-year decay factors can be formed for
// SI; shows and logs a message when not. Returns whether they could.
bool TM(Session& s, float SI);

// Rounds ToAge and moves a fractional Age with the state G, N, H to the next
// whole year. Returns False when the move failed (message shown).
bool STATEYR(Session& s, float& Age, float& G, float& N, float& H, float& ToAge, float& SI);

// Writes the start record and one record per step of ByText years (the text of
// the Grow-by box) up to ToAge into StandTable. False when a step failed.
bool PROJ(Session& s, float Age, float G, float N, float H, float ToAge, const std::string& ByText);

// Stand volume, m3/ha, from basal area, stocking and top height; 0 with a
// message when it cannot be formed.
float GetV7(Session& s, float G, float N, float H);

// Sets VCF, the volume correction factor of the model in use, from SiteIndex.
bool GetVCF(Session& s);

// Residual basal area for residual stocking N2 along the thinning response.
double BRES(Session& s, float& H, float& N1, float& G1, float& N2);
// Residual stocking for residual basal area G2 along the thinning response.
float NRES(Session& s, float& H, float& N1, float& G1, float& G2);
// dN2/dG2 along the thinning response.
double PARN2B2(Session& s, float& H, float& N1, float& G1, float& G2);
// Minus the derivative of the residual volume with respect to G2.
double PARFB2(Session& s, float& H, float& N1, float& G1, float& N2, float& G2);
// Residual stocking N2 and basal area G2 that leave the volume Vt (Newton's
// method); both 0 on failure.
void NEWTON(Session& s, float N1, float G1, float H, float& Vt, float& N2, float& G2);

// Fills ThresholdBA (species row 0-4, top height 10-30 m).
void LoadThresholdBA(Session& s);

}  // namespace Grow
