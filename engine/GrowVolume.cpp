// Stand volume, its correction factor and the stand geometry formulas.
#include "engine/EngineSupport.h"
#include "engine/Grow.h"

namespace {
constexpr double kPi = 3.14159265358979;
}

namespace Grow {

using engine::Sng;

// Sums ten predictors weighted by the model's coefficients, then multiplies by basal area and VCF.
// SiteIndex and VCF come from the session and must be current before the call.
float GetV7(Session& s, float G, float N, float H) {
    const Declarations& d = s.D;
    int line = 0;
    try {
        line = 1;
        const double g = G, n = N, h = H, si = d.SiteIndex;
        // All ten are formed before a coefficient is read, so an error in one ends the call with 0
        // even if its coefficient is 0.
        const float x[10] = {
            1.0f,
            H,
            Sng(rt::Div(h, rt::Sqr(n))),
            Sng(rt::Div(n * h, g)),
            Sng(rt::Div(1.0, h)),
            Sng(rt::Div(h, n)),
            Sng(rt::Div(g, h)),
            Sng(rt::Div(100.0, g * h)),
            Sng(rt::Div(si, g)),
            Sng(rt::Div(si * si, g)),
        };
        line = 2;
        float sum = 0;
        for (int i = 0; i <= 9; ++i) {
            const double b = d.Model.V7(i);
            // The sum is rounded to 32 bits after each term, so the order of the terms can affect
            // the last digits.
            if (b != 0.0) sum = Sng(sum + x[i] * b);
        }
        line = 3;
        sum = Sng(double(sum) * g);
        sum = Sng(double(d.VCF) * sum);
        return sum;
    } catch (const rt::RuntimeError& e) {
        // Any failure gives no volume rather than a partial sum.
        engine::ShowAndLog(s, loc::Grow_GetV7, e, line,
                           engine::Reason("Unable to complete volume calculation. Reason: ", e), 49, title::Long);
        return 0;
    }
}

bool GetVCF(Session& s) {
    Declarations& d = s.D;
    // Set first, so that a model without site bands keeps a neutral factor.
    d.VCF = 1;
    try {
        const float si = d.SiteIndex;
        double f = 1;
        if (d.Model.ModelIndex == 16) {
            // Upper limits belong to their band: 13.5 takes the first factor and 13.6 the second.
            if (si <= 13.5) f = 0.994367307;
            else if (si <= 16.5) f = 0.96947558;
            else if (si <= 19.5) f = 0.952574;
            else if (si <= 22.5) f = 0.951985;
            else f = 0.944195;
        } else if (d.Model.ModelIndex == 17) {
            if (si <= 13.5) f = 0.95472905;
            else if (si <= 16.5) f = 0.95809963;
            else if (si <= 19.5) f = 1.008985622;
            else f = 0.9900969916;
        }
        d.VCF = Sng(f);
        return true;
    } catch (const rt::RuntimeError& e) {
        d.VCF = 1;
        engine::ShowAndLog(s, loc::Grow_GetVCF, e, 2,
                           engine::Reason("Unable to retrieve Volume Correction Factor. Reason: ", e), 49,
                           title::Long);
        return false;
    }
}

}  // namespace Grow

namespace Misc {

double MeanDBH(Session& /*s*/, float& BA, float& N) {
    if (N <= 0) N = 1;
    if (BA < 0) BA = 0;
    // The factor 200 turns a radius in metres into a diameter in centimetres. BA = 31.416 and N =
    // 1000 give 200 * sqrt(0.01) = 20 cm.
    return 200.0 * rt::Sqr(rt::Div(BA, double(N) * kPi));
}

double BasalAreaFromDN(Session& /*s*/, float& D, float& N) {
    // Inverse of MeanDBH: D = 20 and N = 1000 give about 31.416 m2/ha.
    return rt::Checked(double(N) * kPi * D * D / 40000.0);
}

}  // namespace Misc
