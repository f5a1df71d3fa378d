// The three resets and a change of model against what each must and must not
// change, from a main window with a projection, the summary on show, an open
// NPV window and the thinning window in its loop layout.
#include <QCheckBox>
#include <QGroupBox>

#include "MainFixture.h"
#include "operations/MiscThin.h"
#include "operations/frmThin.h"
#include "platform/MediaFake.h"
#include "platform/Twips.h"
#include "workbench/MiscMain.h"
#include "workbench/ModelMenu.h"
#include "workbench/Resets.h"

namespace {

// Stands in for the NPV window: the resets know it by its name.
class frmNPVStandIn : public QWidget, public Form {
public:
    explicit frmNPVStandIn(Session&) { setObjectName("frmNPV"); }
    QWidget* widget() override { return this; }
    void FormUnload(bool&) override { ++unloads; }
    // Static because the object is gone once it has been unloaded. The count therefore outlives a
    // test, and SetUp puts it back to zero.
    static inline int unloads = 0;
};

// The values serve as indexes into Row::expect and the names in ResetName, so the order here,
// there and in the table's columns must stay the same.
enum Reset { kClearAll, kClearButton, kResetGrowFrom, kModelChange };

// What no reset may touch.
struct Untouched {
    // Snapshot() fills these by position. A member added or moved here has to be added or moved in
    // its list as well.
    float SiteIndex, TopH, PreB, PreN, PreV, PostB, PostN, PostV;
    int32_t FirstRow, LastRow;
    bool ThinExists, InThinLoop, ThinPending, AssortFromMain;
    int16_t AsmtMode, PriceList, NpvSpan;
    std::string AsmtModes, Product1;
    double LastVha, InterestRate, CurPrice0, ActivePrice5;
    // Compares every member exactly, the floating-point ones too. That works because a reset
    // should leave them alone and not calculate them again.
    bool operator==(const Untouched&) const = default;
};

Untouched Snapshot(const Session& s) {
    const auto& d = s.D;
    // Arrays are sampled by one element each, such as ActivePrices(5), to which SetUp gives a
    // value of its own.
    return {d.SiteIndex,     d.TopH,         d.PreB,        d.PreN,      d.PreV,       d.PostB,
            d.PostN,         d.PostV,        d.FirstRow,    d.LastRow,   d.ThinExists, d.InThinLoop,
            d.ThinPending,   d.AssortFromMain, d.AsmtMode,  d.PriceList, s.Npv.NpvSpan, d.AsmtModes,
            d.UA.Product(1).Name, d.LastVha, d.InterestRate, d.CurPrices(0), d.ActivePrices(5)};
}

class ResetTest : public MainWindowTest, public ::testing::WithParamInterface<Reset> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InstallMedia(s, std::make_unique<FakeMediaDevice>());
        Load();
        f->show();
        UseModel(0);
        Stand("20", "1500", "15", "30", "40", "5");
        PressGrow();
        // Ages 20 to 40 in steps of 5 give five rows, 20, 25, 30, 35 and 40, and the header makes
        // six.
        ASSERT_EQ(f->flxMain->Rows(), 6);
        f->txtFName->setText("Glen Moor");
        f->txtFComp->setText("12");
        f->txtFSubC->setText("b");
        f->txtSCArea->setText("10");
        f->txtRedu->setText("5");
        f->txtFromVAT->setText("180.00");
        // Enabled by hand, whatever the projection left, so that finding them disabled afterwards
        // is the work of the reset.
        f->cmdFinalCut->setEnabled(true);
        f->cmdNPV->setEnabled(true);
        f->cmdClear->setEnabled(true);
        // The summary on show.
        int16_t summary = 10;
        Misc::SwitchGrid(s, summary);
        // Three rows with an entry in the last, so a summary cut back to its header can be told
        // from one left alone.
        f->flxSummary->SetRows(3);
        f->flxSummary->SetTextMatrix(2, 0, "30");
        f->cmdSwithcFlex->setText("GoTo Stand Projections");
        // The thinning window in its loop layout, the NPV window open.
        bool loop = true;
        SetThinLoopMode(s, loop);
        ThinWindow(s).txtThinFreq->setText("5");
        ThinWindow(s).txtThinUntil->setText("50");
        ThinWindow(s).show();
        Reg().Get<frmNPVStandIn>();
        // Cleared after the window is created, so the count of 1 expected later is the unload done
        // by the reset.
        frmNPVStandIn::unloads = 0;
        // Shared state the resets must or must not change.
        auto& d = s.D;
        // This flag and the two below are set to the opposite of what a reset leaves, so a reset
        // that forgot them would be noticed.
        d.LetFirstThin(false);
        d.GrowFlags = {false, false};
        d.TimberRev.ReDim(0, 20);
        // Elements 0 to 20 all hold 125.5. Zeros within the same bounds then show that the array
        // was emptied and not created anew in another size.
        d.TimberRev.Fill(125.5);
        s.Npv.NpvSpan = 7;
        d.NpvTab.ReDim(0, 0, 0, 7);
        d.TopH = 12.5f, d.PreB = 30, d.PreN = 1500, d.PreV = 250, d.PostB = 20, d.PostN = 900, d.PostV = 160;
        d.ThinExists = true, d.ThinPending = true, d.AssortFromMain = true;
        d.AsmtMode = 2, d.AsmtModes = "0", d.PriceList = 2, d.InterestRate = 3.5;
        d.UA.Product(1).Name = "Sawlog";
        d.ActivePrices(5) = 17.25;
        s.Clipboard->SetText("copied rows");
        // Taken after the last of these values is set, because it is what the state after the
        // reset is compared with.
        before = Snapshot(s);
        model = s.D.Model.ModelName;
        Boxes().clear();
        // Loading and growing may have written to the log. Without this, the check for no log line
        // would not speak for the reset alone.
        std::filesystem::remove(ts.dir.path() / "ErrorLog.txt");
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        RemoveMedia(s);
    }
    // The two buttons are pressed with real clicks, which also tests their connections. The other
    // two cases call the function directly.
    void Run(Reset r) {
        switch (r) {
            case kClearAll: ClearAll(s, *f); break;
            case kClearButton: QTest::mouseClick(f->cmdClear, Qt::LeftButton); break;
            case kResetGrowFrom: QTest::mouseClick(f->cmdTest, Qt::LeftButton); break;
            // Model 2 differs from the 0 set in SetUp. Choosing the same model again would keep
            // the table and leave this column nothing to test.
            case kModelChange: mnuModel_Click(s, *f, 2); break;
        }
    }
    Untouched before{};
    std::string model;
};

}  // namespace

