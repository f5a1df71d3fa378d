// The summary of the removals, the two clipboard copies, the Edit menu's
// table commands and the price window's button.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "MiscMain.h"
#include "Resets.h"
#include "valuation/frmTimberPrices.h"
#include "frmMain.h"
#include "platform/EventBoundary.h"
#include "platform/Hourglass.h"
#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "standtable/SummaryAndCopies.h"

namespace {

constexpr const char* CopyTitle = "KELVRIN -- OSTAN TARVEN MODELS FOR FOREST MANAGMENT";
constexpr const char* NothingToSummarize = "Sorry!  Nothing to summurize.";

Misc::ForestId ForestIdOf(const frmMain& m) {
    return {Misc::OneLine(m.txtFName->text().toStdString()), Misc::OneLine(m.txtFComp->text().toStdString()),
            Misc::OneLine(m.txtFSubC->text().toStdString())};
}

// Puts the copy of one grid on the clipboard (the two copies differ in the
// grid, their texts and their log site).
void CopyTable(Session& s, frmMain& m, FlexGridView& g, Misc::TableCopy kind, const TrapSite& site,
               const char* emptyFault, const char* success) {
    LogAndLeave(s, site, [&](int& line) {
        line = 1;
        s.D.DateText = Misc::DateText(s);
        line = 2;
        if (g.Rows() < 2) {
            Misc::ShowMsg(s, emptyFault, 48, CopyTitle);
            return;
        }
        {
            // The hourglass while the text is built and put on the clipboard,
            // the default pointer again before the message.
            line = 3;
            const Hourglass busy(&m);
            line = 4;
            s.D.StandTableText = Misc::StandTableText(g, kind, ForestIdOf(m), s.D.DateText);
            line = 5;
            Misc::PutOnClipboard(s, s.D.StandTableText);
        }
        line = 6;
        Misc::ShowMsg(s, success, 64, CopyTitle);
    });
}

}  // namespace

namespace Misc {

void CopyRowToSummary(Session& s, int16_t& row) {
    frmMain& m = MainWindow(s);
    CopyRowToSummary(*m.flxMain, *m.flxSummary, row);
}

}  // namespace Misc

void frmMain::cmdSwithcFlex_Click() {
    if (!flxMain->isHidden()) {
        int16_t summary = 10;
        Misc::SwitchGrid(s_, summary);
        FillSummary();
        cmdSwithcFlex->setText(QStringLiteral("GoTo Stand Projections"));
    } else {
        int16_t table = 1;
        Misc::SwitchGrid(s_, table);
    }
}

void frmMain::FillSummary() {
    LogAndLeave(s_, loc::frmMain_FillSummary, [&](int& line) {
        line = 1;
        if (flxMain->Rows() < 2) {
            s_.Messages->Show(NothingToSummarize, 0, "");
            return;
        }
        line = 3;
        int16_t summary = 10;
        Misc::SwitchGrid(s_, summary);
        line = 5;
        const int found = Misc::SummaryRows(*flxMain, *flxSummary);
        flxMain->SetRow(flxMain->Rows() - 1);
        flxMain->SetCol(8);
        line = 6;
        if (found == 0) {
            s_.Messages->Show(NothingToSummarize, 0, "");
            return;
        }
        line = 7;
        cmdSwithcFlex->setText(QStringLiteral("GoTo Stand Projections"));
    });
}

void frmMain::FollowSummary() {
    // A summary built earlier (on show, or holding rows) lists the removals
    // the table carries now; one never built is left to the user's command.
    if (flxSummary->isHidden() && flxSummary->Rows() < 2) return;
    LogAndLeave(s_, loc::frmMain_FillSummary, [&](int& line) {
        line = 5;
        Misc::SummaryRows(*flxMain, *flxSummary);
    });
}

void frmMain::CopyGrid() {
    CopyTable(s_, *this, *flxMain, Misc::TableCopy::StandTable, loc::frmMain_CopyGrid,
              "FAULT - Can not copy an empty Stand Table", "SUCCESS - Stand Table contents copied to Clipboard.");
}

void frmMain::CopySummary() {
    CopyTable(s_, *this, *flxSummary, Misc::TableCopy::Summary, loc::frmMain_CopySummary,
              "FAULT - Can not copy an empty Summary Table.", "SUCCESS - Summary Table contents copied to Clipboard.");
}

void frmMain::mnuEdit_Click(int16_t Index) {
    switch (Index) {
        case 0: CopyGrid(); break;
        case 1: DelGrid(); break;
        case 2:
            ClearAll(s_, *this);
            Misc::SetMainGridHeader(s_);
            break;
        case 3: FillSummary(); break;
        case 4: CopySummary(); break;
        default: break;
    }
}

void frmMain::cmdShowTimberPrice_Click() { ShowTimberPrices(s_, this); }

void frmMain::ConnectSummaryAndCopies() {
    for (int16_t i = 0; i < 5; ++i)
        connect(mnuEdit[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { RunHandler(s_, [&] { mnuEdit_Click(i); }); });
    connect(cmdSwithcFlex, &QPushButton::clicked, this, [this] { RunHandler(s_, [&] { cmdSwithcFlex_Click(); }); });
    connect(cmdShowTimberPrice, &QPushButton::clicked, this,
            [this] { RunHandler(s_, [&] { cmdShowTimberPrice_Click(); }); });
}
