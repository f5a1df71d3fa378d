// The number boxes: key filters, the site index on leaving the age or height
// box, the 49 m refusal and the net area.
#include <QClipboard>

#include "MainFixture.h"
#include "support/DropText.h"

TEST_F(MainWindowTest, KeyFiltersOfTheNumberBoxes) {
    Load();
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {f->txtFromA, "2a-,0.5", "205"},  {f->txtFromN, "15.0x0", "1500"}, {f->txtToA, "4.0", "40"},
        {f->txtByA, "-5", "5"},           {f->txtFromH, "1.2.3", "1.2.3"}, {f->txtFromB, "3a0.5", "30.5"},
        {f->txtFromD, "2,0", "20"},       {f->txtSCArea, "12.5e", "12.5"}, {f->txtRedu, "-10", "10"},
        {f->txtFName, "Wood 1-a", "Wood 1-a"},
    };
    for (const Case& c : cases) {
        Type(c.box, c.typed);
        EXPECT_EQ(Text(c.box), c.kept) << c.box->objectName().toStdString();
    }
    // Backspace still edits.
    Type(f->txtFromA, "25");
    QTest::keyClick(f->txtFromA, Qt::Key_Backspace);
    EXPECT_EQ(Text(f->txtFromA), "2");
}

class FocusTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Load();
        UseModel(0);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // Puts the focus into a box, then moves it on as the Tab key does.
    void Leave(QLineEdit* box) {
        box->setFocus(Qt::TabFocusReason);
        f->txtFromN->setFocus(Qt::TabFocusReason);
    }
};

TEST_F(FocusTest, SiteIndexOnLeavingAgeOrHeight) {
    f->txtFromA->setText("30");
    f->txtFromH->setText("20");
    Leave(f->txtFromA);
    EXPECT_EQ(Text(f->lblSI), "20.0");
    f->txtFromA->setText("20");
    f->txtFromH->setText("15");
    Leave(f->txtFromH);
    EXPECT_EQ(Text(f->lblSI), "22.7");
    // Either box empty: the label is emptied.
    f->txtFromA->clear();
    Leave(f->txtFromH);
    EXPECT_EQ(Text(f->lblSI), "");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FocusTest, HeightOfExactly49PassesAndAbove49IsRefused) {
    f->txtFromA->setText("20");
    f->txtFromH->setText("49");
    Leave(f->txtFromH);
    EXPECT_TRUE(Boxes().empty());

    f->txtFromH->setText("49.1");
    Leave(f->txtFromH);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "Maximum height alowed is 49");
    EXPECT_EQ(Boxes()[0].style, 49);
    EXPECT_EQ(Boxes()[0].title, "OSTAN TARVEN MODELS FOR FOREST MANAGMENT");
    EXPECT_EQ(Text(f->txtFromH), "");
    EXPECT_EQ(QApplication::focusWidget(), f->txtFromH);

    // With the age box empty any height passes the leave check.
    Boxes().clear();
    f->txtFromA->clear();
    f->txtFromH->setText("80");
    Leave(f->txtFromH);
    EXPECT_TRUE(Boxes().empty());
}

// Texts that are not numbers never end the program. Leaving the height box
// with a refused height or a text the site index cannot be formed from keeps
// the label as it was; the age box empties it.
TEST_F(FocusTest, BadTextsAndRefusedHeights) {
    struct Case {
        const char *age, *h;
        bool leaveHeight;
        const char* label;
    } cases[] = {
        {"20", "1.2.3", true, "old"},
        {"20", "49.2", true, "old"},
        {"20", "15abc", true, "old"},
        {"abc", "15", false, ""},
        {"20", "1.2.3", false, ""},
    };
    for (const Case& c : cases) {
        f->txtFromN->setFocus(Qt::TabFocusReason);   // neither box is being left yet
        f->lblSI->setText("old");
        f->txtFromA->setText(c.age);
        f->txtFromH->setText(c.h);
        ts.log->entries.clear();
        Leave(c.leaveHeight ? f->txtFromH : f->txtFromA);
        EXPECT_EQ(Text(f->lblSI), c.label) << c.age << " " << c.h << " " << c.leaveHeight;
    }
    // The failed site-index step of the height box is logged.
    ts.log->entries.clear();
    f->txtFromH->setText("1.2.3");
    Leave(f->txtFromH);
    ASSERT_EQ(ts.log->entries.size(), 1u);
    EXPECT_EQ(ts.log->entries[0].location, " in frmMain.txtFromH_LostFocus()");
    EXPECT_EQ(ts.log->entries[0].number, 13);
    EXPECT_EQ(ts.log->entries[0].text, "Error # :13  Type mismatch in line 3 in frmMain.txtFromH_LostFocus() 14/03/2026 09:26:53");
    // A site index computed afterwards replaces it.
    f->txtFromH->setText("15");
    Leave(f->txtFromH);
    EXPECT_EQ(Text(f->lblSI), "22.7");
    // Above the maximum of a low model (25.5 m for LP), under 49: the height
    // curve cannot be solved, the failure is logged and the label stays.
    UseModel(6);
    f->txtFromA->setText("20");
    f->txtFromH->setText("30");
    ts.log->entries.clear();
    Leave(f->txtFromH);
    EXPECT_EQ(Text(f->lblSI), "22.7");
    ASSERT_EQ(ts.log->entries.size(), 1u);
    EXPECT_EQ(ts.log->entries[0].number, 5);
}

