/*
 * Puts the main window and the session's projection data back to their starting state. ClearAll
 * does the shared work in fifteen steps, each trapped by itself, and both reset buttons build on
 * it: one also empties the Forest ID boxes, the other keeps them and brings the stand table back
 * in place of the summary. Both write the stand-table captions after ClearAll, which has wiped
 * them. The loop boxes also come after it, because ClearAll first unloads the thinning window and
 * later loads a new one.
 */
#include "Resets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MiscMain.h"
#include "economics/Npv.h"
#include "frmMain.h"
#include "operations/MiscThin.h"
#include "operations/frmThin.h"
#include "shared/ErrorTrap.h"
#include "shared/Session.h"

namespace {

// The Grow-from and Grow-to boxes emptied, the step "1".
void EmptyGrowBoxes(frmMain& m) {
    for (QLineEdit* b : {m.txtFromA, m.txtFromB, m.txtFromN, m.txtFromH, m.txtFromD, m.txtToA}) b->clear();
    m.txtByA->setText(QStringLiteral("1"));
    m.txtFromVAT->clear();
}

// The loop boxes of the thinning window emptied and "Activate Loop" unticked.
void EmptyLoopBoxes(Session& s) {
    frmThin& t = ThinWindow(s);
    t.txtThinFreq->clear();
    t.txtThinUntil->clear();
    t.chkActivLoop->setChecked(false);
}

}  // namespace

namespace Misc {

// Without a registry there is nothing to unload. Windows are found by object name, so renaming
// either form's object would leave it open here.
void UnloadThinAndNPV(Session& s) {
    WindowRegistry* reg = WindowRegistry::Of(s);
    if (!reg) return;
    const std::vector<Form*> loaded = reg->LoadOrder();
    // The index is signed so that an empty list starts at -1 and the loop does not run. With main,
    // thinning and NPV loaded in that order, index 2 goes first, then 1; the list is a copy, so
    // unloading does not shift the positions.
    for (auto i = static_cast<long>(loaded.size()) - 1; i >= 0; --i) {
        const QString name = loaded[static_cast<std::size_t>(i)]->widget()->objectName();
        if (name == QLatin1String("frmNPV") || name == QLatin1String("frmThin"))
            reg->UnloadForm(loaded[static_cast<std::size_t>(i)]);
    }
}

// The grid on show gets the same place in both modes: top 4170, left 210, height 5000. The other
// is hidden and loses its tab stop, so the keyboard cannot reach it. The registry must already
// exist.
void SwitchGrid(Session& s, int16_t& mode) {
    frmMain& m = WindowRegistry::Of(s)->Get<frmMain>();
    FlexGridView& table = *m.flxMain;
    FlexGridView& summary = *m.flxSummary;
    if (mode == 1) {
        table.SetTopTwips(4170);
        table.SetLeftTwips(210);
        table.SetHeightTwips(5000);
        summary.SetTopTwips(6150);
        summary.SetHeightTwips(500);
        // Reads the position set just above, so the table has to be placed first.
        summary.SetLeftTwips(table.LeftTwips());
        summary.SetTabStop(false);
        summary.hide();
        table.show();
        table.SetTabStop(true);
        m.Label4->setText(QStringLiteral("Stand Projections"));
        m.cmdSwithcFlex->setText(QStringLiteral("GoTo Summary"));
    } else if (mode == 10) {
        summary.SetTopTwips(4170);
        summary.SetLeftTwips(210);
        summary.SetHeightTwips(5000);
        table.SetTopTwips(500);
        table.SetHeightTwips(650);
        table.SetTabStop(false);
        table.hide();
        summary.show();
        summary.SetTabStop(true);
        m.Label4->setText(QStringLiteral("Summary"));
    }
}

}  // namespace Misc

