#include "ModelMenu.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include "MiscMain.h"
#include "Resets.h"
#include "economics/Npv.h"
#include "engine/Grow.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmModelChoice.h"
#include "platform/EventBoundary.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "shared/Session.h"
#include "valuation/frmNPV.h"

namespace {

WindowRegistry& Registry(Session& s) {
    WindowRegistry* reg = WindowRegistry::Of(s);
    if (!reg) rt::Raise(91);
    return *reg;
}

// Runs the handler of "Reset Grow From ..." on every mouse move over it.
class MouseMoveHook : public QObject {
public:
    MouseMoveHook(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (ev->type() == QEvent::MouseMove) f_();
        return QObject::eventFilter(watched, ev);
    }

private:
    std::function<void()> f_;
};

}  // namespace

void ShowModelChoice(Session& s) {
    WindowRegistry& reg = Registry(s);
    if (frmMain* m = reg.IfLoaded<frmMain>()) m->hide();
    frmModelChoice& c = reg.Get<frmModelChoice>();
    // The user may have closed it while its load step ran; then it stays closed.
    if (reg.IfLoaded<frmModelChoice>() == &c) c.show();
}

void mnuModel_Click(Session& s, frmMain& m, int16_t Index) {
    LogAndLeave(s, loc::frmMain_mnuModel_Click, [&](int& line) {
        line = 1;
        if (s.D.Model.ModelIndex != Index) {
            line = 2;
            ClearAll(s, m);
            line = 3;
            if (Grow::GetModel(s, Index, 0)) {
                line = 4;
                m.CheckMenuItem("mnuModel", Index);
                line = 5;
                Grow::GetVCF(s);
                line = 6;
                m.setWindowTitle(QString::fromStdString(Misc::ModelTitle(s)));
                line = 7;
                m.cmdAssort->setEnabled(false);
                m.cmdThin->setEnabled(false);
            }
        }
        line = 8;
        Misc::SetMainGridHeader(s);
        line = 9;
        // The cash flow starts anew, also for the model in use: a window
        // built on the old arrays goes with them.
        if (WindowRegistry* reg = WindowRegistry::Of(s)) reg->Unload<frmNPV>();
        mdlNPV::InitNPVArrays(s);
    });
}

void SetModelFromfrmModelChoice(Session& s, frmMain& m, int16_t Index) { mnuModel_Click(s, m, Index); }

std::string WarnText(Session& s) {
    const std::string S = "\n\r\n";
    std::string text = "Please note the following with regard to use of:" + S;
    text += Misc::ModelTitle(s).substr(0, 60) + S;
    text += "1) The CURRENT ACTIVE MODEL is " + s.D.Model.ModelName + "\r";
    text += "and requires mean top heights less than  " + rt::Format(Grow::HMax(s), "##0.0") + "(m)." + S;
    text += "2) Each Growth Model has been developed from Ostan data;" + S;
    text += "3) Projections are best confined to ages greater than first\r";
    text += "     thinning, if any, to clearfelling;";
    return text;
}

void Warn(Session& s, frmMain& m) {
    (void)m;
    // The timer of the model-choice window stops first, so that the tick runs
    // once even while the notice is open. A window that has been closed is
    // left closed: its video is not opened again.
    if (frmModelChoice* c = Registry(s).IfLoaded<frmModelChoice>()) c->Timer1->stop();
    Misc::ShowMsg(s, WarnText(s), 64, title::Long);
}

void mnuFileExit_Click(Session& s, frmMain& m) { Registry(s).UnloadForm(&m); }

void mnuHelpAbout_Click(Session& s, frmMain& m) {
    frmAbout& a = Registry(s).Get<frmAbout>();
    a.setParent(&m, Qt::Dialog);
    a.setWindowModality(Qt::ApplicationModal);
    a.exec();
}

void mnuHelpWarnings_Click(Session& s, frmMain& m) { Warn(s, m); }

void ConnectModelMenuAndResets(Session& s, frmMain& m) {
    // Once per window.
    if (m.property("kelvrinModelMenuConnected").toBool()) return;
    m.setProperty("kelvrinModelMenuConnected", true);
    for (std::size_t i = 0; i < m.MnuModel.size(); ++i) {
        QAction* a = m.MnuModel[i];
        QObject::connect(a, &QAction::triggered, &m, [&s, &m, a, i](bool checked) {
            // The tick follows the model in use, not the click.
            a->setChecked(!checked);
            RunHandler(s, [&] { mnuModel_Click(s, m, static_cast<int16_t>(i)); });
        });
    }
    QObject::connect(m.mnuFileExit, &QAction::triggered, &m,
                     [&s, &m] { RunHandler(s, [&] { mnuFileExit_Click(s, m); }); });
    QObject::connect(m.mnuHelpAbout, &QAction::triggered, &m,
                     [&s, &m] { RunHandler(s, [&] { mnuHelpAbout_Click(s, m); }); });
    QObject::connect(m.mnuHelpWarnings, &QAction::triggered, &m,
                     [&s, &m] { RunHandler(s, [&] { mnuHelpWarnings_Click(s, m); }); });
    QObject::connect(m.cmdClear, &QPushButton::clicked, &m, [&s, &m] { RunHandler(s, [&] { cmdClear_Click(s, m); }); });
    QObject::connect(m.cmdTest, &QPushButton::clicked, &m, [&s, &m] { RunHandler(s, [&] { cmdTest_Click(s, m); }); });
    m.cmdTest->setMouseTracking(true);
    m.cmdTest->installEventFilter(new MouseMoveHook(m.cmdTest, [&s, &m] { cmdTest_MouseMove(s, m); }));
}
