// The thinning window: loading a stand-table row, the two input modes, the
// two layouts, the checks of the typed values, the method choice and the key
// filters.
#include "ThinWindowFixture.h"

// Row 2 of the stand table is the current one, so the title and the labels must come from age 35
// and not from age 30. The window is dirtied before the load: two boxes, a label, the thinning
// flag and the assortment modes all hold leftovers, so the checks for emptiness further down prove
// that the load clears them instead of finding a fresh window.
TEST_F(ThinFixture, GrowthRowShowsTheStandBeforeTheThinning) {
    // The arguments of Growth run age, top height, basal area, stems, volume. The last argument of
    // Table picks the current row, counted from 1.
    Table({Growth(30, 16.0f, 28.0f, 1400, 200.0f), Growth(35, 18.25f, 32.456f, 1200, 250.5f)}, 2);
    s.D.MsgTitle = title::Long;
    s.D.AsmtModes = "0";
    s.D.ThinExists = true;
    Thin().txtRemB->setText("5");
    Thin().txtPostV->setText("100");
    Thin().lblPostD->setText("12.0");
    Misc::frmThinLoad(s, grid);
    frmThin& w = Thin();

    // The title is the long message title followed by the age of the current row, so both the
    // setting made above and the row choice are tested here.
    EXPECT_EQ(w.windowTitle().toStdString(),
              "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT      Thinning at age 35");
    EXPECT_EQ(T(w.lblPreB), "32.46");
    EXPECT_EQ(T(w.lblPreN), "1200");
    EXPECT_EQ(T(w.lblPreV), "250.50");
    EXPECT_EQ(T(w.lblPreD), "18.5");   // 18.557 is cut, not rounded
    // The mean tree volume is the stand volume over the stems: 250.5 / 1200 = 0.20875, shown with
    // three decimals as 0.209.
    EXPECT_EQ(T(w.lblPreMV), "0.209");
    // The stored values keep the precision that the labels lose: 32.456 stays in PreB beside a
    // label of 32.46. Code that compares with the label and code that computes from PreB therefore
    // work on slightly different numbers.
    EXPECT_FLOAT_EQ(s.D.PreB, 32.456f);
    EXPECT_FLOAT_EQ(s.D.PreN, 1200);
    EXPECT_FLOAT_EQ(s.D.PreV, 250.5f);
    EXPECT_FLOAT_EQ(s.D.TopH, 18.25f);
    EXPECT_FALSE(s.D.ThinExists);
    EXPECT_EQ(s.D.AsmtModes, "");
    for (const QLineEdit* box : {w.txtRemB, w.txtRemN, w.txtRemV, w.txtPostB, w.txtPostN, w.txtPostV})
        EXPECT_EQ(T(box), "") << box->objectName().toStdString();
    EXPECT_EQ(T(w.lblPostD), "");
    // A row without a thinning opens in the input state: Thin and Cancel can be pressed, while
    // Clear, Accept and Loop wait for a computed thinning.
    EXPECT_TRUE(w.cmdThin->isEnabled());
    EXPECT_TRUE(w.cmdCancel->isEnabled());
    EXPECT_FALSE(w.cmdClear->isEnabled());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    EXPECT_FALSE(w.cmdLoop->isEnabled());
    // The load fills the window but leaves it hidden; showing it is a separate step for the
    // caller.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Log(), "");
}