// A step that fails is logged under its number and the following ones still run, so one broken
// control does not keep the data from being reset. The order matters between step 1, which closes
// the thinning and NPV windows, and steps 12 and 13, which load the thinning window anew and
// rebuild the cash-flow arrays.
void ClearAll(Session& s, frmMain& m) {
    const TrapSite& site = loc::frmMain_ClearAll;
    auto& d = s.D;
    LogAndResume(s, site, 1, [&] { Misc::UnloadThinAndNPV(s); });
    LogAndResume(s, site, 2, [&] {
        m.cmdAssort->setEnabled(false);
        m.cmdClear->setEnabled(false);
        m.cmdThin->setEnabled(false);
        m.cmdGrow->setEnabled(true);
        m.cmdNPV->setEnabled(false);
        m.cmdFinalCut->setEnabled(false);
    });
    LogAndResume(s, site, 3, [&] { EmptyGrowBoxes(m); });
    LogAndResume(s, site, 4, [&] {
        m.lblSI->clear();
        m.lblYC->clear();
    });
    LogAndResume(s, site, 5, [&] {
        FlexGridView& g = *m.flxMain;
        g.SetTabStop(false);
        g.Clear();
        // One row remains, the header. Row and RowSel both go to 0 so that no selection reaches
        // into rows that are gone.
        g.SetRows(1);
        g.SetRow(0);
        g.SetRowSel(0);
    });
    LogAndResume(s, site, 6, [&] {
        FlexGridView& g = *m.flxSummary;
        g.Clear();
        g.SetRows(1);
        // The summary gets its captions back here because the callers rewrite only the stand
        // table's.
        Misc::SetSummaryGridHeader(s);
        g.SetRow(0);
        g.SetRowSel(0);
    });
    LogAndResume(s, site, 7, [&] { m.FormFmt(); });
    LogAndResume(s, site, 8, [&] { d.StandTable.ReDim(0, 0); });
    LogAndResume(s, site, 9, [&] {
        // A session may have no clipboard; then this step does nothing.
        if (s.Clipboard) s.Clipboard->Clear();
    });
    LogAndResume(s, site, 10, [&] { d.LetFirstThin(true); });
    LogAndResume(s, site, 11, [&] {
        d.GrowFlags[0] = true;
        d.GrowFlags[1] = true;
    });
    // The thinning window comes back loaded (its load step empties the loop
    // boxes), hidden, in the single-thinning layout.
    LogAndResume(s, site, 12, [&] {
        // SetThinLoopMode takes its argument by reference, so the value needs a variable.
        bool single = false;
        SetThinLoopMode(s, single);
    });
    LogAndResume(s, site, 13, [&] { mdlNPV::InitNPVArrays(s); });
    LogAndResume(s, site, 14, [&] { d.TimberRev.Fill(0); });
    // The yield table goes with the stand table, so that no increment or yield
    // class of the cleared projection reaches the next one.
    LogAndResume(s, site, 15, [&] { Misc::ResetVolTable(s); });
}

// Unlike in ClearAll, a failure here ends the handler; `line` tells the log which step it was in.
void cmdClear_Click(Session& s, frmMain& m) {
    LogAndLeave(s, loc::frmMain_cmdClear_Click, [&](int& line) {
        line = 1;
        ClearAll(s, m);
        line = 2;
        Misc::SetMainGridHeader(s);
        line = 3;
        Misc::ClearForestID(s);
        line = 4;
        s.D.LetFirstThin(true);
        line = 5;
        EmptyLoopBoxes(s);
        line = 6;
        m.cmdFinalCut->setEnabled(false);
        m.cmdNPV->setEnabled(false);
        line = 7;
        mdlNPV::InitNPVArrays(s);
    });
}

// Has no trap of its own: an error outside ClearAll's steps goes up to the RunHandler call that
// wraps the click. If the first unload fails, nothing has been cleared yet.
void cmdTest_Click(Session& s, frmMain& m) {
    Misc::UnloadThinAndNPV(s);
    ClearAll(s, m);
    m.flxMain->SetRow(0);
    m.flxMain->SetCol(0);
    Misc::SetMainGridHeader(s);
    s.D.StandTable.ReDim(0, 0);
    EmptyGrowBoxes(m);
    s.D.LetFirstThin(true);
    EmptyLoopBoxes(s);
    int16_t table = 1;
    Misc::SwitchGrid(s, table);
    m.flxSummary->SetRows(1);
    m.cmdFinalCut->setEnabled(false);
    m.cmdNPV->setEnabled(false);
    Misc::ResetVolTable(s);
    mdlNPV::InitNPVArrays(s);
}

// Runs from the event filter on the button, where mouse tracking delivers moves without a pressed
// button. The text is the same each time, so repeated calls change nothing.
void cmdTest_MouseMove(Session& s, frmMain& m) {
    (void)s;
    m.cmdTest->setToolTip(QStringLiteral("Resets Inputs and keeps ForestID details"));
}
