// The thinning window's Accept, Clear and Cancel buttons and the thinning
// loop.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <memory>
#include <vector>

#include "MiscThin.h"
#include "ThinMainLink.h"
#include "engine/MiscEngine.h"
#include "frmThin.h"
#include "platform/WidgetText.h"
#include "shared/ErrorTrap.h"
#include "shared/FlexGridData.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace {

constexpr float kLoopWidth = 12900;

// A box read as a 16-bit whole number; false when it holds no such number.
bool WholeOf(const std::string& text, int16_t& value) {
    if (!rt::IsNumeric(text)) return false;
    const double v = rt::Val(text);
    if (!(std::fabs(v) < 32767.5)) return false;
    value = rt::CInt(v);
    return true;
}

// The session's messages recorded in `into` while this lives, instead of
// being shown; a question is answered No. The session's own service comes
// back on every way out.
class MessagesCollected {
public:
    MessagesCollected(Session& s, std::vector<RecordingMessages::Box>& into)
        : s_(s), into_(into), saved_(std::move(s.Messages)) {
        auto quiet = std::make_unique<RecordingMessages>();
        quiet->question = vbNo;
        quiet_ = quiet.get();
        s_.Messages = std::move(quiet);
    }
    ~MessagesCollected() {
        into_ = std::move(quiet_->boxes);
        s_.Messages = std::move(saved_);
    }
    MessagesCollected(const MessagesCollected&) = delete;
    MessagesCollected& operator=(const MessagesCollected&) = delete;

private:
    Session& s_;
    std::vector<RecordingMessages::Box>& into_;
    std::unique_ptr<MessageService> saved_;
    RecordingMessages* quiet_ = nullptr;
};

// True while the loop runs; false again on every way out of it.
class LoopRunning {
public:
    explicit LoopRunning(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoopRunning() { flag_ = false; }
    LoopRunning(const LoopRunning&) = delete;
    LoopRunning& operator=(const LoopRunning&) = delete;

private:
    bool& flag_;
};

}  // namespace

// ------------------------------------------------------------------ Accept

void frmThin::cmdAccept_Click() { AcceptThinning(); }

bool frmThin::AcceptThinning() {
    Declarations& d = s_.D;
    ThinMainLink* link = FindMainLink(s_);
    bool completed = true;
    // Each step that fails is logged and reported, and the next one runs.
    auto step = [&](int line, auto&& fn) {
        if (LogAndResume(s_, loc::frmThin_cmdAccept_Click, line, fn)) return;
        completed = false;
        Misc::ShowMsg(s_, "ERROR - difficulty in frmThin.cmdAccept_Click().", 49, title::Long);
    };
    step(0, [&] {
        if (!link) rt::Raise(91);
    });
    if (!link) return false;
    FlexGridData& g = link->StandGrid();

    // The thinning belongs to the growth row loaded into the window, the
    // last row of the table; a row changed since then (deleted, harvested,
    // grown anew) takes no thinning.
    const int r = LoadedRow;
    if (!LoadedRowUnchanged(g)) {
        Misc::ShowMsg(s_,
                      "FAULT - The stand table has changed since this row was loaded for thinning. "
                      "Please select the last row and use Thin again.",
                      48, title::Long);
        return false;
    }

    step(1, [&] {
        d.ThinRow(r) = true;
        d.GrowthRow(r) = false;
    });
    float age = 0;
    step(2, [&] {
        g.SetRow(r);
        g.SetCol(0);
        const std::string& text = g.TextMatrix(r, 0);
        if (!rt::IsNumeric(text)) rt::Raise(rt::ErrTypeMismatch);
        age = rt::CSng(rt::Val(text));
    });
    step(3, [&] {
        float b = d.PostB, n = d.PostN, h = d.TopH, to = -1, by = -1;
        link->SetGrowFromState(age, b, n, h, to, by);
    });
    StandRecord rec;
    step(4, [&] {
        rec.Age = age;
        rec.TopHeight = d.TopH;
        rec.BasalArea = d.PostB;
        rec.Stocking = d.PostN;
        rec.Volume = d.PostV;
        float b = d.PostB, n = d.PostN;
        rec.MeanDbh = rt::CSng(CutTenth(Misc::MeanDBH(s_, b, n)));
        rec.BaRemoved = rt::CSng(static_cast<double>(d.PreB) - d.PostB);
        rec.NRemoved = rt::CSng(static_cast<double>(d.PreN) - d.PostN);
        rec.VRemoved = rt::CSng(std::fabs(static_cast<double>(d.PreV) - d.PostV));
        rec.RemovedDbh = 0;
        if (d.PreB != d.PostB) {
            float bRem = rt::CSng(std::fabs(static_cast<double>(d.PreB) - d.PostB));
            float nRem = rt::CSng(std::fabs(static_cast<double>(d.PreN) - d.PostN));
            rec.RemovedDbh = rt::CSng(Misc::MeanDBH(s_, bRem, nRem));
        }
        d.StandTable(r) = rec;
    });
    step(5, [&] {
        d.FirstRow = d.StandTable.UBound();
        d.LastRow = d.StandTable.UBound();
    });
    step(6, [&] { d.StandTable(d.LastRow) = rec; });
    step(7, [&] {
        int16_t kind = 1;
        link->WriteThinLine(kind);
    });
    step(8, [&] {
        int16_t row = static_cast<int16_t>(r);
        link->UpdateMAICell(row);
    });
    step(9, [&] { link->AppendAsmtRows(d.AsmtModes); });
    step(10, [&] { link->SetGrowFromAfterThin(); });
    step(11, [&] {
        hide();
        link->ReadyToGrowOn();
    });
    step(12, [&] {
        SetWidthTwips(kLoopWidth);
        fraLoop->setVisible(true);
        fraLoop->setEnabled(true);
        chkActivLoop->setChecked(d.InThinLoop);   // its handler runs when the value changes
    });
    step(13, [&] { link->ShowGrowFromSiteIndex(); });
    return completed;
}

