/*
 * Fills the thinning window from one row of the stand table and switches it between its layouts
 * and input modes. Loading goes in numbered steps: the buttons are reset, the row is read, the
 * stand before the thinning is rebuilt as standing plus removed, and a removal already in the row
 * is shown with the stand it left. The figures go into the boxes and also into the session's
 * shared values, which the product window reads when it recalculates. The window comes from the
 * session's registry, so a session without one raises error 91.
 */
#include "MiscThin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "engine/MiscEngine.h"
#include "ThinMainLink.h"
#include "frmThin.h"
#include "shared/ErrorTrap.h"
#include "shared/FlexGridData.h"
#include "shared/Format.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace {

constexpr float kSingleWidth = 8745;
constexpr float kLoopWidth = 12900;

QString Q(const std::string& t) { return QString::fromStdString(t); }

// A line edit paints its background from the Base role, so that role is changed in a copy of the
// palette, which is then set back.
void SetBackColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

}  // namespace

frmThin& ThinWindow(Session& s) {
    WindowRegistry* reg = WindowRegistry::Of(s);
    if (!reg) rt::Raise(91);   // no windows in this session
    return reg->Get<frmThin>();
}

// Cuts towards zero: 23.47 x 10 = 234.7 becomes 234 and so 23.4, where a plain one-decimal format
// would show 23.5.
double CutTenth(double dbh) { return std::trunc(dbh * 10.0) / 10.0; }

// Takes the first window in load order that also implements ThinMainLink. Callers must test for
// null, or use MainLink, which raises instead.
ThinMainLink* FindMainLink(Session& s) {
    WindowRegistry* reg = WindowRegistry::Of(s);
    if (!reg) return nullptr;
    for (Form* f : reg->LoadOrder())
        if (auto* link = dynamic_cast<ThinMainLink*>(f)) return link;
    return nullptr;
}

ThinMainLink& MainLink(Session& s) {
    ThinMainLink* link = FindMainLink(s);
    if (!link) rt::Raise(91);
    return *link;
}

