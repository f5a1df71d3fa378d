// The main window's final harvest: the last row of the stand table becomes a
// clearfell valued with the active price list, its timber revenue is recorded
// for the cash flow and the net present value is offered; and the "&NPV"
// button that opens the cash-flow window.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "MiscMain.h"
#include "economics/Npv.h"
#include "economics/Prices.h"
#include "frmMain.h"
#include "operations/frmThin.h"
#include "platform/WidgetText.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "standtable/RowDeletion.h"
#include "valuation/frmNPV.h"

namespace {

// A text converted as the runtime converts a text to a number: empty is 0
// where the box allows it, anything else that is not a number a type mismatch.
double NumberOf(const std::string& text, bool emptyIsZero) {
    if (emptyIsZero && text.empty()) return 0;
    if (!rt::IsNumeric(text)) rt::Raise(rt::ErrTypeMismatch);
    return rt::Val(text);
}

constexpr const char* NpvOffer =
    "You now have the option to view the Net Present Value of this sub-compartment. If you wish to avail of "
    "this possibility, clik Yes";

}  // namespace

void frmMain::ConnectFinalCutAndNpv() {
    connect(cmdFinalCut, &QPushButton::clicked, this, [this] { cmdFinalCut_Click(); });
    connect(cmdNPV, &QPushButton::clicked, this, [this] { cmdNPV_Click(); });
}

void frmMain::cmdFinalCut_Click() {
    // One final harvest per projection: no road reaches it while the button
    // is disabled (after a harvest, an accepted thinning or a reset), and an
    // empty table has no row to fell. A thinned row keeps its thinning, and a
    // table holds one clearfell.
    if (!cmdFinalCut->isEnabled() || flxMain->Rows() < 2) return;
    Declarations& d = s_.D;
    FlexGridView& g = *flxMain;
    const int r = g.Rows() - 1;
    if ((d.ThinRow.InBounds(r) && d.ThinRow(r)) || Misc::HarvestRow(s_, g) > 0) return;

    // The row is valued whole before any of it is written: a value that cannot
    // be formed leaves the table as it was.
    int line = 0;
    std::vector<std::pair<int, std::string>> cells;
    int16_t years = 0;
    double revenue = 0;
    try {
        line = 1;
        const double area = NumberOf(TextOf(txtNetArea), true);
        line = 2;
        g.SetRow(r);
        // The standing volume of the felled row is its own record's, never one
        // left from an earlier projection or a deleted row; a 32-bit value,
        // shown as such.
        const float vha = d.StandTable(r).Volume;
        line = 3;
        cells.emplace_back(7, "\t");
        line = 4;
        const std::string volume = rt::Format(vha, "0.0");
        cells.emplace_back(6, volume);
        line = 5;
        for (int c = 8; c <= 11; ++c) cells.emplace_back(c, g.TextMatrix(r, c - 6));
        cells.emplace_back(12, volume);
        line = 6;
        const int16_t n = rt::CInt(NumberOf(g.TextMatrix(r, 2), false));
        const double v = rt::Val(g.TextMatrix(r, 5));
        line = 7;
        const int16_t cls = rt::CInt(Misc::GetPriceClass(s_, v));
        const double p = d.ActivePrices(cls);
        // Stored prices may carry the sign of a price resting on few sales;
        // the magnitude is the price.
        const double q = std::fabs(d.AvNpvPrices(cls));
        line = 8;
        cells.emplace_back(13, rt::Format(rt::Checked(vha * p), "0"));
        line = 9;
        years = Misc::GetTableYears(s_);
        if (years < 0) rt::Raise(rt::ErrSubscript);
        revenue = rt::Checked(vha * q);
        line = 10;
        cells.emplace_back(14, rt::Format(rt::Checked(n * v * area), "##0"));
        line = 11;
        cells.emplace_back(15, rt::Format(rt::Checked(n * v * p * area), "##0"));
        line = 12;
        cells.emplace_back(16, "");
        for (int c = 17; c <= 22; ++c) cells.emplace_back(c, "0");
    } catch (const rt::RuntimeError& e) {
        LogTrap(s_, loc::frmMain_cmdFinalCut_Click, e, line);
        Misc::ShowMsg(s_,
                      "ERROR - The Final Harvest could not be valued (" + e.description() +
                          "). The stand table is unchanged.",
                      49, title::Long);
        return;
    }

    LogAndLeave(s_, loc::frmMain_cmdFinalCut_Click, [&](int& at) {
        at = 12;
        for (const auto& [c, text] : cells) g.SetTextMatrix(r, c, text);
        FollowSummary();
        if (d.TimberRev.Empty())
            d.TimberRev.ReDim(0, years);
        else
            d.TimberRev.ReDimPreserve(years);
        d.TimberRev(years) = revenue;
        at = 13;
        // A thinning computed for the felled row is given up with its window.
        if (WindowRegistry* reg = WindowRegistry::Of(s_)) reg->Unload<frmThin>();
        d.ThinPending = false;
        cmdThin->setEnabled(false);
        cmdFinalCut->setEnabled(false);
        cmdGrow->setEnabled(false);
        at = 14;
        ShowClearfellYieldClass();
        at = 15;
        const int answer = s_.Messages ? s_.Messages->Show(NpvOffer, 4, "NPV") : vbNo;
        if (answer != vbYes) return;
        at = 16;
        // The span and the empty arrays first: the window is reachable only
        // over a table that could be formed.
        try {
            mdlNPV::GetNpvSpan(s_, g);
            mdlNPV::InitNPVArrays(s_);
        } catch (const rt::RuntimeError& e) {
            LogTrap(s_, loc::frmMain_cmdFinalCut_Click, e, at);
            cmdNPV->setEnabled(false);
            Misc::ShowMsg(s_, "ERROR - unable to prepare the Net Present Value table.", 49, title::Long);
            return;
        }
        cmdNPV->setEnabled(true);
    });
}

void frmMain::ShowClearfellYieldClass() {
    lblYC->setText(QString::fromStdString(rt::NumText(Misc::EvenYC(Misc::GetMaxMAI(s_)))));
    lblYC->setToolTip(QStringLiteral("Yield Class calculated at clearfell age"));
}

void frmMain::cmdNPV_Click() {
    WindowRegistry* reg = WindowRegistry::Of(s_);
    if (!reg || !cmdNPV->isEnabled()) return;
    // An open window comes to the front as it is; a closed one is rebuilt
    // from the cash-flow table. Modeless, and owned by no other window.
    frmNPV& w = reg->Get<frmNPV>();
    w.show();
    w.raise();
    w.activateWindow();
}
