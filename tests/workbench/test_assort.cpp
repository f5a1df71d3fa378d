// The main window's Assort command on a growth row of the stand table: the
// fixed-class window and the product window, the refusals, and the shared
// values it leaves as they were.
#include <QTimer>

#include "MainFixture.h"
#include "engine/MiscEngine.h"
#include "operations/MiscAssort.h"
#include "operations/frmAssort.h"
#include "operations/frmAssortUser.h"

namespace {

// Reads a label back as a number, so that the checks can allow for the rounding of the shown text.
double Num(const QLabel* l) { return rt::Val(l->text().toStdString()); }

// Tests call Project first, then MarkShared, so that the marks are in place after the growth run,
// then Select and PressAssort, and finally ExpectSharedUnchanged.
class AssortCommandTest : public MainWindowTest {
protected:
    // A projection from age 20 to 40 in steps of 5 with model `index`.
    void Project(int16_t index) {
        Load();
        UseModel(index);
        Stand("20", "1500", "15", "30", "40", "5");
        PressGrow();
        // A heading row and the ages 20, 25, 30, 35 and 40, so row r holds age 15 + 5r: row 3 is
        // age 30 and the last row is 5. A failure here leaves this helper but does not end the
        // calling test.
        ASSERT_EQ(f->flxMain->Rows(), 6);
        // Drops boxes raised while growing, so that the tests count those of the Assort command
        // alone.
        Boxes().clear();
        // What the start-up logged (no previous-run file here) is not ours.
        std::filesystem::remove(ts.dir.path() / "ErrorLog.txt");
    }
    // Values the command must give back untouched.
    void MarkShared() {
        // Five different values, so that two of them given back in each other's place would show
        // up as well.
        s.D.PreB = 11, s.D.PreN = 22, s.D.TopH = 33, s.D.PostB = 44, s.D.PostN = 55;
    }
    void ExpectSharedUnchanged() const {
        EXPECT_EQ(s.D.PreB, 11);
        EXPECT_EQ(s.D.PreN, 22);
        EXPECT_EQ(s.D.TopH, 33);
        EXPECT_EQ(s.D.PostB, 44);
        EXPECT_EQ(s.D.PostN, 55);
    }
    // The first row may lie below the last: (4, 2) is a selection made upwards, which the refusal
    // cases use.
    void Select(int first, int last) {
        f->flxMain->SetRow(first);
        f->flxMain->SetRowSel(last);
    }
    void PressAssort() { QTest::mouseClick(f->cmdAssort, Qt::LeftButton); }
};

}  // namespace