namespace Misc {

bool frmThinLoad(Session& s, const FlexGridData& flxMain) {
    return LogAndLeave(s, loc::Misc_frmThinLoad, [&](int& line) {
        auto& d = s.D;
        line = 1;
        frmThin& t = ThinWindow(s);
        // Named so that it lives until the lambda ends; an unnamed object would be gone before the
        // first box is written.
        const frmThin::OwnWrites own(t);
        d.AsmtModes.clear();
        d.ThinExists = false;

        line = 2;
        t.cmdThin->setEnabled(true);
        t.cmdCancel->setEnabled(true);
        t.cmdClear->setEnabled(false);
        t.cmdAccept->setEnabled(false);
        // The removal and post-thinning assortments wait for a thinning of
        // this row.
        t.cmdAssort[1]->setEnabled(false);
        t.cmdAssort[2]->setEnabled(false);

        line = 3;
        const int r = flxMain.Row();
        // LoadedRow is 0 while the row is read, so a failed read leaves the window holding no row,
        // and frmAssort::ReturnToCaller brings it back only for a row of 1 or more.
        t.LoadedRow = 0;
        const StandRecord R = d.StandTable(r);
        t.RememberLoadedRow(flxMain, r);
        t.setWindowTitle(Q(d.MsgTitle + "      " + "Thinning at age " + rt::NumText(R.Age)));

        // The stand before the thinning: what stands plus what the row removed.
        line = 4;
        // Summed in double and narrowed once: 24 m2 standing and 6 m2 removed give 30 m2 before
        // the thinning.
        const float G = rt::CSng(static_cast<double>(R.BasalArea) + R.BaRemoved);
        const float N = rt::CSng(static_cast<double>(R.Stocking) + R.NRemoved);
        const float V = rt::CSng(static_cast<double>(R.Volume) + R.VRemoved);
        float g = G, n = N;   // the geometry routine may adjust its arguments
        const double dbh = CutTenth(MeanDBH(s, g, n));

        line = 5;
        d.PreB = G;
        d.PreN = N;
        d.TopH = R.TopHeight;
        d.PreV = V;

        line = 6;
        t.lblPreB->setText(Q(rt::Format(G, "##0.00")));
        t.lblPreN->setText(Q(rt::NumText(rt::CLng(N))));
        t.lblPreV->setText(Q(rt::Format(V, "###0.00")));
        t.lblPreD->setText(Q(rt::Format(dbh, "##0.0")));
        line = 7;
        // Mean volume per tree: 240 m3/ha on 800 stems gives 0.300.
        t.lblPreMV->setText(Q(rt::Format(rt::CSng(rt::Div(V, N)), "0.000")));

        line = 8;
        // Inside a loop the basal area to remove stays in its box for the next thinning; a row
        // with its own removal still overwrites it below.
        if (!d.InThinLoop) t.txtRemB->clear();
        for (QLineEdit* box : {t.txtRemN, t.txtRemV, t.txtPostB, t.txtPostN, t.txtPostV}) box->clear();
        for (QLabel* l : {t.lblRemD, t.lblRemMV, t.lblPostD, t.lblPostMV}) l->clear();

        if (R.BaRemoved != 0) {
            line = 9;
            d.ThinExists = true;
            // Accept is offered at once: it takes the stand left by this
            // row's own thinning, never one computed for another row.
            d.PostB = R.BasalArea;
            d.PostN = R.Stocking;
            d.PostV = R.Volume;
            t.cmdAccept->setEnabled(true);
            t.cmdClear->setEnabled(true);
            t.txtRemB->setText(Q(rt::Format(R.BaRemoved, "##0.00")));
            t.txtRemN->setText(Q(rt::NumText(rt::CLng(R.NRemoved))));
            t.txtRemV->setText(Q(rt::Format(R.VRemoved, "###0.00")));
            t.lblRemD->setText(Q(rt::Format(R.RemovedDbh, "##0.0")));
            line = 10;
            // The absolute value keeps the mean volume per tree from taking its sign from the stem
            // count.
            t.lblRemMV->setText(Q(rt::Format(rt::CSng(rt::Div(R.VRemoved, std::fabs(R.NRemoved))), "0.000")));
            line = 11;
            t.txtPostV->setText(Q(rt::Format(R.Volume, "###0.00")));
            t.txtPostN->setText(Q(rt::NumText(rt::CLng(R.Stocking))));
            t.txtPostB->setText(Q(rt::Format(R.BasalArea, "##0.00")));
            t.lblPostD->setText(Q(rt::Format(R.MeanDbh, "##0.0")));
            line = 12;
            t.lblPostMV->setText(Q(rt::Format(rt::CSng(rt::Div(R.Volume, R.Stocking)), "0.000")));
        }

        line = 13;
        t.cmdLoop->setEnabled(false);
    });
}

void SetThinInputMode(Session& s, bool& byVolume) {
    frmThin& t = ThinWindow(s);
    // The volume box is not in this list, so only the volume mode touches its state and colour.
    QLineEdit* const others[] = {t.txtRemB, t.txtRemN, t.txtPostB, t.txtPostN, t.txtPostV};
    const QColor white(0xFF, 0xFF, 0xFF);
    if (byVolume) {
        const QColor grey = t.lblPreB->palette().color(QPalette::Window);
        for (QLineEdit* box : others) {
            box->setEnabled(false);
            SetBackColor(box, grey);
        }
        t.txtRemV->setEnabled(true);
        SetBackColor(t.txtRemV, white);
        t.txtRemV->setFocus();
    } else {
        for (QLineEdit* box : others) {
            box->setEnabled(true);
            SetBackColor(box, white);
        }
        // The focus comes last because a disabled box cannot take it.
        t.txtRemB->setFocus();
    }
}

void ClearThinFields(Session& s) {
    frmThin& t = ThinWindow(s);
    for (QLineEdit* box : {t.txtRemB, t.txtRemN, t.txtRemV, t.txtPostB, t.txtPostN, t.txtPostV}) box->clear();
}

}  // namespace Misc

void SetThinLoopMode(Session& s, bool& loop) {
    frmThin& t = ThinWindow(s);
    // Read once, since loop is a reference and the check box's handler can run before this
    // function ends. The box is set last, so that handler finds the width and the frame already in
    // place.
    const bool on = loop;
    t.SetWidthTwips(on ? kLoopWidth : kSingleWidth);
    t.fraLoop->setVisible(on);
    t.fraLoop->setEnabled(on);
    t.chkActivLoop->setChecked(on);   // runs its click handler when the value changes
}

void ClearThinLoopBoxes(Session& s) {
    frmThin& t = ThinWindow(s);
    t.txtThinFreq->clear();
    t.txtThinUntil->clear();
}

std::string ThinPostNText(Session& s) { return ThinWindow(s).txtPostN->text().toStdString(); }

std::string ThinFreqText(Session& s) {
    frmThin& t = ThinWindow(s);
    return t.fraLoop->isEnabled() ? t.txtThinFreq->text().toStdString() : std::string();
}
