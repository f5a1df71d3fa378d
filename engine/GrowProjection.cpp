// Site index and the state-space stand projection.
//
// A stand state (basal area G, stocking N, top height H) is transformed into
// three states; the third follows the height curve H^a = c (1 - exp(-k (t - T0)))
// and the first two are decoupled from it. Each decays exponentially at a
// multiple of the site rate k, then the states are recoupled and transformed
// back. The working states are 32-bit floats.
#include <cmath>
#include <string>

#include "engine/EngineSupport.h"
#include "engine/Grow.h"

namespace Grow {

namespace {

using engine::Sng;

constexpr double kBaseAge = 30.0;

// Site rate k of the height curve through SI at the base age, as a 32-bit float.
float SiteRate(const ModelParams& m, float SI) {
    const double ratio = rt::Div(rt::Pow(SI, m.HExp), m.HAsym);
    return Sng(rt::Div(-rt::Log(1.0 - ratio), kBaseAge - m.T0));
}

// The three decay factors of one step.
struct Decay {
    double d1, d2, d3;
};

// Moves G, N, H by one step with the given decay factors. Returns false, with
// the state unchanged, when a back-transformed state is not positive; a
// run-time error propagates with the state unchanged.
bool StateStep(const ModelParams& m, const Decay& k, float& G, float& N, float& H) {
    const double g = G, n = N, h = H;
    // Transform.
    const float x1 = Sng(rt::Pow(g, m.ExpFwd(1, 1)) * rt::Pow(n, m.ExpFwd(1, 2)) * rt::Pow(h, m.ExpFwd(1, 3)) -
                         m.Off1);
    const float x2 = Sng(rt::Pow(g, m.ExpFwd(2, 1)) * rt::Pow(n, m.ExpFwd(2, 2)) * rt::Pow(h, m.ExpFwd(2, 3)) -
                         m.Off2);
    const float x3 = Sng(rt::Pow(h, m.HExp) - m.HAsym);
    // Decouple.
    float y1 = Sng(double(m.RMat(1, 1)) * x1 + double(m.RMat(1, 2)) * x2 + double(m.RMat(1, 3)) * x3);
    float y2 = Sng(double(m.RMat(2, 1)) * x1 + double(m.RMat(2, 2)) * x2 + double(m.RMat(2, 3)) * x3);
    float y3 = x3;
    // Decay.
    y1 = Sng(y1 * k.d1);
    y2 = Sng(y2 * k.d2);
    y3 = Sng(y3 * k.d3);
    // Recouple.
    const float z1 = Sng(double(m.QMat(1, 1)) * y1 + double(m.QMat(1, 2)) * y2 + double(m.SVec(1)) * y3 + m.Off1);
    const float z2 = Sng(double(m.QMat(2, 1)) * y1 + double(m.QMat(2, 2)) * y2 + double(m.SVec(2)) * y3 + m.Off2);
    const float z3 = Sng(double(y3) + m.HAsym);
    // Check.
    if (!(z1 > 0 && z2 > 0 && z3 > 0)) return false;
    // Back-transform; the caller's state changes only when all three are formed.
    const float g2 = Sng(rt::Pow(z1, m.ExpInv(1, 1)) * rt::Pow(z2, m.ExpInv(1, 2)) * rt::Pow(z3, m.ExpInv(1, 3)));
    const float n2 = Sng(rt::Pow(z1, m.ExpInv(2, 1)) * rt::Pow(z2, m.ExpInv(2, 2)) * rt::Pow(z3, m.ExpInv(2, 3)));
    const float h2 = Sng(rt::Pow(z3, rt::Div(1.0, m.HExp)));
    G = g2;
    N = n2;
    H = h2;
    return true;
}

// The Grow-by step: the text read as a number and rounded to whole years.
int16_t StepYears(const std::string& text) {
    if (!rt::IsNumeric(text)) rt::Raise(rt::ErrTypeMismatch);
    return rt::CInt(rt::Val(text));
}

void CheckFinite(float v) { rt::Checked(v); }

}  // namespace

bool GetSI(Session& s, float& Age, float& H) {
    const ModelParams& m = s.D.Model;
    const double a = m.HExp, c = m.HAsym;
    const double base = 1.0 - rt::Div(rt::Pow(H, a), c);
    const double expo = rt::Div(kBaseAge - m.T0, double(Age) - m.T0);
    const double si = rt::Pow(c * (1.0 - rt::Pow(base, expo)), rt::Div(1.0, a));
    s.D.SiteIndex = Sng(si);
    return s.D.SiteIndex > 0;
}

bool TM(Session& s, float SI) {
    try {
        const ModelParams& m = s.D.Model;
        const float k = SiteRate(m, SI);
        rt::Exp(double(m.Lambda1) * k);
        rt::Exp(double(m.Lambda2) * k);
        rt::Exp(-double(k));
        return true;
    } catch (const rt::RuntimeError& e) {
        engine::ShowAndLog(s, loc::Grow_TM, e, 1, engine::Reason("ERROR - Unable to make transition matrix: ", e),
                           49, title::Long);
        return false;
    }
}

bool STATEYR(Session& s, float& Age, float& G, float& N, float& H, float& ToAge, float& SI) {
    int line = 0;
    try {
        const ModelParams& m = s.D.Model;
        line = 1;
        ToAge = rt::CInt(ToAge);
        // A state that is not a number is never passed on as moved.
        CheckFinite(G);
        CheckFinite(N);
        CheckFinite(H);
        line = 2;
        if (std::isfinite(Age) && Age == std::trunc(Age)) return true;
        line = 3;
        const float k = SiteRate(m, SI);
        const int16_t next = rt::CInt(double(Age) + 0.5);
        const float kt = Sng(double(k) * (double(next) - double(Age)));
        line = 4;
        Age = next;
        line = 5;
        const Decay decay{rt::Exp(double(m.Lambda1) * kt), rt::Exp(double(m.Lambda2) * kt), rt::Exp(-double(kt))};
        float g = G, n = N, h = H;
        if (!StateStep(m, decay, g, n, h)) {
            Misc::ShowMsg(s, "ERROR - Unable to invert state transform.", 49, title::Short);
            return false;
        }
        line = 6;
        G = g;
        N = n;
        H = h;
        return true;
    } catch (const rt::RuntimeError& e) {
        engine::ShowAndLog(s, loc::Grow_STATEYR, e, line,
                           engine::Reason("ERROR - Unable to convert to nearest year: ", e), 49, title::Long);
        return false;
    }
}

bool PROJ(Session& s, float Age, float G, float N, float H, float ToAge, const std::string& ByText) {
    Declarations& d = s.D;
    const ModelParams& m = d.Model;
    bool ok = true;
    const bool completed = LogAndLeave(s, loc::Grow_PROJ, [&](int& line) {
        line = 1;
        // A state that is not a number fails before anything is written.
        CheckFinite(Age);
        CheckFinite(G);
        CheckFinite(N);
        CheckFinite(H);
        CheckFinite(ToAge);
        const int16_t by = StepYears(ByText);
        const int16_t startAge = rt::CInt(Age);
        const int32_t passes = rt::CInt(Sng(double(ToAge) - double(Age)) - double(by));

        // Start row: a new element, or the last one reused.
        line = 2;
        long last = d.StandTable.UBound();
        d.ThinRow.ReDimPreserve(last);   // the flags always match the table
        bool grow;
        if (IsUnthinned(m.ModelIndex)) {
            grow = d.GrowFlags[0] && d.GrowFlags[1];
            if (grow) d.GrowFlags[0] = false;
        } else {
            grow = !d.ThinRow(last);
        }
        if (grow) {
            ++last;
            d.StandTable.ReDimPreserve(last);
            d.ThinRow.ReDimPreserve(last);
        }
        line = 3;
        d.FirstRow = d.LastRow = static_cast<int32_t>(last);
        line = 4;
        {
            StandRecord& r = d.StandTable(last);
            r.Age = startAge;
            r.TopHeight = H;
            r.BasalArea = G;
            r.Stocking = N;
        }
        const float v0 = GetV7(s, G, N, H);
        d.StandTable(last).Volume = v0;

        // One record per step. A negative step would run the projection
        // backwards and a zero step would never advance: neither appends.
        line = 5;
        if (by < 0) return;
        bool haveDecay = false;
        Decay decay{};
        for (int32_t i = 0; i <= passes; i += by) {
            if (!haveDecay) {
                const float k = SiteRate(m, d.SiteIndex);
                const float e = Sng(rt::Exp(double(by) * k));
                decay = {rt::Pow(e, m.Lambda1), rt::Pow(e, m.Lambda2), rt::Pow(e, -1.0)};
                haveDecay = true;
            }
            if (!StateStep(m, decay, G, N, H)) {
                Misc::ShowMsg(s, "ERROR - Unable to Invert State transform", 49, title::Short);
                ok = false;
                return;
            }
            d.TopH = H;
            if (by == 0) break;
            const int32_t row = d.LastRow + 1;
            StandRecord r;
            r.Age = Sng(double(startAge) + i + by);
            r.TopHeight = H;
            r.BasalArea = G;
            r.Stocking = N;
            r.Volume = GetV7(s, G, N, H);
            d.StandTable.ReDimPreserve(row);
            d.ThinRow.ReDimPreserve(row);
            d.ThinRow(row) = false;
            d.StandTable(row) = r;
            d.LastRow = row;
        }
    });
    // A trapped run-time error is logged only; the caller learns of it here.
    return completed && ok;
}

}  // namespace Grow