TEST_F(ThinFixture, ThinnedRowShowsItsRemovalAndTheStandLeft) {
    StandRecord r = Growth(40, 20.5f, 24.0f, 900, 190.25f);
    // The two diameters agree with the basal areas and stems of the row: 200 sqrt(24 / (900 pi)) =
    // 18.43 and 200 sqrt(8.456 / (300 pi)) = 18.94. Keep them in step when the other figures
    // change.
    r.MeanDbh = 18.43f;
    r.BaRemoved = 8.456f;
    r.NRemoved = 300;
    r.VRemoved = 60.25f;
    r.RemovedDbh = 18.94f;
    Table({r}, 1);
    s.D.PostB = 5;   // left by a thinning computed for another row
    Misc::frmThinLoad(s, grid);
    frmThin& w = Thin();

    EXPECT_EQ(T(w.lblPreB), "32.46");   // standing plus removed
    EXPECT_EQ(T(w.lblPreN), "1200");
    EXPECT_EQ(T(w.lblPreV), "250.50");
    EXPECT_EQ(T(w.lblPreD), "18.5");
    EXPECT_TRUE(s.D.ThinExists);
    EXPECT_EQ(T(w.txtRemB), "8.46");
    EXPECT_EQ(T(w.txtRemN), "300");
    EXPECT_EQ(T(w.txtRemV), "60.25");
    EXPECT_EQ(T(w.lblRemD), "18.9");
    // Each side of the thinning divides its own volume by its own stems: 60.25 / 300 = 0.201 here
    // and 190.25 / 900 = 0.211 for the stand left.
    EXPECT_EQ(T(w.lblRemMV), "0.201");
    EXPECT_EQ(T(w.txtPostB), "24.00");
    EXPECT_EQ(T(w.txtPostN), "900");
    EXPECT_EQ(T(w.txtPostV), "190.25");
    EXPECT_EQ(T(w.lblPostD), "18.4");
    EXPECT_EQ(T(w.lblPostMV), "0.211");
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(w.cmdClear->isEnabled());
    EXPECT_TRUE(w.windowTitle().endsWith("Thinning at age 40"));
    // Accept, offered at once, takes this row's stand after its thinning.
    EXPECT_FLOAT_EQ(s.D.PostB, 24);
    EXPECT_FLOAT_EQ(s.D.PostN, 900);
    EXPECT_FLOAT_EQ(s.D.PostV, 190.25f);
}

// The two halves tell the rounding rules apart: 1199.5 goes up to the even 1200, but 1198.5 goes
// down to 1198, where rounding half up would give 1199. The 40000 lies above 32767, so a signed
// 16-bit integer on the way to the label would break the last case.
TEST_F(ThinFixture, StockingLabelRoundsHalfToEven) {
    const struct {
        float n;
        const char* shown;
    } cases[] = {{1199.5f, "1200"}, {1198.5f, "1198"}, {1200.4f, "1200"}, {40000, "40000"}};
    for (const auto& c : cases) {
        Table({Growth(35, 18, 30, c.n, 250)}, 1);
        Misc::frmThinLoad(s, grid);
        EXPECT_EQ(T(Thin().lblPreN), c.shown) << c.n;
    }
}

// With InThinLoop set, the load spares the removal in basal area and still empties the removal in
// volume. Outside the loop it empties both, as the growth row test shows.
TEST_F(ThinFixture, InTheLoopTheBasalAreaRemovalIsKept) {
    Table({Growth(35, 18, 30, 1000, 250)}, 1);
    Thin().txtRemB->setText("4.00");
    Thin().txtRemV->setText("40.00");
    s.D.InThinLoop = true;
    Misc::frmThinLoad(s, grid);
    EXPECT_EQ(T(Thin().txtRemB), "4.00");
    EXPECT_EQ(T(Thin().txtRemV), "");
}

// A fault in the load goes to the error log without a message box. What was written before the
// fault stays, so a failed load can leave a half-filled window.
TEST_F(ThinFixture, LoadFaultsAreLoggedAndEndTheLoad) {
    // No stems: the mean-tree-volume division fails after the first labels.
    Table({Growth(35, 18, 30, 0, 250)}, 1);
    Misc::frmThinLoad(s, grid);
    EXPECT_EQ(T(Thin().lblPreB), "30.00");
    EXPECT_EQ(T(Thin().lblPreMV), "");
    // The zero stocking was stored before the division failed, so the state too is changed by a
    // load that does not finish.
    EXPECT_FLOAT_EQ(s.D.PreN, 0);
    EXPECT_EQ(Log(), "Error # :11  Division by zero in line 7 in Misc.frmThinLoad() 14/03/2026 09:26:53\r\n");

    // A current row beyond the stand table.
    std::filesystem::remove(t.dir.path() / "ErrorLog.txt");
    // The table is shrunk while the grid still points at its old row, which makes the row lookup
    // fail. The log was removed first because the comparison below takes its whole text, and the
    // earlier fault would still be in it.
    s.D.StandTable.ReDim(0, 0);
    Misc::frmThinLoad(s, grid);
    EXPECT_EQ(Log(), "Error # :9  Subscript out of range in line 3 in Misc.frmThinLoad() 14/03/2026 09:26:53\r\n");
    EXPECT_TRUE(t.msgs->boxes.empty());
}

