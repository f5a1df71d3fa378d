// The Grow command from age 10 to 60 by 1 into the stand table, beside the
// engine's projection of the same stand alone, so the cost of the window work
// (checks, boxes, rows, formats, increments, screen update) reads as a ratio
// to the engine's.
//
// The message service records instead of showing boxes; the window is on the
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "engine/Grow.h"
#include "platform/WindowRegistry.h"
#include "shared/Session.h"
#include "workbench/MiscMain.h"
#include "workbench/frmMain.h"

namespace {

// The stand: model 0, age 10, 2500 stems, 6 m, 20 m2/ha, to 60 by 1.
constexpr float kAge = 10, kN = 2500, kH = 6, kBA = 20, kTo = 60;

void StartTable(Session& s) {
    s.D.StandTable.ReDim(0, 0);
    s.D.ThinRow.ReDim(0, 0);
    s.D.GrowFlags = {true, true};
}

// What the Grow command asks of the engine: site index, site rate, whole
// year, projection.
void BM_EngineProjection(benchmark::State& state) {
    Session s;
    Grow::GetModel(s, 0, 0);
    Grow::GetVCF(s);
    for (auto _ : state) {
        StartTable(s);
        float age = kAge, g = kBA, n = kN, h = kH, to = kTo;
        Grow::GetSI(s, age, h);
        Grow::TM(s, s.D.SiteIndex);
        Grow::STATEYR(s, age, g, n, h, to, s.D.SiteIndex);
        benchmark::DoNotOptimize(Grow::PROJ(s, age, g, n, h, to, "1"));
    }
}
BENCHMARK(BM_EngineProjection)->Unit(benchmark::kMicrosecond);

// The whole Grow command through the main window, and the screen brought up
// to date afterwards.
void BM_GrowCommand(benchmark::State& state) {
    Session s;
    s.AppFolder = QDir::tempPath().toStdString();
    s.Windows = std::make_unique<WindowRegistry>(s);
    frmMain& f = WindowRegistry::Of(s)->Get<frmMain>();
    auto* msgs = static_cast<RecordingMessages*>(s.Messages.get());
    Grow::GetModel(s, 0, 0);
    f.CheckMenuItem("mnuModel", 0);
    for (auto _ : state) {
        state.PauseTiming();
        f.FormFmt();
        Misc::SetMainGridHeader(s);
        StartTable(s);
        f.txtFromA->setText("10");
        f.txtFromN->setText("2500");
        f.txtFromH->setText("6");
        f.txtFromB->setText("20");
        f.txtFromD->clear();
        f.txtToA->setText("60");
        f.txtByA->setText("1");
        f.cmdGrow->setEnabled(true);
        QCoreApplication::processEvents();
        msgs->boxes.clear();
        state.ResumeTiming();

        f.cmdGrow_Click();
        if (state.range(0)) QCoreApplication::processEvents();
    }
    if (f.flxMain->Rows() != 52 || !msgs->boxes.empty()) state.SkipWithError("the projection did not fill the table");
    s.Windows.reset();
}
// Argument 0: the handler alone; 1: with the screen update that follows it.
BENCHMARK(BM_GrowCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
