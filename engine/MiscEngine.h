// The engine routines of module Misc: stand geometry and the two assortment
// share models.
#pragma once

#include "shared/Session.h"
#include "shared/VbArray.h"

namespace Misc {

// Quadratic mean DBH, cm. A stocking of 0 or less becomes 1 and a negative
// basal area 0, written back into the arguments. No trap.
double MeanDBH(Session& s, float& BA, float& N);

// Basal area, m2/ha, from mean DBH D (cm) and stocking N. No trap.
double BasalAreaFromDN(Session& s, float& D, float& N);

// Three-class logit shares (above 20 cm, 14-20 cm, 7-14 cm) into frac(1..3) for
// the stand G1, N1, H, thinned to G2, N2 (G2 = 0: no thinning).
bool AsmtB(Session& s, float& G1, float& N1, float& H, float& G2, float& N2, rt::Array<float>& frac);

// Band limits of the five user-defined products: lower limits into Lo(1..5),
// upper limits into UA.AsmtHi(0..5).
void SetAsmtBounds(Session& s, rt::Array<float>& Lo);

// Taper-model shares of the five products into frac(1..5), reversed: frac(5)
// holds product 1 and frac(1) product 5.
bool AsmtH(Session& s, float& G, float& N, float& H, rt::Array<float>& frac);

}  // namespace Misc
