/*
 * Builds the thinning window, decides whether typed removals or post-thinning values may be used,
 * and keeps the buttons in step with what the boxes hold. The window has an input state and a
 * computed state, and the Thin button carries the difference: while it is enabled, no computed
 * thinning stands. An edit of one of the six boxes leads back to the input state, unless an
 * OwnWrites guard marks the change as the window's own. Before a thinning, chkThinFlds tests the
 * boxes and ThinMethod picks the computation from the filled ones. A snapshot of the loaded
 * stand-table row shows later whether that row still is what the window was opened on.
 */
#include "frmThin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/WidgetText.h"
#include "platform/KeyBridge.h"
#include "platform/NamedControl.h"
#include "platform/Twips.h"
#include "shared/ErrorTrap.h"
#include "shared/FlexGridData.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace {

// Single-thinning width and the height of the window, twips.
constexpr double kSingleWidth = 8745;
constexpr double kHeight = 6240;

// Makes a sunken, read-only figure in a column frame. Left edge, width and height are fixed, so
// only the row's top varies, and these labels line up with the boxes from ValueBox. The frame
// passed as parent owns the label.
QLabel* ValueLabel(QWidget* parent, const char* name, double top) {
    auto* l = NamedControl(new QLabel(parent), name, 120, top, 1560, 330);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAutoFillBackground(true);
    return l;
}

// Makes an entry box with the same geometry as ValueLabel. allowDot goes to the key filter;
// chkThinFlds still tests the finished text.
QLineEdit* ValueBox(QWidget* parent, const char* name, double top, bool allowDot) {
    auto* t = NamedControl(new QLineEdit(parent), name, 120, top, 1560, 330);
    t->setAlignment(Qt::AlignRight);
    InstallNumberFilter(t, allowDot);
    return t;
}

// The rows of the thinning table, twips from the top of a column frame.
constexpr double kRowTop[5] = {360, 780, 1200, 1620, 2040};
// Clears the last row, which ends at 2040 + 330 = 2370 twips, by 210 twips.
constexpr double kAssortTop = 2580;


}  // namespace

frmThin::frmThin(Session& s) : QDialog(nullptr), s_(s) {
    setObjectName(QStringLiteral("frmThin"));
    BuildControls();
}

frmThin::~frmThin() = default;