TEST_F(MainWindowTest, NetAreaFollowsGrossAreaAndReduction) {
    Load();
    struct Step {
        QLineEdit* box;
        const char* text;
        const char* net;
    };
    // The boxes are typed in order; the net area after each step.
    const std::vector<std::vector<Step>> runs = {
        {{f->txtSCArea, "10", "10"}, {f->txtRedu, "25", "7.5"}, {f->txtRedu, "", "10"}},
        {{f->txtRedu, "25", ""}, {f->txtSCArea, "8", "6"}},
        {{f->txtSCArea, "12.50", "12.50"}},
        {{f->txtSCArea, "12.5", "12.5"}, {f->txtRedu, "10", "11.25"}},
    };
    for (const auto& run : runs) {
        f->txtSCArea->clear();
        f->txtRedu->clear();
        for (const Step& st : run) {
            Type(st.box, st.text);
            EXPECT_EQ(Text(f->txtNetArea), st.net) << st.box->objectName().toStdString() << "=" << st.text;
        }
    }
    EXPECT_FALSE(f->txtNetArea->isEnabled());
}

TEST_F(MainWindowTest, YieldClassLabelExplainsItself) {
    Load();
    s.D.MsgText = "kept";
    QTest::mouseMove(f->LabelYC);
    QTest::mouseClick(f->LabelYC, Qt::LeftButton);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, "YIELD CLASS information");
    EXPECT_EQ(Boxes()[0].style, 64);
    EXPECT_EQ(Boxes()[0].prompt.substr(0, 56), "Yield Class is presented for comparative purpose only.\r\n");
    EXPECT_NE(Boxes()[0].prompt.find("If a crop is felled prematurely it may not have reached it's MMAI."),
              std::string::npos);
    EXPECT_EQ(s.D.MsgText, "kept");
    EXPECT_EQ(s.D.MsgStyle, 64);
    f->LabelYC_MouseMove();
    EXPECT_EQ(f->LabelYC->toolTip().toStdString(), "Left click here to get information.");
}