TEST_F(ThinFixture, LoadStepEmptiesTheLoopBoxesAndStartsWithOnlyPreThinAssort) {
    Thin().txtThinFreq->setText("5");
    Thin().txtThinUntil->setText("50");
    ASSERT_TRUE(WindowRegistry::Of(s)->Unload<frmThin>());
    // The window is destroyed by a deferred delete, and a test runs no event loop to deliver it.
    // Without this call the old window could still be alive when Thin() asks for a new one.
    // References taken before this point must not be used after it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmThin& w = Thin();   // loaded afresh
    EXPECT_EQ(T(w.txtThinFreq), "");
    EXPECT_EQ(T(w.txtThinUntil), "");
    // The stand before the thinning is known at once, so its assortment button starts enabled. The
    // other two need a thinning and are enabled once one has been computed.
    EXPECT_TRUE(w.cmdAssort[0]->isEnabled());
    EXPECT_FALSE(w.cmdAssort[1]->isEnabled());
    EXPECT_FALSE(w.cmdAssort[2]->isEnabled());
    EXPECT_FALSE(w.cmdClear->isEnabled());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(w.cmdThin->isDefault());
    EXPECT_EQ(w.cmdAssort[1]->toolTip().toStdString(), "Calculate thinning volume assortment");
    EXPECT_EQ(T(w.Label1[4]), "Mean Vol. (m3)");
    EXPECT_EQ(w.fraThinDetails->title().toStdString(), "Thinning details");
}

// Switching the layout also sets the tick box, whose handler then decides between Loop and Accept.
// Both halves run on one window, so the second proves that the switch undoes everything the first
// one did.
TEST_F(ThinFixture, TwoLayouts) {
    frmThin& w = Thin();
    // A disabled Thin button is how the window marks a computed thinning. Without it neither Loop
    // nor Accept would be due, and the handler's choice between them could not be seen.
    w.cmdThin->setEnabled(false);   // a computed thinning is shown
    bool loop = true;
    SetThinLoopMode(s, loop);
    // A window is a whole number of pixels wide, so its width in twips can miss the nominal
    // figure; one pixel is allowed for that.
    EXPECT_NEAR(w.WidthTwips(), 12900, TwipsPerPixel(&w));
    // The window itself is hidden in this test, and isVisible() would be false for any child.
    // isVisibleTo() asks whether the frame would show if the window did.
    EXPECT_TRUE(w.fraLoop->isVisibleTo(&w));
    EXPECT_TRUE(w.fraLoop->isEnabled());
    EXPECT_TRUE(w.chkActivLoop->isChecked());
    // The box's handler ran: loop boxes usable, Loop instead of Accept.
    EXPECT_TRUE(w.txtThinFreq->isEnabled());
    EXPECT_TRUE(w.cmdLoop->isEnabled());
    EXPECT_FALSE(w.cmdAccept->isEnabled());

    loop = false;
    SetThinLoopMode(s, loop);
    EXPECT_NEAR(w.WidthTwips(), 8745, TwipsPerPixel(&w));
    EXPECT_FALSE(w.fraLoop->isVisibleTo(&w));
    EXPECT_FALSE(w.fraLoop->isEnabled());
    EXPECT_FALSE(w.chkActivLoop->isChecked());
    EXPECT_FALSE(w.txtThinFreq->isEnabled());
    EXPECT_FALSE(w.cmdLoop->isEnabled());
    EXPECT_TRUE(w.cmdAccept->isEnabled());
}

// Entry by volume leaves a single box usable, and the other five take the grey of the labels. The
// second half goes back to the other mode on the same window, so enabling, colour and focus are
// each tested in both directions.
TEST_F(ThinFixture, InputModes) {
    frmThin& w = Thin();
    w.show();
    QApplication::setActiveWindow(&w);
    // The grey is read from a label and not written as a constant, because it depends on the
    // palette in use.
    const QColor grey = w.lblPreB->palette().color(QPalette::Window);
    const QColor white(255, 255, 255);
    QLineEdit* const five[] = {w.txtRemB, w.txtRemN, w.txtPostB, w.txtPostN, w.txtPostV};

    bool byVolume = true;
    Misc::SetThinInputMode(s, byVolume);
    for (QLineEdit* b : five) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(b->palette().color(QPalette::Base), grey);
    }
    EXPECT_TRUE(w.txtRemV->isEnabled());
    EXPECT_EQ(w.txtRemV->palette().color(QPalette::Base), white);
    EXPECT_EQ(w.focusWidget(), w.txtRemV);

    byVolume = false;
    // Disabled by hand, so that a mode switch that touched this box would show up in the check
    // below.
    w.txtRemV->setEnabled(false);   // left as it is in this mode
    Misc::SetThinInputMode(s, byVolume);
    for (QLineEdit* b : five) {
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->palette().color(QPalette::Base), white);
    }
    EXPECT_FALSE(w.txtRemV->isEnabled());
    // Qt ignores setFocus() on a disabled widget, so the boxes have to be enabled before the focus
    // moves to the first of them.
    EXPECT_EQ(w.focusWidget(), w.txtRemB);
    w.hide();
}

