// Cost of the engine's procedures beside a baseline loop that makes the same
// number of pow/exp/log/sqrt calls, so each can be read as a ratio to the
// arithmetic it cannot avoid.
//
// Calls per procedure:
//   PROJ 10 to 60 by 1: 50 steps of 7 powers forward, 7 back and one square
//     root for the volume; once per run the site rate (one power, one log) and
//     the decay factors (one exp, three powers); the start record's volume
//     (one square root).
//   NEWTON (set 0, the 80 % volume of the worked example, two iterations):
//     start volume (1 sqrt); per iteration the residual stocking (5 powers),
//     the volume (1 sqrt) and the volume derivative (5 + 3 + 2 powers).
//   AsmtB: two square roots and two exponentials.
//   AsmtH: four powers for the stand terms and, for each of 11 band limits, one
//     power and one exponential; one square root.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Grow.h"

namespace {

struct Calls {
    int pow, exp, log, sqrt;
};

constexpr Calls kProjCalls{50 * 14 + 1 + 3, 1, 1, 50 + 1};
constexpr Calls kNewtonCalls{2 * 15, 0, 0, 1 + 2};
constexpr Calls kAsmtBCalls{0, 2, 0, 2};
constexpr Calls kAsmtHCalls{4 + 11, 11, 0, 1};

// The unavoidable arithmetic: the same calls on changing arguments.
void Baseline(benchmark::State& state, Calls c) {
    double x = 1.2345, acc = 0;
    for (auto _ : state) {
        for (int i = 0; i < c.pow; ++i) {
            acc += std::pow(x, 0.6241574);
            x += 1e-7;
        }
        for (int i = 0; i < c.exp; ++i) acc += std::exp(-x);
        for (int i = 0; i < c.log; ++i) acc += std::log(x);
        for (int i = 0; i < c.sqrt; ++i) acc += std::sqrt(x);
        benchmark::DoNotOptimize(acc);
        x = 1.2345 + acc * 1e-300;
    }
}

// A session with a model loaded, the volume factor set and a stand table with
// only its header element.
struct Bench {
    explicit Bench(int model) {
        Grow::GetModel(s, static_cast<int16_t>(model), 0);
        Grow::GetVCF(s);
        s.D.VCF = 1;
        s.D.GrowFlags = {true, true};
    }
    Session s;
};

void BM_Proj(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    Bench b(model);
    float age = 10, h = 6;
    Grow::GetSI(b.s, age, h);
    for (auto _ : state) {
        b.s.D.StandTable.ReDim(0, 0);
        b.s.D.ThinRow.ReDim(0, 0);
        b.s.D.GrowFlags = {true, true};
        const bool ok = Grow::PROJ(b.s, 10, 12, 2500, 6, 60, "1");
        benchmark::DoNotOptimize(ok);
        if (!ok || b.s.D.LastRow != b.s.D.FirstRow + 50) state.SkipWithError("projection failed");
    }
}
BENCHMARK(BM_Proj)->DenseRange(0, 9);
BENCHMARK_CAPTURE(Baseline, proj, kProjCalls);

void BM_Newton(benchmark::State& state) {
    Bench b(0);
    b.s.D.SiteIndex = 20;
    for (auto _ : state) {
        float vt = 204.82f, n2 = 0, g2 = 0;
        Grow::NEWTON(b.s, 1000, 30, 20, vt, n2, g2);
        benchmark::DoNotOptimize(g2);
        if (g2 == 0) state.SkipWithError("no solution");
    }
}
BENCHMARK(BM_Newton);
BENCHMARK_CAPTURE(Baseline, newton, kNewtonCalls);

void BM_AsmtB(benchmark::State& state) {
    Bench b(0);
    b.s.D.SiteIndex = 20;
    rt::Array<float> frac(1, 3);
    for (auto _ : state) {
        float g1 = 30, n1 = 1000, h = 20, g2 = 0, n2 = 0;
        const bool ok = Misc::AsmtB(b.s, g1, n1, h, g2, n2, frac);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_AsmtB);
BENCHMARK_CAPTURE(Baseline, asmtb, kAsmtBCalls);

void BM_AsmtH(benchmark::State& state) {
    Bench b(6);
    auto& p = b.s.D.UA.Product;
    p(1) = {"a", 7, 13, true};
    p(2) = {"b", 14, 19, true};
    p(3) = {"c", 20, 29, true};
    rt::Array<float> frac(1, 5);
    for (auto _ : state) {
        float g = 30, n = 1000, h = 15;
        const bool ok = Misc::AsmtH(b.s, g, n, h, frac);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_AsmtH);
BENCHMARK_CAPTURE(Baseline, asmth, kAsmtHCalls);

}  // namespace

BENCHMARK_MAIN();