// ------------------------------------------------------- Clear and Cancel

void frmThin::cmdClear_Click() {
    LogAndLeave(s_, loc::frmThin_cmdClear_Click, [&](int& line) {
        Declarations& d = s_.D;
        const OwnWrites own(*this);
        line = 1;
        d.PostB = d.PreB;
        d.PostN = d.PreN;
        d.PostV = d.PreV;
        line = 2;
        cmdAssort[1]->setEnabled(false);
        for (QLineEdit* b : {txtRemB, txtRemN, txtRemV}) b->clear();
        for (QLabel* l : {lblRemD, lblRemMV}) l->clear();
        cmdAssort[2]->setEnabled(false);
        for (QLineEdit* b : {txtPostB, txtPostN, txtPostV}) b->clear();
        for (QLabel* l : {lblPostD, lblPostMV}) l->clear();
        txtThinFreq->clear();
        txtThinUntil->clear();
        line = 3;
        cmdLoop->setEnabled(false);
        cmdThin->setEnabled(true);
        cmdClear->setEnabled(false);
        cmdAccept->setEnabled(false);
        if (d.ThinExists) cmdAccept->setEnabled(true);
    });
}

void frmThin::cmdCancel_Click() {
    hide();
    if (ThinMainLink* link = FindMainLink(s_)) link->ShowMainWindow();
}

// -------------------------------------------------------------------- Loop

bool frmThin::ChkLoopFlds() {
    auto fault = [&](QLineEdit* box, const char* text, int style, const char* boxTitle) {
        Misc::ShowMsg(s_, text, static_cast<int16_t>(style), boxTitle);
        box->setFocus();
        return false;
    };
    const std::string freq = TextOf(txtThinFreq), until = TextOf(txtThinUntil);
    if (freq.empty()) return fault(txtThinFreq, "Please enter a frequence for the projected thinnings.", 64, "");
    if (until.empty()) return fault(txtThinUntil, "Please enter a value for the projected age to grow to.", 64, "");
    int16_t v = 0;
    if (!WholeOf(freq, v))
        return fault(txtThinFreq, "FAULT - Thinning Frequence is not a number of years.", 48, title::Long);
    if (v <= 0) return fault(txtThinFreq, "FAULT - Thinning Frequence must be greater than zero.", 48, title::Long);
    if (!WholeOf(until, v)) return fault(txtThinUntil, "FAULT - Thin Until is not an age.", 48, title::Long);
    return true;
}