// A seventh box and a label are filled as well, to show where the clearing stops: the loop
// frequency and the computed diameter survive.
TEST_F(ThinFixture, ClearThinFieldsEmptiesTheSixBoxesOnly) {
    frmThin& w = Thin();
    for (QLineEdit* b : {w.txtRemB, w.txtRemN, w.txtRemV, w.txtPostB, w.txtPostN, w.txtPostV, w.txtThinFreq})
        b->setText("7");
    w.lblRemD->setText("12.0");
    Misc::ClearThinFields(s);
    for (QLineEdit* b : {w.txtRemB, w.txtRemN, w.txtRemV, w.txtPostB, w.txtPostN, w.txtPostV}) EXPECT_EQ(T(b), "");
    EXPECT_EQ(T(w.txtThinFreq), "7");
    EXPECT_EQ(T(w.lblRemD), "12.0");
}

// Every case runs against the same loaded row and states the result, the one message and the box
// that gets the focus. Nonnumeric text is reported under the short title, values out of range
// under the long one.
TEST_F(ThinFixture, CheckOfTheTypedValues) {
    struct Case {
        const char *remB, *remN, *remV, *postB, *postN, *postV;
        // When false, a fault is still reported but the focus stays where it was, as the two cases
        // with a volume of 300 show.
        bool firstThin;
        bool ok;
        const char* message;   // "" when none
        const char* focus;     // "" when the focus is not moved
    };
    const std::string nonnumericTitle = title::Short, rangeTitle = title::Long;
    // An empty box is skipped, but a single blank counts as nonnumeric. The limits are tested from
    // both sides: of 1200 stems, removing 1100 leaves 100 and passes, removing 1101 leaves 99 and
    // fails. A removal of -1e6 would leave 1001200 stems and breaks the upper limit. 1e-30 is
    // positive, so it gets the range message and not the one for zero.
    const Case cases[] = {
        {"", "", "", "", "", "", true, true, "", ""},
        {"10", "300", "", "", "", "", true, true, "", ""},
        {"1.2.3", "", "", "", "", "", true, false, "FAULT - thinning Basal Area removal is nonnumeric.", "txtRemB"},
        {"", "12a", "", "", "", "", true, false, "FAULT - thinning Stocking removal is nonnumeric.", "txtRemN"},
        {"", "", " ", "", "", "", true, false, "FAULT - thinning Volume removal is nonnumeric.", "txtRemV"},
        {"", "", "", "x", "", "", true, false, "FAULT - Post thinning Basal Area in nonnumeric.", "txtPostB"},
        {"", "", "", "", "n", "", true, false, "FAULT - Post thinning Stocking is nonnumeric.", "txtPostN"},
        // Both faulty: only the last message, focus on its box.
        {"abc", "", "", "", "", "x", true, false, "FAULT - Post thinning Volume is nonnumeric.", "txtPostV"},
        // The removal is compared with the shown pre-thinning value (32.46,
        // stored 32.456): 22.46 leaves 10.00, the least basal area a Grow
        // takes; 22.47 leaves 9.99.
        {"32.46", "", "", "", "", "", true, false,
         "FAULT - Proposed thinning leads to negative or zero Basal Area.", "txtRemB"},
        {"22.46", "", "", "", "", "", true, true, "", ""},
        {"22.47", "", "", "", "", "", true, false,
         "FAULT - Proposed thinning leads to a Basal Area outside the acceptable range [10, 100]", "txtRemB"},
        {"", "1200", "", "", "", "", true, false, "FAULT - Proposed thinning leads to negative or zero Stocking.",
         "txtRemN"},
        {"", "", "300", "", "", "", true, false, "FAULT - Proposed thinning leads to negative or zero Volume.",
         "txtRemV"},
        {"", "", "300", "", "", "", false, false, "FAULT - Proposed thinning leads to negative or zero Volume.", ""},
        // With both boxes typed only the post-thinning value is tested for
        // being positive; the removal, which the computation takes, must
        // leave a basal area in range (40 of 32.46 leaves none).
        {"10", "", "", "20", "", "", true, true, "", ""},
        {"40", "", "", "20", "", "", true, false,
         "FAULT - Proposed thinning leads to a Basal Area outside the acceptable range [10, 100]", "txtRemB"},
        {"10", "", "", "0", "", "", true, false, "FAULT - Post thinning Basal Area is negative or zero.", "txtPostB"},
        {"", "", "", "", "-5", "", true, false, "FAULT - Post thinning Stocking is negative or zero.", "txtPostN"},
        {"", "", "", "", "", "0", true, false, "FAULT - Post thinning Volume is negative or zero.", "txtPostV"},
        // A stand after the thinning above the stand before passes.
        {"", "", "", "40", "", "300", true, true, "", ""},
        // A stand the next Grow would refuse: basal area 10 to 100 and
        // stocking 100 to 5000 left, typed or left by the removal.
        {"", "", "", "10", "100", "", true, true, "", ""},
        {"", "", "", "100", "5000", "", true, true, "", ""},
        {"", "", "", "9.99", "", "", true, false,
         "FAULT - Post thinning Basal Area not in acceptable range [10, 100]", "txtPostB"},
        {"", "", "", "100.01", "", "", true, false,
         "FAULT - Post thinning Basal Area not in acceptable range [10, 100]", "txtPostB"},
        {"", "", "", "1e-30", "", "", true, false,
         "FAULT - Post thinning Basal Area not in acceptable range [10, 100]", "txtPostB"},
        {"", "", "", "", "99", "", true, false, "FAULT - Post thinning Stocking not in acceptable range [100, 5000]",
         "txtPostN"},
        {"", "", "", "", "33000", "", true, false,
         "FAULT - Post thinning Stocking not in acceptable range [100, 5000]", "txtPostN"},
        {"", "", "", "", "5e4", "", true, false, "FAULT - Post thinning Stocking not in acceptable range [100, 5000]",
         "txtPostN"},
        {"", "", "", "", "99999999999", "", true, false,
         "FAULT - Post thinning Stocking not in acceptable range [100, 5000]", "txtPostN"},
        {"", "", "", "", "1e-30", "", true, false,
         "FAULT - Post thinning Stocking not in acceptable range [100, 5000]", "txtPostN"},
        {"", "1100", "", "", "", "", true, true, "", ""},
        {"", "1101", "", "", "", "", true, false,
         "FAULT - Proposed thinning leads to a Stocking outside the acceptable range [100, 5000]", "txtRemN"},
        {"", "-1e6", "", "", "", "", true, false,
         "FAULT - Proposed thinning leads to a Stocking outside the acceptable range [100, 5000]", "txtRemN"},
        // A removal that leaves too little beside a post-thinning stocking
        // in range: the removal is what the computation takes.
        {"", "1150", "", "", "900", "", true, false,
         "FAULT - Proposed thinning leads to a Stocking outside the acceptable range [100, 5000]", "txtRemN"},
        // Two range faults: the last one is shown, once.
        {"33", "1300", "", "", "", "", true, false,
         "FAULT - Proposed thinning leads to negative or zero Stocking.", "txtRemN"},
    };
    Table({Growth(35, 18.25f, 32.456f, 1200, 250.5f)}, 1);
    Misc::frmThinLoad(s, grid);
    frmThin& w = Thin();
    w.show();
    QApplication::setActiveWindow(&w);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remB) + "|" + c.remN + "|" + c.remV + "|" + c.postB + "|" + c.postN + "|" +
                     c.postV);
        Fill(w, {c.remB, c.remN, c.remV, c.postB, c.postN, c.postV});
        // Set anew for each case, because the window and the state are shared by all of them.
        s.D.LetFirstThin(c.firstThin);
        // Parks the focus on a button that no fault chooses, so that a focus left alone can be
        // told from one moved to a box.
        w.cmdCancel->setFocus();
        t.msgs->boxes.clear();
        EXPECT_EQ(w.chkThinFlds(), c.ok);
        if (*c.message) {
            // This has to stop the test when it fails, since the lines below index the first box.
            ASSERT_EQ(t.msgs->boxes.size(), 1u);
            EXPECT_EQ(t.msgs->boxes[0].prompt, c.message);
            EXPECT_EQ(t.msgs->boxes[0].style, 48);
            const bool nonnumeric = std::string(c.message).find("nonnumeric") != std::string::npos;
            EXPECT_EQ(t.msgs->boxes[0].title, nonnumeric ? nonnumericTitle : rangeTitle);
        } else {
            EXPECT_TRUE(t.msgs->boxes.empty());
        }
        const std::string focus = *c.focus ? c.focus : "cmdCancel";
        EXPECT_EQ(w.focusWidget()->objectName().toStdString(), focus);
    }
    w.hide();
}