TEST_F(AssortCommandTest, GrowthRowOfAFixedClassModelOpensTheAssortment) {
    Project(1);
    MarkShared();
    // Emptied so that the "0" found afterwards is known to come from this command.
    s.D.AsmtModes.clear();
    Select(3, 3);
    PressAssort();

    frmAssort* a = Reg().IfLoaded<frmAssort>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->focusWidget(), a->cmdOK);
    EXPECT_EQ(a->windowTitle().toStdString(), "Assortment at age 30");
    EXPECT_EQ(a->lblDesc->text().toStdString(), "Crop assortment");

    // The crop of row 3: its stand, no thinning.
    StandRecord R = s.D.StandTable(3);
    rt::Array<float> frac(1, 5);
    // Local copies, with two zeros for the thinning, work out the expected fractions apart from
    // the window; the labels must then show each fraction times 100 and times the volume V.
    float g = R.BasalArea, n = R.Stocking, h = R.TopHeight, none = 0, none2 = 0;
    ASSERT_TRUE(Misc::AsmtB(s, g, n, h, none, none2, frac));
    const double V = Grow::GetV7(s, R.BasalArea, R.Stocking, R.TopHeight);
    // The tolerances are half of the last shown digit plus a little: 0.051 for one decimal in the
    // percentages, 0.0051 for two decimals in the volumes.
    EXPECT_NEAR(Num(a->lblPct20), 100.0 * frac(1), 0.051);
    EXPECT_NEAR(Num(a->lblPct1420), 100.0 * frac(2), 0.051);
    EXPECT_NEAR(Num(a->lblPct714), 100.0 * frac(3), 0.051);
    EXPECT_NEAR(Num(a->lblVol20), V * frac(1), 0.0051);
    EXPECT_NEAR(Num(a->lblVol1420), V * frac(2), 0.0051);
    EXPECT_NEAR(Num(a->lblVol714), V * frac(3), 0.0051);

    ExpectSharedUnchanged();
    EXPECT_EQ(s.D.AsmtMode, 0);
    EXPECT_EQ(s.D.AsmtModes, "0");
    EXPECT_TRUE(s.D.AssortFromMain);
    // The command moves the selection from row 3 to the last row, also when it succeeds.
    EXPECT_EQ(f->flxMain->Row(), 5);
    EXPECT_EQ(f->flxMain->RowSel(), 5);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Log(), "");

    // A second assortment while it is open refills it in place.
    a->cmdCancel->setFocus();
    Select(4, 4);
    PressAssort();
    EXPECT_EQ(Reg().IfLoaded<frmAssort>(), a);
    EXPECT_EQ(a->windowTitle().toStdString(), "Assortment at age 35");
    EXPECT_EQ(a->focusWidget(), a->cmdOK);
    ExpectSharedUnchanged();

    // Its buttons go back to the main window.
    f->hide();
    QTest::mouseClick(a->cmdAccept, Qt::LeftButton);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(AssortCommandTest, GrowthRowOfAProductModelShowsTheProductsModally) {
    Project(7);
    MarkShared();
    Select(2, 2);
    // Stored product 3 carries a big end without a small end: not in use.
    s.D.UA.Product(3).SmallEnd = 0;

    // What the open window showed, kept for checking after it has closed. The last two numbers
    // start at -1, so that reading 0 proves they were copied while it was open.
    struct Seen {
        bool shown = false, modal = false;
        std::string title, desc;
        std::array<std::string, 5> vol, pct;
        float preB = 0, preN = 0, topH = 0, postB = -1, postN = -1;
    } seen;
    // Has to be queued before the press: the modal window holds up PressAssort until it closes,
    // and the timer fires in the event loop that runs meanwhile.
    QTimer::singleShot(0, [&] {
        frmAssortUser* u = Reg().IfLoaded<frmAssortUser>();
        if (!u) return;
        seen.shown = u->isVisible();
        seen.modal = u->isModal();
        seen.title = u->windowTitle().toStdString();
        seen.desc = u->lblUA_Desc->text().toStdString();
        for (std::size_t i = 0; i < 5; ++i) {
            seen.vol[i] = u->lblVol_UA[i]->text().toStdString();
            seen.pct[i] = u->lblVolPerCent[i]->text().toStdString();
        }
        // While it is open the shared values hold the assorted row.
        seen.preB = s.D.PreB, seen.preN = s.D.PreN, seen.topH = s.D.TopH;
        seen.postB = s.D.PostB, seen.postN = s.D.PostN;
        // Comes last, after everything has been copied; without it the window would stay open and
        // the press would not return.
        QTest::mouseClick(u->cmdCloseform, Qt::LeftButton);
    });
    PressAssort();

    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, "Assortment at age 25");
    EXPECT_EQ(seen.desc, "Crop assortment");
    const StandRecord R = s.D.StandTable(2);
    EXPECT_EQ(seen.preB, R.BasalArea);
    EXPECT_EQ(seen.preN, R.Stocking);
    EXPECT_EQ(seen.topH, R.TopHeight);
    EXPECT_EQ(seen.postB, 0);
    EXPECT_EQ(seen.postN, 0);

    rt::Array<float> frac(1, 5);
    float g = R.BasalArea, n = R.Stocking, h = R.TopHeight;
    ASSERT_TRUE(Misc::AsmtH(s, g, n, h, frac));
    const double V = Grow::GetV7(s, R.BasalArea, R.Stocking, R.TopHeight);
    // The fractions run in the opposite order to the products: product 1 shows frac(5) and product
    // 5 shows frac(1). Product 3 is left out, as its labels must be blank.
    for (int k : {1, 2, 4, 5}) {
        const auto i = static_cast<std::size_t>(k - 1);
        // Whole numbers are shown here, so half a unit of rounding is allowed.
        EXPECT_NEAR(rt::Val(seen.vol[i]), V * frac(6 - k), 0.51) << k;
        EXPECT_NEAR(rt::Val(seen.pct[i]), 100.0 * frac(6 - k), 0.51) << k;
    }
    EXPECT_EQ(seen.vol[2], "");
    EXPECT_EQ(seen.pct[2], "");
    // The big end of the product without a small end has been set to zero as well.
    EXPECT_EQ(s.D.UA.Product(3).BigEnd, 0);

    ExpectSharedUnchanged();
    // Carries out deletions that are still queued, before asking whether the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Reg().IsLoaded<frmAssortUser>());
    EXPECT_EQ(f->flxMain->Row(), 5);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AssortCommandTest, RefusalsMoveTheSelectionToTheLastRow) {
    struct Case {
        int first, last;
        bool growthRow;
        const char* fault;
    };
    const Case cases[] = {
        {2, 4, true, "FAULT - Select a single growth projection row not associated with a thinning"},
        {4, 2, true, "FAULT - Select a single growth projection row not associated with a thinning"},
        {3, 3, false, "FAULT - the selected row is not a growth projection row"},
    };
    Project(1);
    for (const Case& c : cases) {
        // Set in every pass. The first two cases keep it true, so their refusal comes from the
        // selection of several rows and not from the kind of row.
        s.D.GrowthRow(3) = c.growthRow;
        MarkShared();
        s.D.AsmtModes.clear();
        Boxes().clear();
        Select(c.first, c.last);
        PressAssort();
        ASSERT_EQ(Boxes().size(), 1u) << c.fault;
        EXPECT_EQ(Boxes()[0].prompt, c.fault);
        EXPECT_EQ(Boxes()[0].style, 48);
        EXPECT_EQ(Boxes()[0].title, "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT");
        EXPECT_EQ(s.D.MsgTitle, "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT");
        EXPECT_EQ(f->flxMain->Row(), 5);
        EXPECT_EQ(f->flxMain->RowSel(), 5);
        ExpectSharedUnchanged();
        // A refused command adds no mode to the list.
        EXPECT_EQ(s.D.AsmtModes, "");
        EXPECT_FALSE(Reg().IsLoaded<frmAssort>());
    }
}

TEST_F(AssortCommandTest, RunTimeErrorIsLoggedAndGivesTheValuesBack) {
    Project(7);
    MarkShared();
    // Products 3 to 5 gone: the product rule fails once the row's stand is set.
    s.D.UA.Product.ReDim(1, 2);
    Select(3, 3);
    PressAssort();
    // The whole log is compared, which works because Project removed the earlier file; the time in
    // the text also has to be a fixed one.
    EXPECT_EQ(Log(),
              "Error # :9  Subscript out of range in line 5 in frmMain.cmdAssort_Click() 14/03/2026 09:26:53\r\n");
    // The marks must come back although the error struck after the row's stand had replaced them.
    ExpectSharedUnchanged();
    EXPECT_FALSE(Reg().IsLoaded<frmAssortUser>());
    EXPECT_TRUE(Boxes().empty());
    // The command left at once: the selection stays.
    EXPECT_EQ(f->flxMain->Row(), 3);
}