void frmThin::cmdLoop_Click() {
    Declarations& d = s_.D;
    // What a pass would have shown, and where the loop stopped. Kept outside
    // the trap so that a run-time error inside a pass is told like any other
    // stop.
    std::vector<RecordingMessages::Box> collected;
    bool inPasses = false;
    std::string stopAge, stopWhy;
    LogAndLeave(s_, loc::frmThin_cmdLoop_Click, [&](int& line) {
        // The loop goes on from the thinning computed and shown, only.
        line = 1;
        if (cmdThin->isEnabled()) return;
        if (!ChkLoopFlds()) return;
        line = 2;
        const double removal = rt::Val(TextOf(txtRemV));
        line = 3;
        ThinMainLink& link = MainLink(s_);
        int16_t growTo = 0, until = 0, freq = 0;
        if (!WholeOf(link.GrowToText(), growTo)) {
            Misc::ShowMsg(s_, "FAULT - Grow To AGE has not been specified correctly.", 48, title::Long);
            link.FocusGrowTo();
            return;
        }
        WholeOf(TextOf(txtThinUntil), until);
        WholeOf(TextOf(txtThinFreq), freq);
        // Each pass grows by whole steps: a frequency that is not a whole
        // number of steps would leave the Grow short of the next thinning age.
        const std::string stepText = link.GrowStepText();
        if (rt::IsNumeric(stepText) && rt::Val(stepText) > 0) {
            const double step = rt::Val(stepText);
            const double steps = freq / step;
            if (std::fabs(steps - std::nearbyint(steps)) > 1e-9) {
                Misc::ShowMsg(s_,
                              "FAULT - A Thinning Frequence of " + rt::NumText(freq) +
                                  " years is not a whole number of Grow BY steps of " + rt::NumText(step) +
                                  " years.",
                              48, title::Long);
                txtThinFreq->setFocus();
                return;
            }
        }
        line = 4;
        const int16_t n = rt::CInt(rt::Div(static_cast<double>(until) - growTo, freq));

        // The loop stops at the first pass that fails or is refused, so no
        // thinning is ever accepted from a failed or earlier computation.
        line = 5;
        inPasses = true;
        {
            LoopRunning running(d.InThinLoop);
            MessagesCollected quiet(s_, collected);
            FlexGridData& g = link.StandGrid();
            auto stop = [&](const std::string& age, const std::string& why) {
                stopAge = age;
                stopWhy = why;
            };
            for (int pass = 0; pass <= n; ++pass) {
                line = 6;
                stopAge = LoadedRow < g.Rows() ? g.TextMatrix(LoadedRow, 0) : std::string();
                if (!AcceptThinning()) return stop(stopAge, "the thinning could not be accepted.");
                const std::string target = link.GrowToText();
                if (!link.GrowOn()) return stop(stopAge, "the stand could not be grown on to age " + target + ".");
                const std::string grown = g.TextMatrix(g.Rows() - 1, 0);
                if (!link.ThinLastRow()) return stop(grown, "the row could not be loaded for thinning.");
                Misc::ClearThinFields(s_);
                txtRemV->setText(QString::fromStdString(rt::NumText(removal)));
                if (!ComputeThinning()) return stop(grown, "no thinning could be computed.");
            }
        }
        inPasses = false;
        line = 8;
        FlexGridData& g = link.StandGrid();
        g.SetTextMatrix(g.Row(), 22, "");
    });
    if (inPasses) {
        // One message: the age and the first reason the pass gave.
        std::string why = stopWhy.empty() ? "a run-time error, written to the error log." : stopWhy;
        if (!collected.empty()) why = collected.front().prompt;
        Misc::ShowMsg(s_, "The thinning loop stopped at age " + stopAge + ": " + why, 48, title::Long);
        return;
    }
    // A loop that ran to its end shows what its passes had to say.
    if (s_.Messages)
        for (const RecordingMessages::Box& b : collected) s_.Messages->Show(b.prompt, b.style, b.title);
}