// A check that breaks off must count as failed; returning true would let the computation run on
// values nobody compared. The user sees no message, and the fault is found in the log alone.
TEST_F(ThinFixture, ACheckThatCannotBeCompletedFails) {
    Table({Growth(35, 18.25f, 32.456f, 1200, 250.5f)}, 1);
    Misc::frmThinLoad(s, grid);
    frmThin& w = Thin();
    // The removal in basal area is needed to reach the fault: with the box empty there would be
    // nothing to compare with the label.
    Fill(w, {"10", "", "", "", "", ""});
    // A pre-thinning value beyond the number range cannot be compared.
    w.lblPreB->setText("1e400");
    t.msgs->boxes.clear();
    EXPECT_FALSE(w.chkThinFlds());
    EXPECT_TRUE(t.msgs->boxes.empty());
    EXPECT_NE(t.dir.Read("ErrorLog.txt").find("Error # :6  Overflow in line 3 in frmThin.chkThinFlds()"),
              std::string::npos);
}

// The choice depends on which quantities are given, whether as a removal or as the stand left, and
// the two can be mixed: a removal of 10 m2/ha with 900 stems left is method 1.
TEST_F(ThinFixture, MethodChoice) {
    struct Case {
        const char *remB, *remN, *remV, *postB, *postN, *postV;
        int method;
    };
    // Volume gives way to the other two: basal area with volume is method 2, stocking with volume
    // is method 3, and volume decides only when it stands alone. Text that is not a number counts
    // as an empty box, so "1.2.3" beside a volume of 50 gives method 4, and "x" alone gives -99,
    // the result for no prescription.
    const Case cases[] = {
        {"10", "300", "", "", "", "", 1}, {"", "", "", "20", "900", "", 1}, {"10", "", "", "", "900", "", 1},
        {"10", "", "50", "", "", "", 2},  {"", "", "", "20", "", "", 2},   {"", "300", "", "", "", "", 3},
        {"", "", "", "", "900", "150", 3}, {"", "", "50", "", "", "", 4},  {"", "", "", "", "", "150", 4},
        {"", "", "", "", "", "", -99},    {"x", "", "", "", "", "", -99},  {"1.2.3", "", "50", "", "", "", 4},
    };
    frmThin& w = Thin();
    for (const Case& c : cases) {
        Fill(w, {c.remB, c.remN, c.remV, c.postB, c.postN, c.postV});
        EXPECT_EQ(w.ThinMethod(), c.method) << c.remB << "|" << c.remN << "|" << c.remV << "|" << c.postB << "|"
                                            << c.postN << "|" << c.postV;
    }
}