TEST_P(ResetTest, WhatEachResetChangesAndKeeps) {
    ConnectModelMenuAndResets(s, *f);
    // A disabled button ignores mouse clicks, and the "&Clear All" case would then run no reset at
    // all.
    f->cmdClear->setEnabled(true);
    const Reset r = GetParam();
    Run(r);
    // Windows unloaded by the reset are deleted here, so the checks look at what is left
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto& d = s.D;
    struct Row {
        const char* item;
        // Evaluated in the loop at the end, after the reset has run; the lambdas capture by
        // reference and so see the state as it is then.
        std::function<bool()> holds;
        bool expect[4];   // ClearAll, "&Clear All", "Reset Grow From ...", change of model
    };
    const Row rows[] = {
        {"thinning window reloaded, hidden, single layout, loop boxes empty",
         [&] {
             // The window must be loaded and yet hidden, and the null test comes first to guard
             // the rest. The width may be off by one pixel because a window is whole pixels wide:
             // at 15 twips per pixel 8745 is exactly 583 pixels, at other scales it may be
             // rounded.
             frmThin* t = Reg().IfLoaded<frmThin>();
             return t && !t->isVisible() && std::abs(t->WidthTwips() - 8745) <= TwipsPerPixel(t) &&
                    !t->fraLoop->isEnabled() && !t->chkActivLoop->isChecked() && t->txtThinFreq->text().isEmpty() &&
                    t->txtThinUntil->text().isEmpty();
         },
         {true, true, true, true}},
        {"NPV window unloaded", [&] { return !Reg().IsLoaded<frmNPVStandIn>() && frmNPVStandIn::unloads == 1; },
         {true, true, true, true}},
        {"only Grow enabled among the commands",
         [&] {
             return f->cmdGrow->isEnabled() && !f->cmdAssort->isEnabled() && !f->cmdClear->isEnabled() &&
                    !f->cmdThin->isEnabled() && !f->cmdNPV->isEnabled() && !f->cmdFinalCut->isEnabled();
         },
         {true, true, true, true}},
        {"Grow boxes empty, step 1",
         [&] {
             for (QLineEdit* b : {f->txtFromA, f->txtFromB, f->txtFromN, f->txtFromH, f->txtFromD, f->txtToA,
                                  f->txtFromVAT})
                 if (!b->text().isEmpty()) return false;
             return Text(f->txtByA) == "1";
         },
         {true, true, true, true}},
        {"site index and yield class labels empty", [&] { return Text(f->lblSI).empty() && Text(f->lblYC).empty(); },
         {true, true, true, true}},
        {"stand-table grid has one row", [&] { return f->flxMain->Rows() == 1; }, {true, true, true, true}},
        {"stand-table header row written", [&] { return Cell(0, 0) == "Age" && Cell(0, 25) == " MAI"; },
         {false, true, true, true}},
        {"stand-table grid in the tab order", [&] { return f->flxMain->TabStop(); }, {false, false, true, false}},
        {"stand table on show instead of the summary",
         [&] {
             // Qt reports a child of a hidden window as not visible, so this depends on SetUp
             // having shown the main window.
             return f->flxMain->isVisible() && !f->flxSummary->isVisible() &&
                    Text(f->Label4) == "Stand Projections" && f->cmdSwithcFlex->text() == "GoTo Summary";
         },
         {false, false, true, false}},
        {"summary grid header row only, with its captions",
         [&] { return f->flxSummary->Rows() == 1 && f->flxSummary->TextMatrix(0, 0) == "Age"; },
         {true, true, true, true}},
        {"stand table and row flags one element",
         [&] {
             // One element means bounds 0 to 0, and that element must be blank too, here with age
             // 0.
             return d.StandTable.LBound() == 0 && d.StandTable.UBound() == 0 && d.StandTable(0).Age == 0 &&
                    d.GrowthRow.UBound() == 0 && d.ThinRow.UBound() == 0 && d.AsmtRow.UBound() == 0;
         },
         {true, true, true, true}},
        {"projection flags set", [&] { return d.GrowFlags[0] && d.GrowFlags[1] && d.GetFirstThin(); },
         {true, true, true, true}},
        {"cash-flow arrays re-created", [&] { return d.NpvTab.UBound(1) == 7 && d.OpText.UBound() == 7; },
         {true, true, true, true}},
        {"clipboard emptied", [&] { return s.Clipboard->Text().empty(); }, {true, true, true, true}},
        {"yield table emptied", [&] { return d.YieldTab.UBound(1) == 4 && d.YieldTab.UBound(2) == 0; },
         {true, true, true, true}},
        {"timber revenues zero, bounds kept",
         [&] {
             // The bound is tested first, since the loop below reads up to element 20 and a
             // shorter array does not have it.
             if (d.TimberRev.UBound() != 20) return false;
             for (long i = 0; i <= 20; ++i)
                 if (d.TimberRev(i) != 0) return false;
             return true;
         },
         {true, true, true, true}},
        {"Forest ID boxes empty",
         [&] {
             for (QLineEdit* b : {f->txtFName, f->txtFComp, f->txtFSubC, f->txtSCArea, f->txtRedu, f->txtNetArea})
                 if (!b->text().isEmpty()) return false;
             return true;
         },
         {false, true, false, false}},
        {"Forest ID boxes as they were",
         [&] { return Text(f->txtFName) == "Glen Moor" && Text(f->txtRedu) == "5" && !Text(f->txtNetArea).empty(); },
         {true, false, true, true}},
        {"state no reset touches unchanged", [&] { return Snapshot(s) == before; }, {true, true, true, true}},
        {"model unchanged", [&] { return d.Model.ModelName == model; }, {true, true, true, false}},
        {"no message and no log line", [&] { return Boxes().empty() && Log().empty(); }, {true, true, true, true}},
    };
    // A false in the table means the condition must not hold, so a reset that does more than its
    // column says fails as well. EXPECT lets the later rows run after a failure, and the item's
    // text names the row.
    for (const Row& row : rows) EXPECT_EQ(row.holds(), row.expect[r]) << row.item;
}