// Creates the controls once, sets the input state and connects the signals last, so nothing done
// while building runs a handler. Qt's parent ownership deletes the controls with the window.
// Creation order also gives the default Tab order: the removal boxes from top to bottom, then the
// post-thinning boxes.
void frmThin::BuildControls() {
    setWindowTitle(QStringLiteral("Thinning"));
    resize(TwipsToPixels(kSingleWidth, this), TwipsToPixels(kHeight, this));

    fraThinDetails =
        NamedControl(new QGroupBox(QStringLiteral("Thinning details"), this), "fraThinDetails", 120, 60, 8385, 3480);
    static const char* const kRowCaptions[5] = {"Basal Area (m2/ha)", "Stocking (N/ha)", "Volume (m3/ha)",
                                                "Mean DBH (cm)", "Mean Vol. (m3)"};
    for (int i = 0; i < 5; ++i) {
        // The captions sit in the outer frame while the figures sit in column frames whose top is
        // 240, so 240 is added to align them: row 0 is at 240 + 360 = 600 twips in the outer
        // frame.
        Label1[static_cast<std::size_t>(i)] =
            NamedControl(new QLabel(QString::fromLatin1(kRowCaptions[i]), fraThinDetails), "Label1", 120,
                         240 + kRowTop[i], 2040, 330);
        Label1[static_cast<std::size_t>(i)]->setProperty("Index", i);
    }

    fraPre = NamedControl(new QGroupBox(QStringLiteral("Pre-thin"), fraThinDetails), "fraPre", 2220, 240, 1920, 3090);
    fraRem = NamedControl(new QGroupBox(QStringLiteral("Thinning"), fraThinDetails), "fraRem", 4260, 240, 1920, 3090);
    fraPost =
        NamedControl(new QGroupBox(QStringLiteral("Post-thin"), fraThinDetails), "fraPost", 6300, 240, 1920, 3090);

    lblPreB = ValueLabel(fraPre, "lblPreB", kRowTop[0]);
    lblPreN = ValueLabel(fraPre, "lblPreN", kRowTop[1]);
    lblPreV = ValueLabel(fraPre, "lblPreV", kRowTop[2]);
    lblPreD = ValueLabel(fraPre, "lblPreD", kRowTop[3]);
    lblPreMV = ValueLabel(fraPre, "lblPreMV", kRowTop[4]);

    txtRemB = ValueBox(fraRem, "txtRemB", kRowTop[0], true);
    // Stocking is a count of stems, so its boxes take no decimal point, unlike basal area and
    // volume.
    txtRemN = ValueBox(fraRem, "txtRemN", kRowTop[1], false);
    txtRemV = ValueBox(fraRem, "txtRemV", kRowTop[2], true);
    lblRemD = ValueLabel(fraRem, "lblRemD", kRowTop[3]);
    lblRemMV = ValueLabel(fraRem, "lblRemMV", kRowTop[4]);

    txtPostB = ValueBox(fraPost, "txtPostB", kRowTop[0], true);
    txtPostN = ValueBox(fraPost, "txtPostN", kRowTop[1], false);
    txtPostV = ValueBox(fraPost, "txtPostV", kRowTop[2], true);
    lblPostD = ValueLabel(fraPost, "lblPostD", kRowTop[3]);
    lblPostMV = ValueLabel(fraPost, "lblPostMV", kRowTop[4]);

    static const char* const kAssortTips[3] = {"Calculate Pre-thin volume assortment",
                                               "Calculate thinning volume assortment",
                                               "Calculate Post-Thin volume assortment"};
    // The order of the columns must match kAssortTips and the button index: 0 pre-thin, 1
    // thinning, 2 post-thin.
    QGroupBox* columns[3] = {fraPre, fraRem, fraPost};
    for (int i = 0; i < 3; ++i) {
        auto* b = NamedControl(new QPushButton(QStringLiteral("Assort"), columns[i]), "cmdAssort", 120, kAssortTop,
                               1560, 375);
        b->setProperty("Index", i);
        b->setToolTip(QString::fromLatin1(kAssortTips[i]));
        // Only the pre-thin stand exists before a thinning is computed, so the other two buttons
        // start disabled.
        b->setEnabled(i == 0);
        b->setAutoDefault(false);
        cmdAssort[static_cast<std::size_t>(i)] = b;
    }

    // The command row under the table.
    cmdThin = NamedControl(new QPushButton(QStringLiteral("&Thin"), this), "cmdThin", 240, 3720, 1800, 420);
    cmdThin->setToolTip(QStringLiteral("Calculate Thinning by any of four methods."));
    cmdClear = NamedControl(new QPushButton(QStringLiteral("&Clear"), this), "cmdClear", 2280, 3720, 1800, 420);
    cmdClear->setToolTip(QStringLiteral("Clear Thinning removals & Post thin columns."));
    cmdCancel = NamedControl(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel", 4320, 3720, 1800, 420);
    cmdCancel->setToolTip(QStringLiteral("Exit Thinning without performing any new thinning."));
    cmdAccept = NamedControl(new QPushButton(QStringLiteral("&Accept"), this), "cmdAccept", 6360, 3720, 1800, 420);
    cmdAccept->setToolTip(QStringLiteral("Exit Thinning by Saving new thinning or overwriting old thinning."));
    // Push buttons in a QDialog are auto-default unless told otherwise, and one with the focus
    // would take over the Enter key. Turning that off leaves Enter with Thin.
    for (QPushButton* b : {cmdClear, cmdCancel, cmdAccept}) b->setAutoDefault(false);
    cmdThin->setDefault(true);
    cmdClear->setEnabled(false);
    cmdAccept->setEnabled(false);

    // The loop frame, beside the table; shown only in the loop layout.
    fraLoop = NamedControl(new QGroupBox(QStringLiteral("Loop"), this), "fraLoop", 8760, 60, 3900, 3480);
    // The frame starts at 8760 twips, just beyond the single-thinning width of 8745, so the window
    // must be widened as well as the frame shown. Its right edge is 8760 + 3900 = 12660.
    chkActivLoop =
        NamedControl(new QCheckBox(QStringLiteral("Activate Loop"), fraLoop), "chkActivLoop", 240, 360, 3300, 330);
    lblThinFreq =
        NamedControl(new QLabel(QStringLiteral("Thinning Frequence"), fraLoop), "lblThinFreq", 240, 900, 2040, 330);
    txtThinFreq = NamedControl(new QLineEdit(fraLoop), "txtThinFreq", 2400, 900, 1200, 330);
    lblThinUntil =
        NamedControl(new QLabel(QStringLiteral("Thin Until"), fraLoop), "lblThinUntil", 240, 1380, 2040, 330);
    txtThinUntil = NamedControl(new QLineEdit(fraLoop), "txtThinUntil", 2400, 1380, 1200, 330);
    cmdLoop = NamedControl(new QPushButton(QStringLiteral("Loop"), fraLoop), "cmdLoop", 240, 2580, 3360, 420);
    cmdLoop->setAutoDefault(false);
    cmdLoop->setEnabled(false);
    txtThinFreq->setEnabled(false);
    txtThinUntil->setEnabled(false);
    fraLoop->setEnabled(false);
    fraLoop->hide();

    // Once per change of value, whether the user or the program changes it.
    connect(chkActivLoop, &QCheckBox::toggled, this, [this] { chkActivLoop_Click(); });
    connect(cmdThin, &QPushButton::clicked, this, [this] { cmdThin_Click(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdLoop, &QPushButton::clicked, this, [this] { cmdLoop_Click(); });
    // textChanged also fires for changes made by code, so code that fills these boxes must hold an
    // OwnWrites guard to keep the window's state.
    for (QLineEdit* box : {txtRemB, txtRemN, txtRemV, txtPostB, txtPostN, txtPostV})
        connect(box, &QLineEdit::textChanged, this, [this] { InputChanged(); });
    ConnectAssortButtons();
}

void frmThin::InputChanged() {
    // Counted rather than a flag, so that an inner guard ending does not reopen the handler while
    // an outer one is still alive.
    if (ownWrites_ > 0) return;
    // Nothing that was computed for other values can be accepted, looped or
    // assorted; Thin computes the thinning the boxes now hold. A box the
    // input mode closes holds only what the last display wrote into it, which
    // would otherwise win over the value just typed.
    {
        // Without this guard each clear() below that changes a text would enter this handler
        // again.
        const OwnWrites own(*this);
        for (QLineEdit* box : {txtRemB, txtRemN, txtRemV, txtPostB, txtPostN, txtPostV})
            if (!box->isEnabled()) box->clear();
    }
    // Enabling Thin is what marks the input state; chkActivLoop_Click reads it to decide on Accept
    // and Loop.
    cmdThin->setEnabled(true);
    cmdAccept->setEnabled(false);
    cmdLoop->setEnabled(false);
    cmdAssort[1]->setEnabled(false);
    cmdAssort[2]->setEnabled(false);
}

// Takes the snapshot that LoadedRowUnchanged compares against. Row r must exist in the stand table
// and the grid; a flag array that does not reach r counts as False, and the comparison uses the
// same rule.
void frmThin::RememberLoadedRow(const FlexGridData& g, int r) {
    const Declarations& d = s_.D;
    LoadedRow = r;
    loaded_.record = d.StandTable(r);
    loaded_.growth = d.GrowthRow.InBounds(r) && d.GrowthRow(r);
    loaded_.thinned = d.ThinRow.InBounds(r) && d.ThinRow(r);
    loaded_.cells.clear();
    for (int c = 0; c < g.Cols(); ++c) loaded_.cells.push_back(g.TextMatrix(r, c));
}

// Compares bounds first, then record, flags and cell texts, and stops at the first difference. The
// cells are compared as well as the record, so a change that shows only in the grid is noticed
// too.
bool frmThin::LoadedRowUnchanged(const FlexGridData& g) const {
    const Declarations& d = s_.D;
    const int r = LoadedRow;
    // Row 0 is never a loaded row, which also covers the initial LoadedRow of 0. With g.Rows() at
    // 5 the last row is 4, so a LoadedRow of 3 is refused even if its contents are intact.
    if (r < 1 || r != g.Rows() - 1 || r > d.StandTable.UBound()) return false;
    const StandRecord& now = d.StandTable(r);
    const StandRecord& was = loaded_.record;
    const float StandRecord::* const fields[] = {
        &StandRecord::Age,       &StandRecord::TopHeight, &StandRecord::BasalArea, &StandRecord::Stocking,
        &StandRecord::Volume,    &StandRecord::MeanDbh,   &StandRecord::BaRemoved, &StandRecord::NRemoved,
        &StandRecord::VRemoved,  &StandRecord::RemovedDbh};
    // Exact float comparison is intended, since an untouched value is identical. Written as a
    // negated equality, it also treats a NaN as changed.
    for (auto field : fields)
        if (!(now.*field == was.*field)) return false;
    if ((d.GrowthRow.InBounds(r) && d.GrowthRow(r)) != loaded_.growth) return false;
    if ((d.ThinRow.InBounds(r) && d.ThinRow(r)) != loaded_.thinned) return false;
    // The column counts must agree before the loop, which indexes the saved cells by the grid's
    // columns.
    if (static_cast<std::size_t>(g.Cols()) != loaded_.cells.size()) return false;
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(r, c) != loaded_.cells[static_cast<std::size_t>(c)]) return false;
    return true;
}

void frmThin::FormLoad() {
    txtThinFreq->clear();
    txtThinUntil->clear();
}

// Goes through the button so that Escape and a click take the same path. While Cancel is disabled,
// Escape does nothing, and QDialog::reject is not called here.
void frmThin::reject() {
    if (cmdCancel->isEnabled()) cmdCancel->click();
}

void frmThin::closeEvent(QCloseEvent* ev) {
    WindowRegistry::UnloadOnClose(s_, this, ev);
}

// Derived from the pixel width, so a value read back may differ slightly from the one set; avoid
// testing it for exact equality.
float frmThin::WidthTwips() const { return static_cast<float>(PixelsToTwips(width(), this)); }

void frmThin::SetWidthTwips(float twips) { resize(TwipsToPixels(twips, this), height()); }

// Runs two phases inside LogAndLeave, with line recording the step reached. The result is true
// only if the body completed and found no fault. Six empty boxes pass, because empty entries are
// skipped; ThinMethod then answers -99.
bool frmThin::chkThinFlds() {
    bool result = true;
    // A check that could not be completed fails: no thinning goes ahead unchecked.
    const bool completed = LogAndLeave(s_, loc::frmThin_chkThinFlds, [&](int& line) {
        // Phase 1: every filled box must hold a number.
        line = 1;
        struct Typed {
            QLineEdit* box;
            const char* fault;
        };
        const Typed typed[] = {
            {txtRemB, "FAULT - thinning Basal Area removal is nonnumeric."},
            {txtRemN, "FAULT - thinning Stocking removal is nonnumeric."},
            {txtRemV, "FAULT - thinning Volume removal is nonnumeric."},
            {txtPostB, "FAULT - Post thinning Basal Area in nonnumeric."},
            {txtPostN, "FAULT - Post thinning Stocking is nonnumeric."},
            {txtPostV, "FAULT - Post thinning Volume is nonnumeric."},
        };
        std::string fault;
        // The loop does not stop at a fault: with several bad boxes, the last one in the list
        // keeps the focus and names the single message.
        for (const Typed& t : typed) {
            const std::string text = TextOf(t.box);
            if (!text.empty() && !rt::IsNumeric(text)) {
                t.box->setFocus();
                fault = t.fault;
            }
        }
        if (!fault.empty()) {
            result = false;
            Misc::ShowMsg(s_, fault, 48, title::Short);
            // Leaves only the lambda, with result already false. Phase 2 is skipped, so it never
            // converts text that failed the numeric test.
            return;
        }

        // Phase 2: the stand after the thinning must keep something, and it
        // must be a stand the next Grow takes: its basal area and stocking
        // within the ranges of the stand input.
        line = 2;
        struct Quantity {
            QLabel* pre;
            QLineEdit* removal;
            QLineEdit* post;
            const char* postFault;
            const char* removalFault;
            bool focusRemoval;
            double low, high;          // the Grow command's range; none when high is 0
            const char* postRange;
            const char* removalRange;
        };
        const bool firstThin = s_.D.GetFirstThin();
        const Quantity quantities[] = {
            {lblPreB, txtRemB, txtPostB, "FAULT - Post thinning Basal Area is negative or zero.",
             "FAULT - Proposed thinning leads to negative or zero Basal Area.", true, ThinLeaves::MinB,
             ThinLeaves::MaxB, "FAULT - Post thinning Basal Area not in acceptable range [10, 100]",
             ThinLeaves::BasalAreaFault},
            {lblPreN, txtRemN, txtPostN, "FAULT - Post thinning Stocking is negative or zero.",
             "FAULT - Proposed thinning leads to negative or zero Stocking.", true, ThinLeaves::MinN,
             ThinLeaves::MaxN, "FAULT - Post thinning Stocking not in acceptable range [100, 5000]",
             ThinLeaves::StockingFault},
            // Later in a loop the window may be hidden: the volume removal gets
            // the focus only before the first written thinning.
            {lblPreV, txtRemV, txtPostV, "FAULT - Post thinning Volume is negative or zero.",
             "FAULT - Proposed thinning leads to negative or zero Volume.", firstThin, 0, 0, nullptr, nullptr},
        };
        for (const Quantity& q : quantities) {
            line = 3;
            const std::string post = TextOf(q.post);
            const std::string removal = TextOf(q.removal);
            if (post.empty() && removal.empty()) continue;
            // The pre-thin figure is read back from its label, so the check works with the value
            // as displayed. The zeros for an empty removal are placeholders: the post-thinning box
            // is then filled, and the tests below use that instead.
            const double pre = removal.empty() ? 0 : rt::Val(TextOf(q.pre));
            const double afterRemoval = removal.empty() ? 0 : pre - rt::Val(removal);
            // Positive: the typed post-thinning value, else what the removal
            // leaves.
            const char* failed = nullptr;
            QLineEdit* box = nullptr;
            // With a pre-thin basal area of 30 and only a removal typed, removing 30 leaves 0 and
            // fails here. Removing 25 leaves 5, which is positive but fails the range test below,
            // whose lower limit is 10.
            if (!post.empty() ? rt::Val(post) <= 0 : afterRemoval <= 0) {
                failed = !post.empty() ? q.postFault : q.removalFault;
                box = !post.empty() ? q.post : q.removal;
            } else if (q.high > 0) {
                // Within range: the value the computation takes, where the
                // removal wins over the post-thinning box.
                const double left = !removal.empty() ? afterRemoval : rt::Val(post);
                // Both limits are acceptable values themselves. Volume has a high of 0 and does
                // not get this far.
                if (left < q.low || left > q.high) {
                    failed = !removal.empty() ? q.removalRange : q.postRange;
                    box = !removal.empty() ? q.removal : q.post;
                }
            }
            if (failed) {
                // A post-thinning box always takes the focus; a removal box does so only if its
                // entry allows it. As in phase 1, a later quantity's fault replaces an earlier
                // one.
                if (box != q.removal || q.focusRemoval) box->setFocus();
                fault = failed;
            }
        }
        if (!fault.empty()) {
            line = 4;
            result = false;
            Misc::ShowMsg(s_, fault, 48, title::Long);
        }
    });
    return completed && result;
}

// A quantity counts as given when either its removal or its post-thinning box is numeric, so a
// basal area removal with a post-thinning stocking gives 1. The pair is tested before the single
// cases, and volume counts only when the other two are absent: basal area with volume gives 2.
int16_t frmThin::ThinMethod() {
    auto present = [](const QLineEdit* removal, const QLineEdit* post) {
        return rt::IsNumeric(TextOf(removal)) || rt::IsNumeric(TextOf(post));
    };
    const bool b = present(txtRemB, txtPostB);
    const bool n = present(txtRemN, txtPostN);
    const bool v = present(txtRemV, txtPostV);
    if (b && n) return 1;
    if (b) return 2;
    if (n) return 3;
    if (v) return 4;
    return -99;
}

// Accept and Loop exclude each other: with a computed thinning, the tick enables Loop and its
// absence enables Accept. In the input state both stay disabled whatever the tick.
void frmThin::chkActivLoop_Click() {
    const bool ticked = chkActivLoop->isChecked();
    // The computed state has no variable of its own; a disabled Thin button stands for it, so code
    // that changes that button also affects this choice.
    const bool computed = !cmdThin->isEnabled();
    txtThinFreq->setEnabled(ticked);
    txtThinUntil->setEnabled(ticked);
    cmdAccept->setEnabled(!ticked && computed);
    cmdLoop->setEnabled(ticked && computed);
}
