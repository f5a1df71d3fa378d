// The thinning window's three Assort buttons: the stand before the thinning,
// the removals and the stand after the thinning.
#include <QPointer>
#include <QPushButton>

#include "MiscAssort.h"
#include "frmAssort.h"
#include "frmAssortUser.h"
#include "frmThin.h"
#include "platform/EventBoundary.h"
#include "shared/Session.h"

void frmThin::ConnectAssortButtons() {
    for (int i = 0; i < 3; ++i)
        connect(cmdAssort[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { RunHandler(s_, [&] { cmdAssort_Click(static_cast<int16_t>(i)); }); });
}

void frmThin::cmdAssort_Click(int16_t Index) {
    Declarations& d = s_.D;
    d.AssortFromMain = false;
    d.AsmtMode = Index;

    // The stand before the thinning always gets its assortment: while no
    // thinning is computed (after loading a row or Clear), or when it removes
    // nothing, it is assorted as the crop it is.
    KeepAssortState keep(d);
    if (Index == 0 && (cmdThin->isEnabled() || d.PostB == d.PreB)) {
        d.PostB = 0;
        d.PostN = 0;
    }

    if (d.UserAssort) {
        Misc::CheckUserAssortments(s_);
        Misc::frmAssortLoadMod(s_, d.PreB, d.PreN, d.TopH, d.PostB, d.PostN);
        hide();
        QPointer<frmThin> self(this);
        AssortUserWindow(s_).exec();
        if (self) show();
    } else if (Misc::frmAssortLoad(s_, d.PreB, d.PreN, d.TopH, d.PostB, d.PostN)) {
        hide();
        frmAssort& a = AssortWindow(s_);
        a.show();
        a.activateWindow();
        a.cmdOK->setFocus();
    }
}
