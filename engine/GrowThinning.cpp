// The thinning response: the stand left by a thinning, which satisfies
//   k_t (G1^-a_t - G2^-a_t) / H^b_t = N2^c_t - N1^c_t,
// solved for G2, for N2, or for both given a residual volume (Newton).
#include <cmath>

#include "engine/EngineSupport.h"
#include "engine/Grow.h"

namespace Grow {

namespace {

using engine::Sng;

struct Response {
    // The field order a, c, b, k is that of ThinResp elements 0 to 3. ResponseOf fills the struct
    // by position, so the two must change together.
    double a, c, b, k;   // a_t, c_t, b_t, k_t
};

Response ResponseOf(const Session& s) {
    const auto& t = s.D.Model.ThinResp;
    return {t(0), t(1), t(2), t(3)};
}

void Report(Session& s, const TrapSite& site, const rt::RuntimeError& e, const char* prefix, const char* title) {
    engine::ShowAndLog(s, site, e, 1, engine::Reason(prefix, e), 48, title);
}

}  // namespace

double BRES(Session& s, float& H, float& N1, float& G1, float& N2) {
    try {
        const Response r = ResponseOf(s);
        // The response solved for G2^-a; the power -1/a then gives G2. With N2 equal to N1 the
        // bracket is 0 and the result is G1.
        const double inner = rt::Pow(G1, -r.a) -
                             rt::Div(rt::Pow(H, r.b), r.k) * (rt::Pow(N2, r.c) - rt::Pow(N1, r.c));
        return rt::Pow(inner, rt::Div(-1.0, r.a));
    } catch (const rt::RuntimeError& e) {
        Report(s, loc::Grow_BRES, e, "ERROR - in residual Basal Area calculation. Reason: ", title::Long);
        return 0;
    }
}

float NRES(Session& s, float& H, float& N1, float& G1, float& G2) {
    try {
        const Response r = ResponseOf(s);
        // The same equation solved for N2^c, so G2 equal to G1 gives back N1.
        const double inner = rt::Pow(N1, r.c) +
                             rt::Div(r.k * (rt::Pow(G1, -r.a) - rt::Pow(G2, -r.a)), rt::Pow(H, r.b));
        return Sng(rt::Pow(inner, rt::Div(1.0, r.c)));
    } catch (const rt::RuntimeError& e) {
        Report(s, loc::Grow_NRES, e, "ERROR - in residual stocking calculation. Reason: ", title::Long);
        return 0;
    }
}

// Slope dN2/dG2 along the response curve. Differentiating both sides gives c N2^(c-1) dN2 = a k
// G2^(-a-1) / H^b dG2, which is rearranged here. N2 comes from NRES, whose own failure is reported
// there and arrives here as 0.
double PARN2B2(Session& s, float& H, float& N1, float& G1, float& G2) {
    try {
        const Response r = ResponseOf(s);
        const float n2 = NRES(s, H, N1, G1, G2);
        return rt::Checked(rt::Div(rt::Pow(n2, 1.0 - r.c) * rt::Div(r.a * r.k, r.c) * rt::Pow(G2, -r.a - 1.0),
                                   rt::Pow(H, r.b)));
    } catch (const rt::RuntimeError& e) {
        Report(s, loc::Grow_PARN2B2, e,
               "ERROR - in calculating Residual Stocking partial derivative. Reason: ", title::Long);
        return 0;
    }
}

// Slope of the volume residual Vt - V used by NEWTON, with N2 moving along the response curve as
// G2 changes. The terms must match the predictors of GetV7, each multiplied by basal area.
double PARFB2(Session& s, float& H, float& N1, float& G1, float& N2, float& G2) {
    try {
        const auto& b = s.D.Model.V7;
        const double dn = PARN2B2(s, H, N1, G1, G2);
        const double h = H, n2 = N2, g2 = G2;
        const double t0 = b(0);
        const double t1 = b(1) * h;
        const double t2 = b(2) * h * (rt::Pow(n2, -0.5) - 0.5 * g2 * dn * rt::Pow(n2, -1.5));
        const double t3 = b(3) * h * dn;
        const double t4 = rt::Div(b(4), h);
        const double t5 = b(5) * h * (rt::Div(1.0, n2) - rt::Div(g2 * dn, n2 * n2));
        // Predictors 7 to 9 have basal area as a divisor, so it cancels in the volume and they add
        // no slope.
        const double t6 = rt::Div(2.0 * b(6) * g2, h);
        const double sum = rt::Checked(t0 + t1 + t2 + t3 + t4 + t5 + t6);
        // The minus sign is there because the residual subtracts the volume from the target.
        return rt::Checked(-double(s.D.VCF) * sum);
    } catch (const rt::RuntimeError& e) {
        Report(s, loc::Grow_PARFB2, e, "ERROR - in calculating Volume Equation partial derivative. Reason: ",
               title::Long);
        return 0;
    }
}

void NEWTON(Session& s, float N1, float G1, float H, float& Vt, float& N2, float& G2) {
    const float tol = 0.001f;
    try {
        const float v0 = GetV7(s, G1, N1, H);
        // The first guess scales basal area with volume: G1 = 30, Vt = 150 and v0 = 300 start at
        // 15.
        float g = Sng(rt::Div(double(G1) * Vt, v0));
        float n = 0;
        bool stopped = false;
        for (int i = 1; i <= 100 && !stopped; ++i) {
            // Stocking is recomputed from g on each pass, which leaves one unknown to iterate.
            n = NRES(s, H, N1, G1, g);
            const float f = Sng(double(Vt) - GetV7(s, g, n, H));
            const float dv = Sng(PARFB2(s, H, N1, G1, n, g));
            const double step = rt::Div(f, dv);
            g = Sng(double(g) - step);
            // Either a small step or a small volume residual ends the loop.
            stopped = std::fabs(Sng(step)) <= tol || std::fabs(f) <= tol;
        }
        if (stopped) {
            G2 = g;
            N2 = n;
        } else {
            // There is no return value, so zeros in both results mark a failed solution, here and
            // in the trap below.
            G2 = 0;
            N2 = 0;
            Misc::ShowMsg(s, "ERROR - Exceed iteration limit in Newton's Algorithm.", 48, title::Short);
        }
    } catch (const rt::RuntimeError& e) {
        N2 = 0;
        G2 = 0;
        Report(s, loc::Grow_NEWTON, e, "ERROR - Calculation error in Newton's algorithm. Reason: ",
               "KELVRINOSTAN TARVEN MODELS FOR FOREST MANAGMENT");
    }
}

}  // namespace Grow
