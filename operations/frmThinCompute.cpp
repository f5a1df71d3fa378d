// The thinning window's Thin button: the stand left by the thinning, computed
// by one of four prescriptions, and the display of both sides of it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "MiscThin.h"
#include "engine/Grow.h"
#include "engine/MiscEngine.h"
#include "frmThin.h"
#include "platform/WidgetText.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace {

void Put(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }
void Put(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

// A rack thinning leaves the diameter distribution as it was: basal area and
// stocking fall in the same proportion.
bool IsRack(float rB, float rN) { return std::fabs(rt::CSng(static_cast<double>(rB) - rN)) < 0.001f; }

constexpr const char* NoMethodFault =
    "FAULT - a thinning may be correctly prescribed by:\n\r\n"
    "1) Specifying Basal area & Stocking reductions; or\n\r"
    "2) Specifying Basal area reduction; or\n\r"
    "3) Specifying Stocking reduction; or\n\r"
    "4) Specifying Stand volume reduction";

}  // namespace

// The result is dropped here; cmdLoop_Click calls ComputeThinning itself and ends the loop when it
// gets false.
void frmThin::cmdThin_Click() { ComputeThinning(); }

// The answer is true only when the body ran to its last statement: a refused prescription returns
// early and a run-time error leaves the trap, both with computed still false. By then d.PostB,
// d.PostN and d.PostV may already hold new figures, so a caller must not use them after false.
bool frmThin::ComputeThinning() {
    bool computed = false;
    LogAndLeave(s_, loc::frmThin_cmdThin_Click, [&](int& line) {
        Declarations& d = s_.D;
        line = 1;
        d.MsgTitle = title::Short;
        line = 2;
        if (!chkThinFlds()) return;

        // The removal box wins over the post-thinning box.
        line = 3;
        const int16_t method = ThinMethod();
        // With 30 before the thinning, a removal of 5 leaves 25 whatever the post box says; with
        // the removal box empty, a post box of 20 leaves 20.
        auto after = [](const QLineEdit* removal, const QLineEdit* post, float pre) {
            const std::string r = TextOf(removal);
            if (!r.empty()) return rt::CSng(static_cast<double>(pre) - rt::Val(r));
            return rt::CSng(rt::Val(TextOf(post)));
        };

        line = 4;
        float rB = 0, rN = 0;
        float H = d.TopH, N1 = d.PreN, G1 = d.PreB;
        switch (method) {
        case 1:
            d.PostB = after(txtRemB, txtPostB, d.PreB);
            d.PostN = after(txtRemN, txtPostN, d.PreN);
            // The fractions left standing: 24 of 30 gives 0.8. Only this case sets them; in the
            // others both stay 0, which IsRack would take for equal proportions.
            rB = rt::CSng(rt::Div(d.PostB, d.PreB));
            rN = rt::CSng(rt::Div(d.PostN, d.PreN));
            d.PostV = Grow::GetV7(s_, d.PostB, d.PostN, d.TopH);
            break;
        case 2:
            d.PostB = after(txtRemB, txtPostB, d.PreB);
            {
                float G2 = d.PostB;
                // Only the basal area was prescribed, so the engine supplies the stocking that
                // goes with it; case 3 is the same the other way round.
                d.PostN = Grow::NRES(s_, H, N1, G1, G2);
            }
            d.PostV = Grow::GetV7(s_, d.PostB, d.PostN, d.TopH);
            break;
        case 3:
            d.PostN = after(txtRemN, txtPostN, d.PreN);
            {
                float N2 = d.PostN;
                d.PostB = rt::CSng(Grow::BRES(s_, H, N1, G1, N2));
            }
            d.PostV = Grow::GetV7(s_, d.PostB, d.PostN, d.TopH);
            break;
        case 4: {
            d.PostV = after(txtRemV, txtPostV, d.PreV);
            float target = d.PostV, N2 = 0, G2 = 0;
            // The volume is the prescription here. N2 and G2 start at 0 and bring back the
            // solution, while d.PostV keeps the prescribed target and is not worked out again from
            // them.
            Grow::NEWTON(s_, d.PreN, d.PreB, d.TopH, target, N2, G2);
            d.PostN = N2;
            d.PostB = G2;
            break;
        }
        default:
            if (txtRemB->isEnabled()) txtRemB->setFocus();
            Misc::ShowMsg(s_, NoMethodFault, 48, title::Short);
            return;
        }

        line = 5;
        // Written as a negated test so that a NaN from the engine is refused too: it fails both
        // comparisons here, but would also pass unnoticed through the range checks below.
        if (!(d.PostB > 0 && d.PostN > 0)) {
            Misc::ShowMsg(s_, "FAULT - Negative or zero Basal Area or Stocking predicted", 48, title::Short);
            return;
        }
        // What the engine computed must be a stand the next Grow takes, as the
        // typed values are (checked above).
        const char* outside = nullptr;
        // Both limits are themselves allowed. Stocking is looked at only when the basal area is
        // within its range, so one message is shown at most.
        if (d.PostB < ThinLeaves::MinB || d.PostB > ThinLeaves::MaxB)
            outside = ThinLeaves::BasalAreaFault;
        else if (d.PostN < ThinLeaves::MinN || d.PostN > ThinLeaves::MaxN)
            outside = ThinLeaves::StockingFault;
        if (outside) {
            // The focus goes to the box the prescription was taken from.
            QLineEdit* typed = method == 2 ? txtRemB : method == 3 ? txtRemN : txtRemV;
            QLineEdit* post = method == 2 ? txtPostB : method == 3 ? txtPostN : txtPostV;
            // Follows the choice made in after: an empty removal box means the figure came from
            // the post box.
            QLineEdit* box = TextOf(typed).empty() ? post : typed;
            if (box->isEnabled()) box->setFocus();
            Misc::ShowMsg(s_, outside, 48, title::Long);
            return;
        }

        line = 6;
        // In a rack thinning volume falls in the same proportion as basal area, so this replaces
        // the GetV7 figure: 200 before and 0.8 left gives 160. The test on method is needed
        // because rB and rN are 0 for the other methods, and the volume would become 0.
        if (method == 1 && IsRack(rB, rN)) d.PostV = rt::CSng(static_cast<double>(d.PreV) * rB);

        // A display that could not be completed offers nothing to accept and
        // leaves the boxes as they were typed, so no half-written value is
        // taken for a typed one at the next Thin.
        line = 7;
        const std::array<std::string, 10> typed = ShownTexts();
        float gPre = d.PreB, nPre = d.PreN, h = d.TopH, vPre = d.PreV;
        float gPost = d.PostB, nPost = d.PostN, vPost = d.PostV;
        if (!ShowThin(gPre, nPre, h, vPre, gPost, nPost, vPost)) {
            RestoreShownTexts(typed);
            Misc::ShowMsg(s_, "ERROR - The thinning could not be computed.", 48, title::Short);
            return;
        }

        line = 8;
        // A disabled Thin button is the window's sign that a computed thinning is on show:
        // cmdLoop_Click refuses to start and cmdAssort_Click treats the stand as unthinned while
        // it is enabled. So it changes only after everything that can fail, and cmdClear_Click
        // enables it again.
        cmdThin->setEnabled(false);
        cmdClear->setEnabled(true);
        for (QPushButton* b : cmdAssort) b->setEnabled(true);
        // While the loop box is ticked the thinning goes on through the Loop button, so Accept is
        // closed; the passes call AcceptThinning directly and do not need the button.
        if (!chkActivLoop->isChecked()) {
            cmdAccept->setEnabled(true);
            cmdAccept->setFocus();
        } else {
            cmdAccept->setEnabled(false);
            cmdLoop->setEnabled(true);
        }
        computed = true;
    });
    return computed;
}

