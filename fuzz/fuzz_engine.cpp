// Fuzz target for the growth-and-yield engine: random models, stand states,
// ages, steps, thinning targets and products. Fails on a crash, a sanitizer
// report, or a value that is not a finite number stored into the stand table
// or returned by a procedure that reports success.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Grow.h"

namespace {

// Aborts so that the fuzzer records the input as a crash. The first part of the message is fixed,
// even for checks that are not about finiteness.
void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "engine produced a non-finite value: %s\n", what);
        std::abort();
    }
}

bool Finite(double x) { return std::isfinite(x); }

// A float drawn from plausible stand values most of the time, anything (NaN,
// infinities and extremes included) otherwise.
float Value(FuzzedDataProvider& in, float lo, float hi) {
    // Draws 3 to 7 fall to the default, so five of the eight choices stay within lo and hi.
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0: return in.ConsumeFloatingPoint<float>();
        case 1: {
            // Reinterpreting raw bits reaches NaN, infinities and denormals, which a draw from a
            // numeric range does not give. The byte copy avoids reading an integer through a float
            // pointer.
            const uint32_t bits = in.ConsumeIntegral<uint32_t>();
            float f;
            static_assert(sizeof f == sizeof bits);
            __builtin_memcpy(&f, &bits, sizeof f);
            return f;
        }
        // Small whole numbers make exact zeros, negatives and equal arguments likely, which is
        // where divisions and powers have their edge cases.
        case 2: return static_cast<float>(in.ConsumeIntegralInRange<int>(-5, 5));
        default: return in.ConsumeFloatingPointInRange<float>(lo, hi);
    }
}

// Runs after each round whatever the procedure returned, so a projection that fails halfway must
// still leave finite records and a flag array as long as the table.
void CheckStandTable(const Session& s) {
    const Declarations& d = s.D;
    for (const StandRecord& r : d.StandTable) {
        Require(Finite(r.Age) && Finite(r.TopHeight) && Finite(r.BasalArea) && Finite(r.Stocking) &&
                    Finite(r.Volume) && Finite(r.MeanDbh) && Finite(r.BaRemoved) && Finite(r.NRemoved) &&
                    Finite(r.VRemoved) && Finite(r.RemovedDbh),
                "stand table record");
    }
    Require(d.ThinRow.Count() == d.StandTable.Count(), "flag array out of step with the stand table");
    Require(Finite(d.TopH), "TopH");
    Require(Finite(d.VCF), "VCF");
}

// Random text exercises the numeric check in PROJ, the signed range gives zero and negative steps,
// and the default gives ordinary steps of 1 to 10 years.
std::string StepText(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: return in.ConsumeRandomLengthString(8);
        case 1: return std::to_string(in.ConsumeIntegralInRange<int>(-40, 40));
        default: return std::to_string(in.ConsumeIntegralInRange<int>(1, 10));
    }
}