// The filters drop single keys and do not judge the number as a whole. They see keystrokes, not
// text set by code, which is why the check of the typed values still has to deal with entries such
// as -5.
TEST_F(ThinFixture, KeyFiltersOfTheSixBoxes) {
    frmThin& w = Thin();
    for (QLineEdit* b : {w.txtRemB, w.txtRemV, w.txtPostB, w.txtPostV}) {
        QTest::keyClicks(b, "12.5x-");
        EXPECT_EQ(T(b), "12.5") << b->objectName().toStdString();
    }
    // Stocking takes digits alone. The point is dropped while the digits after it are kept, so
    // 12.5 becomes 125 and not 12.
    for (QLineEdit* b : {w.txtRemN, w.txtPostN}) {
        QTest::keyClicks(b, "12.5x-");
        EXPECT_EQ(T(b), "125") << b->objectName().toStdString();
    }
    QTest::keyClicks(w.txtThinFreq, "5.x");   // no filter on the loop boxes
    EXPECT_EQ(T(w.txtThinFreq), "");          // disabled until the loop is activated
    bool loop = true;
    SetThinLoopMode(s, loop);
    // Keys sent to a disabled box are lost, so without this the next check could fail for a reason
    // that has nothing to do with filtering.
    ASSERT_TRUE(w.txtThinFreq->isEnabled());
    QTest::keyClicks(w.txtThinFreq, "5.x");
    EXPECT_EQ(T(w.txtThinFreq), "5.x");
}