// The order is a contract with RestoreShownTexts: six boxes first, then four labels.
std::array<std::string, 10> frmThin::ShownTexts() const {
    return {TextOf(txtRemB),  TextOf(txtRemN),  TextOf(txtRemV), TextOf(txtPostB),  TextOf(txtPostN),
            TextOf(txtPostV), TextOf(lblRemD),  TextOf(lblRemMV), TextOf(lblPostD), TextOf(lblPostMV)};
}

void frmThin::RestoreShownTexts(const std::array<std::string, 10>& texts) {
    const OwnWrites own(*this);
    QLineEdit* const boxes[] = {txtRemB, txtRemN, txtRemV, txtPostB, txtPostN, txtPostV};
    QLabel* const labels[] = {lblRemD, lblRemMV, lblPostD, lblPostMV};
    for (std::size_t i = 0; i < 6; ++i) Put(boxes[i], texts[i]);
    // The labels follow the six boxes, so lblRemD is entry 6 and lblPostMV entry 9.
    for (std::size_t i = 0; i < 4; ++i) Put(labels[i], texts[6 + i]);
}

// Fills the removal and post-thinning sides step by step. On a run-time error it returns false
// with the earlier boxes already overwritten, which is why ComputeThinning saves the texts first
// and puts them back.
bool frmThin::ShowThin(float& Gpre, float& Npre, float& H, float& Vpre, float& Gpost, float& Npost, float& Vpost) {
    (void)H;
    const OwnWrites own(*this);
    return LogAndLeave(s_, loc::frmThin_ShowThin, [&](int& line) {
        line = 1;
        // Worked out afresh from the final figures, so a thinning prescribed by volume or by one
        // reduction can also be shown as a rack.
        const float rB = rt::CSng(rt::Div(Gpost, Gpre));
        const float rN = rt::CSng(rt::Div(Npost, Npre));
        const bool rack = IsRack(rB, rN);

        line = 2;
        // Sizes without sign for the mean diameter, as in AcceptThinning; the boxes below keep the
        // sign, so a gain shows as a negative removal.
        float gRem = rt::CSng(std::fabs(static_cast<double>(Gpre) - Gpost));
        float nRem = rt::CSng(std::fabs(static_cast<double>(Npre) - Npost));
        const double remDbh = CutTenth(Misc::MeanDBH(s_, gRem, nRem));

        // Stocking is shown rounded as the stand table rounds it, so the
        // stocking that goes on into the next Grow is the table's.
        line = 3;
        Put(txtRemB, rt::Format(rt::CSng(static_cast<double>(Gpre) - Gpost), "##0.00"));
        Put(txtRemN, rt::NumText(rt::CLng(static_cast<double>(Npre) - Npost)));
        Put(txtRemV, rt::Format(rt::CSng(static_cast<double>(Vpre) - Vpost), "###0.00"));

        line = 4;
        // With the distribution unchanged, removed and remaining trees have the means of the stand
        // before. Copying its labels keeps the figures identical, where separate calculation could
        // differ in the last digit.
        if (rack) {
            lblRemD->setText(lblPreD->text());
            lblRemMV->setText(lblPreMV->text());
        } else {
            Put(lblRemD, rt::Format(remDbh, "##0.0"));
            // No stems removed counts as one stem, as the mean DBH does.
            double stems = static_cast<double>(Npre) - Npost;
            if (stems == 0) stems = 1;
            // Volume per removed stem: 200 before, 170 after and 100 stems gone shows 0.300.
            Put(lblRemMV,
                rt::Format(rt::CSng(std::fabs(rt::Div(static_cast<double>(Vpre) - Vpost, stems))), "0.000"));
        }

        line = 5;
        float g = Gpost, n = Npost;
        const double postDbh = CutTenth(Misc::MeanDBH(s_, g, n));

        line = 6;
        // Rounded for display only: AcceptThinning takes basal area, stocking and volume from d,
        // not from these boxes.
        Put(txtPostB, rt::Format(Gpost, "##0.00"));
        Put(txtPostN, rt::NumText(rt::CLng(Npost)));
        Put(txtPostV, rt::Format(Vpost, "###0.00"));

        line = 7;
        if (rack) {
            lblPostD->setText(lblPreD->text());
            lblPostMV->setText(lblPreMV->text());
        } else {
            Put(lblPostD, rt::Format(postDbh, "##0.0"));
            // Volume per remaining stem: 170 over 900 stems shows 0.189.
            Put(lblPostMV, rt::Format(rt::CSng(rt::Div(Vpost, Npost)), "0.000"));
        }
    });
}