// Picks one engine procedure, or the whole Grow sequence, and feeds it drawn values. Returning
// early is a normal outcome: the engine refused the input.
void RunOne(Session& s, FuzzedDataProvider& in) {
    Declarations& d = s.D;
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0: {   // the Grow command's sequence
            float age = Value(in, 1, 120), g = Value(in, 0.1f, 120), n = Value(in, 10, 20000);
            float h = Value(in, 0.5f, 50), toAge = Value(in, 1, 200);
            // GetSI has no trap of its own, so its run-time errors have to be caught here. TM,
            // STATEYR and PROJ trap theirs and return false.
            try {
                if (!Grow::GetSI(s, age, h)) return;
            } catch (const rt::RuntimeError&) {
                return;
            }
            Require(Finite(d.SiteIndex), "site index reported as valid");
            if (!Grow::TM(s, d.SiteIndex)) return;
            // STATEYR takes the site index by reference, so it gets a copy and the session's value
            // stays out of its reach.
            float si = d.SiteIndex;
            if (!Grow::STATEYR(s, age, g, n, h, toAge, si)) return;
            Require(Finite(age) && Finite(g) && Finite(n) && Finite(h) && Finite(toAge), "state moved to a whole year");
            // The result is ignored on purpose: a refused step or a failed transform is
            // acceptable, and the stand table is checked after the round.
            Grow::PROJ(s, age, g, n, h, toAge, StepText(in));
            break;
        }
        case 1: {   // a projection from any state and site
            d.SiteIndex = Value(in, 1, 50);
            Grow::PROJ(s, Value(in, 1, 120), Value(in, 0.1f, 120), Value(in, 10, 20000), Value(in, 0.5f, 50),
                       Value(in, 1, 200), StepText(in));
            break;
        }
        case 2: {
            d.SiteIndex = Value(in, 1, 50);
            // GetV7 returns 0 when it traps an error, so the result must be finite for bad input
            // too.
            Require(Finite(Grow::GetV7(s, Value(in, 0, 120), Value(in, 0, 20000), Value(in, 0, 50))), "volume");
            break;
        }
        case 3: {   // the thinning response
            float h = Value(in, 1, 50), n1 = Value(in, 10, 20000), g1 = Value(in, 1, 120);
            float n2 = Value(in, 1, 20000), g2 = Value(in, 0.5f, 120);
            // These four also return 0 after a trapped error, so no success test is needed before
            // the check.
            Require(Finite(Grow::BRES(s, h, n1, g1, n2)), "BRES");
            Require(Finite(Grow::NRES(s, h, n1, g1, g2)), "NRES");
            Require(Finite(Grow::PARN2B2(s, h, n1, g1, g2)), "PARN2B2");
            Require(Finite(Grow::PARFB2(s, h, n1, g1, n2, g2)), "PARFB2");
            break;
        }
        case 4: {
            d.SiteIndex = Value(in, 1, 50);
            float vt = Value(in, 0, 1500), n2 = -1, g2 = -1;
            // NEWTON writes both results on success, on the iteration limit and on error, so they
            // are checked unconditionally.
            Grow::NEWTON(s, Value(in, 10, 20000), Value(in, 1, 120), Value(in, 1, 50), vt, n2, g2);
            Require(Finite(n2) && Finite(g2), "NEWTON");
            break;
        }
        case 5: {
            d.SiteIndex = Value(in, 1, 50);
            float g1 = Value(in, 0, 120), n1 = Value(in, 0, 20000), h = Value(in, 1, 50);
            // Half the draws force G2 to 0, the value that tells AsmtB there is no thinning.
            float g2 = in.ConsumeBool() ? 0 : Value(in, 0, 120), n2 = Value(in, 0, 20000);
            rt::Array<float> frac(1, 3);
            // The shares are checked after a reported success; a refusal makes no promise about
            // frac.
            if (Misc::AsmtB(s, g1, n1, h, g2, n2, frac))
                Require(Finite(frac(1)) && Finite(frac(2)) && Finite(frac(3)), "logit shares");
            break;
        }
        case 6: {
            // The products are set directly, without CheckUserAssortments, so reversed limits and
            // a Used flag that disagrees with the limits also reach AsmtH.
            for (int k = 1; k <= 5; ++k) {
                AssortCategory& p = d.UA.Product(k);
                p.Used = in.ConsumeBool();
                p.SmallEnd = Value(in, 7, 40);
                p.BigEnd = Value(in, 7, 60);
            }
            float g = Value(in, 0, 120), n = Value(in, 0, 20000), h = Value(in, 1, 50);
            rt::Array<float> frac(1, 5);
            if (Misc::AsmtH(s, g, n, h, frac))
                for (int k = 1; k <= 5; ++k) Require(Finite(frac(k)), "taper shares");
            break;
        }
        default: {
            d.SiteIndex = Value(in, 0, 50);
            // GetVCF has a factor for any site index, so a false return is itself a failure.
            Require(Grow::GetVCF(s) && Finite(d.VCF), "VCF");
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Session s;
    s.Log = std::make_unique<RecordingErrorLog>();   // log lines stay in memory, nothing is written
    const int model = in.ConsumeIntegralInRange<int>(-1, 22);
    // A number that GetModel refuses is replaced by set 0. The model must be loaded before GetVCF,
    // which reads its index.
    if (!Grow::GetModel(s, static_cast<int16_t>(model), 0)) Grow::GetModel(s, 0, 0);
    Grow::GetVCF(s);
    Grow::LoadThresholdBA(s);
    // One to four rows, indexed from 0. PROJ reads the flag of the last row, so the table is never
    // empty.
    s.D.StandTable.ReDim(0, in.ConsumeIntegralInRange<int>(0, 3));
    s.D.ThinRow.ReDim(0, s.D.StandTable.UBound());
    // A thinned last row makes PROJ reuse that row instead of appending one, for models that
    // IsUnthinned rejects; GrowFlags decides for the others.
    if (in.ConsumeBool()) s.D.ThinRow(s.D.ThinRow.UBound()) = true;
    s.D.GrowFlags = {in.ConsumeBool(), in.ConsumeBool()};
    // The rounds share one session, so the table, flags, site index and VCF left by one procedure
    // become the input of the next.
    for (int round = 0; round < 4 && in.remaining_bytes() > 0; ++round) {
        RunOne(s, in);
        CheckStandTable(s);
    }
    return 0;
}
