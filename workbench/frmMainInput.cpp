// The main window's stand input: the key filters and events of the boxes, the
// reading and the checks of a Grow request, and the Grow command itself.
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <cfloat>
#include <cmath>

#include "MiscMain.h"
#include "engine/Grow.h"
#include "engine/MiscEngine.h"
#include "frmMain.h"
#include "platform/WidgetText.h"
#include "platform/Hourglass.h"
#include "platform/KeyBridge.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"

namespace {


// A number box read as a 32-bit float.
float AsSingle(const QLineEdit* box) { return rt::CSng(rt::Val(TextOf(box))); }

// A fault of a check: the check fails, the focus goes to the box and the
// text becomes the shared message.
void Fault(Session& s, bool& result, QLineEdit* box, const std::string& text) {
    result = false;
    box->setFocus(Qt::OtherFocusReason);
    s.D.MsgText = text;
}

// Whether grid row r shows the stand (age, basal area, stocking, top
// height) in the forms its cells are written in.
bool RowShowsStand(const FlexGridData& g, int r, float age, float ba, float n, float h) {
    return g.TextMatrix(r, 0) == rt::NumText(static_cast<float>(rt::CInt(age))) &&
           g.TextMatrix(r, 1) == rt::Format(h, "#0.0") &&
           g.TextMatrix(r, 2) == rt::NumText(static_cast<long long>(rt::CLng(n))) &&
           g.TextMatrix(r, 4) == rt::Format(ba, "##0.0");
}

}  // namespace

// ---------------------------------------------------------------- events

void frmMain::ConnectHandlers() {
    // Key filters of the nine number boxes: "." where a value may have decimals.
    InstallNumberFilter(txtFromA, false);
    InstallNumberFilter(txtFromN, false);
    InstallNumberFilter(txtFromH, true);
    InstallNumberFilter(txtFromB, true);
    InstallNumberFilter(txtFromD, true);
    InstallNumberFilter(txtToA, false);
    InstallNumberFilter(txtByA, false);
    InstallNumberFilter(txtSCArea, true);
    InstallNumberFilter(txtRedu, true);

    txtFromA->installEventFilter(this);
    txtFromH->installEventFilter(this);
    LabelYC->installEventFilter(this);

    connect(txtSCArea, &QLineEdit::textChanged, this, [this] { txtSCArea_Change(); });
    connect(txtRedu, &QLineEdit::textChanged, this, [this] { txtRedu_Change(); });
    connect(cmdGrow, &QPushButton::clicked, this, [this] { cmdGrow_Click(); });
    connect(cmdAssort, &QPushButton::clicked, this, [this] { cmdAssort_Click(); });
}

bool frmMain::eventFilter(QObject* watched, QEvent* ev) {
    if (ev->type() == QEvent::FocusOut && (watched == txtFromA || watched == txtFromH)) {
        // Focus lost to a popup or to another window (a message box) is not
        // the user leaving the box.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(ev)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) {
            if (watched == txtFromA)
                txtFromA_LostFocus();
            else
                txtFromH_LostFocus();
        }
    } else if (watched == LabelYC) {
        if (ev->type() == QEvent::MouseMove) {
            LabelYC_MouseMove();
        } else if (ev->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
            LabelYC_Click();
        }
    }
    return QMainWindow::eventFilter(watched, ev);
}

// The site index of the age and top-height boxes into lblSI; a text that is
// not a number, or a stand the height curve cannot take, empties the label.
void frmMain::ShowSiteIndex() {
    const std::string a = TextOf(txtFromA), h = TextOf(txtFromH);
    if (a.empty() || h.empty()) {
        lblSI->clear();
        return;
    }
    if (!rt::IsNumeric(a) || !rt::IsNumeric(h)) throw rt::RuntimeError(rt::ErrTypeMismatch);
    float age = rt::CSng(rt::Val(a));
    float height = rt::CSng(rt::Val(h));
    if (Grow::GetSI(s_, age, height))
        lblSI->setText(QString::fromStdString(rt::Format(s_.D.SiteIndex, "#.0")));
    else
        lblSI->clear();
}