// Keys held with Alt (or Meta) that are no digit reach no number box; a
// mnemonic of an enabled button still presses it, and the boxes' editing
// shortcuts with Ctrl still work.
TEST_F(FocusTest, KeysWithAltAreFilteredAndMnemonicsOfEnabledButtonsWork) {
    struct Case {
        QLineEdit* box;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } swallowed[] = {
        {f->txtFromN, Qt::Key_K, Qt::AltModifier},  {f->txtFromN, Qt::Key_X, Qt::AltModifier},
        {f->txtFromH, Qt::Key_Q, Qt::AltModifier},  {f->txtFromA, Qt::Key_Minus, Qt::AltModifier},
        {f->txtFromB, Qt::Key_W, Qt::MetaModifier}, {f->txtSCArea, Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier},
        {f->txtToA, Qt::Key_Period, Qt::AltModifier},
    };
    for (const Case& c : swallowed) {
        Type(c.box, "566");
        QTest::keyClick(c.box, c.key, c.mods);
        EXPECT_EQ(Text(c.box), "566") << c.box->objectName().toStdString() << " key " << c.key;
    }
    // The point still passes with Alt where the box takes one.
    Type(f->txtFromH, "15");
    QTest::keyClick(f->txtFromH, Qt::Key_Period, Qt::AltModifier);
    EXPECT_EQ(Text(f->txtFromH), "15.");

    // Alt+G presses an enabled Grow from any box.
    Stand("20", "1500", "15", "30", "30", "5");
    f->txtToA->setFocus();
    QTest::keyClick(f->txtToA, Qt::Key_G, Qt::AltModifier);
    // A mnemonic presses its button as a short animated click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->flxMain->Rows() == 4; }, 5000));
    EXPECT_EQ(Text(f->txtToA), "30");
    // A thinned model's Grow is disabled now: Alt+G puts nothing in the box.
    ASSERT_FALSE(f->cmdGrow->isEnabled());
    Type(f->txtToA, "40");
    QTest::keyClick(f->txtToA, Qt::Key_G, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(Text(f->txtToA), "40");
    EXPECT_EQ(f->flxMain->Rows(), 4);

    // Ctrl+A, Ctrl+X, Ctrl+V, Ctrl+Z and Ctrl+C edit the boxes as before.
    Type(f->txtFromN, "1234");
    QTest::keyClick(f->txtFromN, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->txtFromN, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(f->txtFromN), "");
    f->txtByA->setFocus();
    f->txtByA->clear();
    QTest::keyClick(f->txtByA, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(f->txtByA), "1234");
    QTest::keyClick(f->txtByA, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(f->txtByA), "");
    Type(f->txtFromA, "25");
    QTest::keyClick(f->txtFromA, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->txtFromA, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "25");
}

// Text pasted or dropped into the gross-area or reduction box bypasses their
// key filter. A text the filter would not have let through ("12,5", a sign,
// an exponent, a blank, a line end) gives the net area nothing: it is
// emptied, the box gets its FAULT message once, with the focus, and the net
// area follows again once both boxes hold digits and points only.
TEST_F(FocusTest, PastedOrDroppedAreasAreReadByTheKeyFiltersRule) {
    enum class How { Paste, Drop };
    const std::string grossFault = "FAULT - Gross Area has not been specified correctly.";
    const std::string reduFault = "FAULT - Reduction (%) has not been specified correctly.";
    // Gross area 10 and reduction 20 typed first (net area 8); then a text
    // goes into one box, pasted or dropped.
    struct Row {
        bool intoGross;   // else the reduction
        How how;
        const char* text;
    };
    const Row rows[] = {{true, How::Paste, "12,5"}, {true, How::Paste, "-5"},    {true, How::Paste, "1e3"},
                        {true, How::Paste, "  7"},  {true, How::Paste, "12.5\n"}, {true, How::Drop, "12,5"},
                        {false, How::Paste, "-10"}, {false, How::Paste, "1e1"},  {false, How::Drop, "10 "}};
    for (const Row& r : rows) {
        const std::string what = std::string(r.intoGross ? "gross " : "reduction ") +
                                 (r.how == How::Paste ? "pasted [" : "dropped [") + r.text + "]";
        Type(f->txtSCArea, "10");
        Type(f->txtRedu, "20");
        ASSERT_EQ(Text(f->txtNetArea), "8");
        Boxes().clear();
        QLineEdit* box = r.intoGross ? f->txtSCArea : f->txtRedu;
        QLineEdit* other = r.intoGross ? f->txtRedu : f->txtSCArea;
        if (r.how == How::Paste) {
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(r.text));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            // A text dragged from another program and let go over the box,
            // which holds no selection: it goes in where it is dropped, here
            // after what the box holds, once the box is emptied.
            f->txtFromN->setFocus(Qt::MouseFocusReason);
            box->clear();
            ASSERT_TRUE(DropText(box, QString::fromLatin1(r.text))) << what;
        }
        ASSERT_EQ(Text(box), r.text) << what;
        EXPECT_EQ(Text(f->txtNetArea), "") << what;
        ASSERT_EQ(Boxes().size(), 1u) << what;
        EXPECT_EQ(Boxes()[0].prompt, r.intoGross ? grossFault : reduFault) << what;
        EXPECT_EQ(Boxes()[0].style, 48) << what;
        EXPECT_EQ(Boxes()[0].title, "OSTAN TARVEN MODELS FOR FOREST MANAGMENT") << what;
        EXPECT_EQ(f->focusWidget(), box) << what;
        // The other box typed anew: the net area stays empty, no second message.
        Type(other, r.intoGross ? "50" : "4");
        EXPECT_EQ(Text(f->txtNetArea), "") << what;
        // Editing the refused text, key by key, says nothing more; once it
        // holds a number as typed, the net area follows.
        box->setFocus(Qt::MouseFocusReason);
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(Boxes().size(), 1u) << what;
        Type(box, r.intoGross ? "12.5" : "10");
        // 12.5 x (1 - 50 / 100) = 6.25; 4 x (1 - 10 / 100) = 3.6
        EXPECT_EQ(Text(f->txtNetArea), r.intoGross ? "6.25" : "3.6") << what;
        EXPECT_EQ(Boxes().size(), 1u) << what;
    }
}
