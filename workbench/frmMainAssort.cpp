// The main window's Assort command: the crop assortment of one growth row of
// the stand table.
#include <QPointer>
#include <QPushButton>

#include "frmMain.h"
#include "operations/MiscAssort.h"
#include "operations/frmAssort.h"
#include "operations/frmAssortUser.h"
#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "shared/Session.h"

void frmMain::cmdAssort_Click() {
    Declarations& d = s_.D;
    LogAndLeave(s_, loc::frmMain_cmdAssort_Click, [&](int& line) {
        line = 1;
        d.MsgText.clear();
        d.AssortFromMain = true;
        // The command's own refusals; a share model reports its failures itself.
        std::string fault;

        line = 2;
        if (flxMain->RowSel() != flxMain->Row()) {
            fault = "FAULT - Select a single growth projection row not associated with a thinning";
        } else if (line = 3; !d.GrowthRow(flxMain->Row())) {
            fault = "FAULT - the selected row is not a growth projection row";
        } else {
            line = 4;
            // The stand of the row, for the time of the assortment only.
            KeepAssortState keep(d);
            const StandRecord R = d.StandTable(flxMain->Row());
            d.PostB = 0;
            d.PostN = 0;
            d.PreB = R.BasalArea;
            d.PreN = R.Stocking;
            d.TopH = R.TopHeight;
            d.AsmtMode = 0;
            d.AsmtModes.assign(1, '0');

            line = 5;
            if (d.UserAssort) {
                Misc::CheckUserAssortments(s_);
                Misc::frmAssortLoadMod(s_, d.PreB, d.PreN, d.TopH, d.PostB, d.PostN);
                AssortUserWindow(s_).exec();
            } else if (Misc::frmAssortLoad(s_, d.PreB, d.PreN, d.TopH, d.PostB, d.PostN)) {
                frmAssort& a = AssortWindow(s_);
                a.show();
                a.activateWindow();
                a.cmdOK->setFocus();
            }
        }

        line = 6;
        flxMain->SetRow(flxMain->Rows() - 1);

        line = 7;
        if (!fault.empty()) Misc::ShowMsg(s_, fault, 48, title::Long);
    });
}
