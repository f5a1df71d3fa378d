// The assortment share models: a three-class multinomial logit (shares above
// 20 cm, 14 to 20 cm and 7 to 14 cm) and a taper model over the diameter bands
// of the five user-defined products.
#include <cmath>

#include "engine/EngineSupport.h"
#include "engine/MiscEngine.h"

namespace Misc {

namespace {
using engine::Sng;
// Nine tree-size terms, six stand terms and seven terms of a second state make 22. AsmtPar holds
// two such runs, so this count, the offset in AsmtB and the coefficient layout must change
// together.
constexpr int kRegressors = 22;
}  // namespace

// On False, frac may be untouched or partly written, so callers must test the result before using
// the shares.
bool AsmtB(Session& s, float& G1, float& N1, float& H, float& G2, float& N2, rt::Array<float>& frac) {
    const Declarations& d = s.D;
    const ModelParams& m = d.Model;
    int line = 0;
    try {
        line = 1;
        // Zero start matters: terms a model or state does not fill stay 0 and add nothing to
        // either sum.
        float X[kRegressors] = {};
        line = 2;
        const double dq = MeanDBH(s, G1, N1);
        const double h = H;
        line = 3;
        X[0] = 1;
        X[1] = Sng(dq);
        X[2] = Sng(rt::Div(1.0, dq / 100.0));
        X[3] = Sng(dq * dq / 100.0);
        X[4] = Sng(rt::Div(dq, h));
        X[5] = Sng(rt::Div(h, rt::Sqr(dq)));
        X[6] = Sng(dq * dq * h / 10000.0);
        X[7] = Sng(rt::Div(1.0, (h / 10.0) * (dq / 100.0)));
        X[8] = Sng(rt::Div(dq * dq, h));
        // This choice fixes what coefficients 9 to 21 mean. Models 0 to 5 have stand terms at 9 to
        // 14, while for others the second-state terms move down to 9 to 15.
        const bool standTerms = m.ModelIndex >= 0 && m.ModelIndex <= 5;
        line = 4;
        if (standTerms) {
            const double n1 = N1, g1 = G1;
            X[9] = d.SiteIndex;
            X[10] = Sng(rt::Div(10.0 * dq, n1));
            X[11] = Sng(rt::Div(dq * dq, n1));
            X[12] = Sng(rt::Div(dq * dq * h, n1));
            X[13] = G1;
            X[14] = Sng(rt::Div(100.0 * g1, n1));
        }
        line = 5;
        // A G2 of zero means no second state, so its seven terms stay 0. Otherwise they are built
        // from the differences between the two states.
        if (G2 > 0) {
            const double dq2 = MeanDBH(s, G2, N2);
            const double dd = dq2 - dq;
            float* t = standTerms ? &X[15] : &X[9];
            t[0] = Sng(dd);
            t[1] = Sng(dd * dd);
            t[2] = Sng(rt::Div(dd, h / 10.0));
            t[3] = Sng(rt::Div(1.0, dd * h));
            t[4] = Sng(rt::Div(h, 100.0 * dd * dd));
            t[5] = Sng(double(G1) - G2);
            t[6] = Sng((double(N1) - N2) / 1000.0);
        }
        line = 6;
        double eta1 = 0;
        float eta2 = 0;
        // A zero coefficient adds exactly nothing (the regressors are finite),
        // so it is skipped.
        for (int i = 0; i < kRegressors; ++i) {
            // Coefficients 0 to 21 belong to the first share and 22 to 43 to the second, both over
            // the same regressors. The first sum accumulates in double, the second is rounded to
            // float at each step, so merging them can change the last digits.
            const double b1 = m.AsmtPar(i), b2 = m.AsmtPar(22 + i);
            if (b1 != 0.0) eta1 += Sng(b1 * X[i]);
            if (b2 != 0.0) eta2 = Sng(eta2 + b2 * X[i]);
        }
        line = 7;
        const double e1 = rt::Exp(eta1), e2 = rt::Exp(eta2);
        // The 1 stands for the third class, whose exponent is fixed at 0. With eta1 = eta2 = 0
        // each class gets one third.
        const double den = rt::Checked(1.0 + e1 + e2);
        frac(1) = Sng(e1 / den);
        frac(2) = Sng(e2 / den);
        // Taking the remainder keeps the three shares summing to one, apart from rounding.
        frac(3) = Sng(1.0 - frac(1) - frac(2));
        line = 8;
        if (m.ModelIndex == 0 || m.ModelIndex == 2 || m.ModelIndex == 4) {
            const float mult = 1.0202435f;
            const double delta = double(mult) - 1.0;
            // Moves a little of share 1 into share 2, leaving their sum unchanged, and only if
            // share 1 stays above zero. Shares 0.5 and 0.3 become about 0.4939 and 0.3061. Share 1
            // must be updated first because it needs the old share 2.
            if (Sng(delta * frac(2)) < frac(1)) {
                frac(1) = Sng(frac(1) - delta * frac(2));
                frac(2) = Sng(double(mult) * frac(2));
            }
        }
        return true;
    } catch (const rt::RuntimeError& e) {
        ShowMsg(s, "ERROR - Non-recoverable Assortment calculation error.", 48,
                "kelvrin --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT");
        LogTrap(s, loc::Misc_AsmtB, e, line);
        return false;
    }
}

// Works upwards from product 1, since an unused product starts from the upper bound before it.
// Lower bounds go to the caller's array, upper bounds to the session.
void SetAsmtBounds(Session& s, rt::Array<float>& Lo) {
    UserAssortments& ua = s.D.UA;
    const float width = 0.001f;
    ua.AsmtHi(0) = 6.499f;
    for (int k = 1; k <= 5; ++k) {
        const AssortCategory& p = ua.Product(k);
        if (p.Used) {
            // Whole-centimetre classes are widened to meet: 14 to 19 becomes 13.5 to 19.499, and a
            // next product from 20 starts at 19.5.
            Lo(k) = Sng(double(p.SmallEnd) - 0.5);
            ua.AsmtHi(k) = Sng(double(p.BigEnd) + double(0.499f));
        } else {
            // An unused product gets a band only 0.001 wide, so its share is close to nothing
            // while the loop in AsmtH still handles five bands.
            Lo(k) = k == 1 ? 6.5f : Sng(double(ua.AsmtHi(k - 1)) + 0.001);
            ua.AsmtHi(k) = Sng(double(Lo(k)) + double(width));
        }
    }
}

bool AsmtH(Session& s, float& G, float& N, float& H, rt::Array<float>& frac) {
    const ModelParams& m = s.D.Model;
    int line = 0;
    try {
        line = 1;
        const double p1 = m.AsmtPar(1), p2 = m.AsmtPar(2), p3 = m.AsmtPar(3), p4 = m.AsmtPar(4),
                     p5 = m.AsmtPar(5), p6 = m.AsmtPar(6), p7 = m.AsmtPar(7);
        line = 2;
        const double dq = MeanDBH(s, G, N);
        rt::Array<float> lo(1, 5);
        // Must run before hi is read, because it also sets hi(0), the 6.499 limit against which
        // volumes are measured.
        SetAsmtBounds(s, lo);
        const auto& hi = s.D.UA.AsmtHi;
        line = 3;
        const double scale = p1 * rt::Pow(N, p2) * rt::Pow(dq, p3);
        const double shape = p4 * rt::Pow(H, p5) * rt::Pow(dq, p6);
        // Volume up to top diameter dt.
        auto volume = [&](double dt) { return rt::Checked(scale * rt::Exp(shape * rt::Pow(dt, p7))); };
        line = 4;
        const double whole = volume(hi(0));
        auto rel = [&](double dt) { return rt::Div(volume(dt), whole); };
        line = 5;
        for (int k = 1; k <= 5; ++k) {
            // A band's share is the relative volume at its lower bound minus that at its upper
            // bound, so 0.8 and 0.3 give 0.5. The outermost two values are rounded to float before
            // subtracting.
            const double upper = k == 1 ? double(Sng(rel(lo(1)))) : rel(lo(k));
            const double lower = k == 5 ? double(Sng(rel(hi(5)))) : rel(hi(k));
            // Results are stored in reverse: product 1 goes to frac(5) and product 5 to frac(1).
            frac(6 - k) = Sng(upper - lower);
        }
        return true;
    } catch (const rt::RuntimeError& e) {
        ShowMsg(s, "ERROR - Non-recoverable AsmtH calculation error", 48, "kelvrin --- OSTAN TARVEN MODEL");
        LogTrap(s, loc::Misc_AsmtH, e, line);
        return false;
    }
}

}  // namespace Misc