void frmMain::txtFromA_LostFocus() {
    try {
        ShowSiteIndex();
    } catch (const rt::RuntimeError&) {
        lblSI->clear();
    }
}

// Refuses a height above 49 m; true when the height may stand. The site
// index shown stays as it was.
bool frmMain::CheckHeightLimit() {
    if (rt::Val(TextOf(txtFromH)) <= 49) return true;
    Misc::ShowMsg(s_, "Maximum height alowed is 49", 49, title::Short);
    txtFromH->clear();
    txtFromH->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmMain::txtFromH_LostFocus() {
    // A refused height or a failure leaves the site index shown as it was.
    LogAndLeave(s_, loc::frmMain_txtFromH_LostFocus, [&](int& line) {
        line = 1;
        if (txtFromA->text().isEmpty() || txtFromH->text().isEmpty()) {
            lblSI->clear();
            return;
        }
        line = 2;
        if (!CheckHeightLimit()) return;
        line = 3;
        ShowSiteIndex();
    });
}

bool frmMain::AreaTextsOK(QLineEdit* changed) {
    const bool grossOK = Misc::NumberBoxText(TextOf(txtSCArea), true);
    const bool reductionOK = Misc::NumberBoxText(TextOf(txtRedu), true);
    const bool isGross = changed == txtSCArea;
    bool& refused = isGross ? grossAreaRefused_ : reductionRefused_;
    const bool toldBefore = refused;
    refused = !(isGross ? grossOK : reductionOK);
    if (grossOK && reductionOK) return true;
    txtNetArea->clear();
    if (refused && !toldBefore) {
        Misc::ShowMsg(s_,
                      isGross ? "FAULT - Gross Area has not been specified correctly."
                              : "FAULT - Reduction (%) has not been specified correctly.",
                      48, title::Short);
        changed->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// The net area follows the gross area and the reduction.
void frmMain::txtRedu_Change() {
    if (!AreaTextsOK(txtRedu)) return;
    try {
        const double f = 1 - rt::Val(TextOf(txtRedu)) / 100;
        const double g = rt::Val(TextOf(txtSCArea));
        txtNetArea->setText(g <= 0 ? txtSCArea->text() : QString::fromStdString(rt::NumText(rt::Checked(g * f))));
    } catch (const rt::RuntimeError&) {
        txtNetArea->clear();
    }
}

void frmMain::txtSCArea_Change() {
    if (!AreaTextsOK(txtSCArea)) return;
    try {
        const double f = 1 - rt::Val(TextOf(txtRedu)) / 100;
        const double g = rt::Val(TextOf(txtSCArea));
        txtNetArea->setText(!txtRedu->text().isEmpty() ? QString::fromStdString(rt::NumText(rt::Checked(g * f)))
                                                       : txtSCArea->text());
    } catch (const rt::RuntimeError&) {
        txtNetArea->clear();
    }
}

void frmMain::LabelYC_Click() {
    s_.D.MsgStyle = 64;
    if (s_.Messages)
        s_.Messages->Show(
            "Yield Class is presented for comparative purpose only.\r\n\r\n"
            "With these models, it is only calculated following final Harvest and is computed as \r\n"
            "maximum mean anual increment (MMAI) achieved during the crop rotation.\r\n\r\n"
            "If a crop is felled prematurely it may not have reached it's MMAI.",
            64, "YIELD CLASS information");
}

void frmMain::LabelYC_MouseMove() { LabelYC->setToolTip("Left click here to get information."); }

// ------------------------------------------------------- reading the input

void frmMain::GetGrowFrom(float& Age, float& BasalArea, float& Stocking, float& TopHeight, float& ToAge,
                          float& ByStep) {
    Age = BasalArea = Stocking = TopHeight = ToAge = ByStep = 0;
    LogAndLeave(s_, loc::frmMain_GetGrowFrom, [&](int& line) {
        const std::pair<QLineEdit*, float*> boxes[6] = {{txtFromA, &Age},      {txtFromB, &BasalArea},
                                                        {txtFromN, &Stocking}, {txtFromH, &TopHeight},
                                                        {txtToA, &ToAge},      {txtByA, &ByStep}};
        for (const auto& [box, value] : boxes) {
            ++line;
            if (rt::IsNumeric(TextOf(box))) *value = AsSingle(box);
        }
    });
}

// ------------------------------------------------------------- the checks

bool frmMain::ChkGrowFromFlds() {
    bool result = true;
    const bool done = LogAndLeave(s_, loc::frmMain_ChkGrowFromFlds, [&](int& line) {
        line = 1;
        Misc::ModelTitle(s_);
        s_.D.MsgStyle = 48;
        auto fault = [&](QLineEdit* box, const std::string& text) { Fault(s_, result, box, text); };
        line = 2;
        if (!rt::IsNumeric(TextOf(txtFromA)))
            fault(txtFromA, "FAULT - Grow From AGE has not been specified correctly.");
        else if (!rt::IsNumeric(TextOf(txtFromN)))
            fault(txtFromN, "FAULT - Grow From STOCKING has not been specified correctly.");
        else if (!rt::IsNumeric(TextOf(txtFromH)))
            fault(txtFromH, "FAULT - Grow From TOP HEIGHT has not been specified correctly.");
        else if (!rt::IsNumeric(TextOf(txtFromD)) && !rt::IsNumeric(TextOf(txtFromB)))
            fault(txtFromB, "FAULT - Grow From BASAL AREA or Mean DBH has not been specified correctly.");
        else if (!rt::IsNumeric(TextOf(txtToA)))
            fault(txtToA, "FAULT - Grow To AGE has not been specified correctly.");
        line = 3;
        if (result) {
            // The step: the age difference when empty or too long; a step of
            // 0 or below is a fault.
            const double from = rt::Val(TextOf(txtFromA));
            const double to = rt::Val(TextOf(txtToA));
            if (to != from) {
                const double span = std::fabs(to - from);
                const std::string by = TextOf(txtByA);
                if (by.empty())
                    SetTextOf(txtByA, rt::NumText(span));
                else if (!rt::IsNumeric(by) || rt::Val(by) <= 0)
                    fault(txtByA, "FAULT - Grow BY Step AGE has not been specified correctly.");
                else if (span < rt::Val(by))
                    SetTextOf(txtByA, rt::NumText(span));
            } else {
                SetTextOf(txtByA, "0");
            }
        }
        line = 4;
        if (!result) {
            s_.D.MsgTitle = title::Short;
            Misc::ShowMsg(s_);
        }
    });
    // A check that could not be completed has not passed.
    return done && result;
}

bool frmMain::ChkGrowFromBnds() {
    bool result = true;
    const bool done = LogAndLeave(s_, loc::frmMain_ChkGrowFromBnds, [&](int& line) {
        line = 1;
        const double hMax = Grow::HMax(s_);
        const int toLimit = s_.D.Model.ModelIndex == 7 ? 58 : 60;
        s_.D.MsgTitle = "GROW FROM";
        s_.D.MsgStyle = 49;
        auto fault = [&](QLineEdit* box, const std::string& text) { Fault(s_, result, box, text); };
        // A value compared as a 32-bit float; one beyond the float range is
        // above every limit.
        auto aboveAsSingle = [](double v, double limit) { return v > FLT_MAX || static_cast<float>(v) > limit; };
        line = 2;
        const double age = rt::Val(TextOf(txtFromA));
        const double n = rt::Val(TextOf(txtFromN));
        const double h = rt::Val(TextOf(txtFromH));
        if (age < 10 || age > 60) {
            fault(txtFromA, "FAULT - Grow From AGE not in acceptable range [10, 60]");
        } else if (n < Misc::GrowStocking.low || n > Misc::GrowStocking.high) {
            fault(txtFromN, "FAULT - Grow From STOCKING not in acceptable range [100, 5000]");
        } else if (h < 5 || aboveAsSingle(h, hMax)) {
            fault(txtFromH, "FAULT - Grow From TOP HEIGHT not in acceptable range [5," + rt::Format(hMax, "##0.00") + "]");
        } else {
            line = 3;
            if (!ChkGrowFromBD()) {
                // The reconciliation failed (logged): the request does not go on.
                result = false;
                return;
            }
            line = 4;
            const double ba = rt::Val(TextOf(txtFromB));
            const double to = rt::Val(TextOf(txtToA));
            if (ba < Misc::GrowBasalArea.low || ba > Misc::GrowBasalArea.high)
                fault(txtFromB, "FAULT - Grow From BASAL AREA not in acceptable range [10, 100]");
            else if (to < 10 || aboveAsSingle(to, toLimit))
                fault(txtToA, "FAULT - Grow To AGE not in acceptable range [10," + rt::NumText(toLimit) + "]");
            else if (to < age)
                fault(txtToA, "FAULT - Grow To AGE can not be less than Grow From AGE.");
        }
        line = 5;
        if (!result) {
            s_.D.MsgTitle = title::Long;
            Misc::ShowMsg(s_);
        }
    });
    return done && result;
}

bool frmMain::ChkGrowFromBD() {
    return LogAndLeave(s_, loc::frmMain_ChkGrowFromBD, [&](int& line) {
        line = 1;
        const bool baGiven = rt::IsNumeric(TextOf(txtFromB));
        const bool dbhGiven = rt::IsNumeric(TextOf(txtFromD));
        const float stocking = AsSingle(txtFromN);
        line = 2;
        if (baGiven) {
            // The basal area wins when both are given.
            float ba = AsSingle(txtFromB), n = stocking;
            SetTextOf(txtFromD, rt::Format(rt::CSng(Misc::MeanDBH(s_, ba, n)), "##0.0"));
        } else if (dbhGiven) {
            float d = AsSingle(txtFromD), n = stocking;
            SetTextOf(txtFromB, rt::Format(Misc::BasalAreaFromDN(s_, d, n), "##0.00"));
        }
    });
}

// ------------------------------------------------------------ Grow command

void frmMain::cmdGrow_Click() {
    const TrapSite& site = loc::frmMain_cmdGrow_Click;
    Declarations& d = s_.D;
    auto step = [&](int line, auto&& fn) { return LogAndResume(s_, site, line, fn); };

    DropEmptyRow();
    bool unthinned = false;
    step(1, [&] { unthinned = Grow::IsUnthinnedModel(s_); });

    // 1: a running projection of a thinned model goes on from its last row only.
    bool refused = false;
    step(1, [&] {
        if (!unthinned && flxMain->Rows() > 1 && Misc::GrowFromChanged(s_)) {
            refused = true;
            if (s_.Messages)
                s_.Messages->Show("Changes are not allowed in the growing process. \r\n If you wish to have a "
                                  "different projection, \r\nuse the Clear All button and enter the new informations.",
                                  64, d.MsgTitle);
            Misc::RestoreGrowFromRow(s_);
        }
    });
    if (refused) return;

    if (unthinned) d.GrowFlags[0] = true;                                       // 2
    Hourglass busy(this);                                                        // 3

    bool ok = false;                                                             // 4
    step(4, [&] { ok = ChkGrowFromFlds(); });
    if (!ok) return;
    ok = false;
    step(4, [&] { ok = ChkGrowFromBnds(); });
    if (!ok) return;

    float age = 0, ba = 0, n = 0, h = 0, toAge = 0, by = 0;                      // 5
    step(5, [&] { GetGrowFrom(age, ba, n, h, toAge, by); });

    bool siOk = false;                                                           // 6
    step(6, [&] { siOk = Grow::GetSI(s_, age, h); });
    step(6, [&] {
        lblSI->setText(siOk ? QString::fromStdString(rt::Format(d.SiteIndex, "#.0")) : QString());
    });
    if (!siOk) {
        // Without a site index there is no growth rate to project with.
        Misc::ShowMsg(s_, "ERROR - Unable to calculate the Site Index.", 49, title::Short);
        return;
    }

    ok = false;                                                                  // 7
    step(7, [&] { ok = Grow::TM(s_, d.SiteIndex); });
    if (!ok) return;   // the site rate could not be formed (message shown)
    ok = false;
    step(7, [&] { ok = Grow::STATEYR(s_, age, ba, n, h, toAge, d.SiteIndex); });
    if (!ok) return;   // the state could not be moved to a whole year (message shown)

    // What a failed projection puts back.
    const QString boxesBefore[7] = {txtFromA->text(), txtFromB->text(), txtFromD->text(), txtFromN->text(),
                                    txtFromH->text(), txtToA->text(),   txtByA->text()};
    const std::string toAgeBefore = d.ToAge;
    const rt::Array<StandRecord> tableBefore = d.StandTable;
    const rt::Array<bool> thinRowBefore = d.ThinRow;
    const int32_t firstBefore = d.FirstRow, lastBefore = d.LastRow;
    const std::array<bool, 2> flagsBefore = d.GrowFlags;
    const float topHBefore = d.TopH;

    step(8, [&] { Misc::SetGrowFrom(s_, age, ba, n, h, toAge, by); });          // 8

    // An un-thinned model goes on from its last row, whose record the start
    // of the projection takes again. Grown from any other stand (a row
    // dragged up, a stand typed) the projection starts a row of its own, as
    // the first one after a reset does, so no other row's record is written
    // over.
    if (unthinned)
        step(9, [&] {
            const int last = flxMain->Rows() - 1;
            if (last >= 1 && d.StandTable.UBound() >= 1 && !RowShowsStand(*flxMain, last, age, ba, n, h))
                d.GrowFlags[1] = true;
        });

    bool projected = false;                                                      // 9
    step(9, [&] { projected = Grow::PROJ(s_, age, ba, n, h, toAge, TextOf(txtByA)); });
    if (!projected) {
        // The table stays as it was and the inputs as typed, so the request
        // can be corrected and repeated.
        d.StandTable = tableBefore;
        d.ThinRow = thinRowBefore;
        d.FirstRow = firstBefore;
        d.LastRow = lastBefore;
        d.GrowFlags = flagsBefore;
        d.TopH = topHBefore;
        d.ToAge = toAgeBefore;
        QLineEdit* boxes[7] = {txtFromA, txtFromB, txtFromD, txtFromN, txtFromH, txtToA, txtByA};
        for (int i = 0; i < 7; ++i) boxes[i]->setText(boxesBefore[i]);
        Misc::ShowMsg(s_, "Error - unable to complete Projection (state inversion problem).", 49, title::Short);
        return;
    }
    step(9, [&] {
        int16_t kind = 0;
        Misc::AppendGrid(s_, kind);
    });
    FollowSummary();

    step(10, [&] { flxMain->SetRowSel(flxMain->Row()); });                       // 10

    // 11, 12: Assort and Final Harvest on; Thin for a thinned model and
    // Grow again for an un-thinned one, which goes on from its last row. A
    // Grow of no years on a thinned row adds no row: the thinning stays last
    // and the stand still grows on from it.
    step(11, [&] { SetCommandsForLastRow(); });
    if (unthinned)
        step(11, [&] { Misc::SetGrowFromAfterGrow(s_); });
    else if (cmdGrow->isEnabled())
        step(11, [&] { Misc::SetGrowFromRow(s_); });
    d.ThinPending = false;
}