std::string ResetName(const ::testing::TestParamInfo<Reset>& info) {
    static const char* const names[] = {"ClearAll", "ClearAllButton", "ResetGrowFrom", "ModelChange"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Resets, ResetTest, ::testing::Values(kClearAll, kClearButton, kResetGrowFrom, kModelChange),
                         ResetName);

TEST_F(MainWindowTest, ResetGrowFromTooltipFollowsTheMouse) {
    Load();
    ConnectModelMenuAndResets(s, *f);
    f->show();
    QTest::mouseMove(f->cmdTest, QPoint(5, 5));
    // A second point different from the first, so the button gets a real move after the mouse has
    // entered it.
    QTest::mouseMove(f->cmdTest, QPoint(8, 6));
    EXPECT_EQ(f->cmdTest->toolTip().toStdString(), "Resets Inputs and keeps ForestID details");
}

TEST_F(MainWindowTest, ClearAllOnAFreshWindowLogsNothing) {
    Load();
    std::filesystem::remove(ts.dir.path() / "ErrorLog.txt");
    ClearAll(s, *f);   // no timber revenue recorded yet, no thinning window open
    EXPECT_EQ(Log(), "");
    // The thinning window is loaded by the reset even when none was open before.
    EXPECT_TRUE(Reg().IsLoaded<frmThin>());
}
