// The timber price window: its boxes and colours, the list choice, the
// editing of the user list with its key filter, closing, and its loading
// unseen by the price-class lookup.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "economics/Prices.h"
#include "valuation/frmTimberPrices.h"
#include "workbench/MainFixture.h"
#include "support/DropText.h"

namespace {

using prices::Black;
using prices::PaleCream;
using prices::PaleYellow;
using prices::Red;
using prices::White;

// The boxes are checked by palette role, not by pixels, so the window need not be shown. A line
// edit paints its background from Base and its writing from Text, while a button takes its face
// from Button, hence the separate helper.
QColor Back(const QWidget* w) { return w->palette().color(QPalette::Base); }
QColor Fore(const QWidget* w) { return w->palette().color(QPalette::Text); }
QColor ButtonBack(const QWidget* w) { return w->palette().color(QPalette::Button); }

// Gives every list known prices in an otherwise ordinary main-window session. The price window
// itself is not opened here, so a test can still change the lists or PriceList first and then call
// Prices() to see how they are loaded.
class PriceWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Written after Load(), so they replace the shipped prices that the picture test finds at
        // the same point. The five cover a negative, a whole number, zero, four digits before the
        // point and a third decimal that the boxes round away.
        Load();
        // Five stored prices in every list, different per list.
        const double five[5] = {-12.5, 7, 0, 1234.5, 10.257};
        // The order is that of the PriceList values 0 to 3 and of the blocks of 13 boxes. From
        // class 5 on, a price names its own place: 100 * (l + 1) + c gives 207 for list 1, class
        // 7, so a mixed-up list or class shows in the number.
        rt::Array<double>* lists[4] = {&s.D.CurPrices, &s.D.UsrPrices, &s.D.AvNpvPrices, &s.D.KvmaPrices};
        for (int l = 0; l < 4; ++l)
            for (long c = 0; c < 13; ++c) (*lists[l])(c) = c < 5 ? five[c] : 100 * (l + 1) + c;
        s.D.KvmaPeriod(0) = "January 2024";
        s.D.KvmaPeriod(1) = "December 2024";
    }
    // The registry decides how long the window lives and p only borrows it, so p is dropped before
    // the base fixture resets the registry.
    void TearDown() override {
        p = nullptr;
        MainWindowTest::TearDown();
    }
    // Loads the window without showing it and remembers it for Box and BoxW, which use p
    // unchecked. Call this, or set p by hand, before either of them, and again after the window
    // has been closed.
    frmTimberPrices& Prices() {
        p = &TimberPricesWindow(s);
        return *p;
    }
    // A window unloaded by closing leaves the registry at once, but its object waits for a
    // deferred delete. That event is delivered here explicitly, as the test body runs no event
    // loop of its own; references to the closed window are dead afterwards.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::string Box(int i) const { return p->txtTimbVal[static_cast<std::size_t>(i)]->text().toStdString(); }
    QLineEdit* BoxW(int i) const { return p->txtTimbVal[static_cast<std::size_t>(i)]; }
    // Sends a press and a release through the widget's own event handling, so a disabled button
    // ignores it. The test of closing while editing depends on that.
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    frmTimberPrices* p = nullptr;
};

TEST_F(PriceWindowTest, LoadShowsEveryListWithItsColoursCaptionsAndNotes) {
    frmTimberPrices& w = Prices();
    EXPECT_EQ(w.windowTitle().toStdString(), "Timber Prices");
    const char* five[5] = {"12.50", "7.00", "0.00", "1234.50", "10.26"};
    for (int l = 0; l < 4; ++l) {
        for (int c = 0; c < 13; ++c) {
            // Boxes and class captions run list by list, 13 to a list: list 2, class 4 is box 13 *
            // 2 + 4 = 30, which shows 10.257 as "10.26".
            const int i = 13 * l + c;
            const std::string expected = c < 5 ? five[c] : std::to_string(100 * (l + 1) + c) + ".00";
            EXPECT_EQ(Box(i), expected) << i;
            // Class 0 is the one negative price in each list. The minus sign is a mark, not part
            // of the value: -12.5 is shown as "12.50" in red.
            EXPECT_EQ(Fore(BoxW(i)), c == 0 ? Red : Black) << i;
            EXPECT_EQ(Back(BoxW(i)), PaleYellow) << i;
            EXPECT_EQ(w.lblTimbCat[static_cast<std::size_t>(i)]->text().toStdString(),
                      Misc::PriceClassCaptions[static_cast<std::size_t>(c)])
                << i;
            EXPECT_EQ(BoxW(i)->parentWidget(), w.fraTimbPrice[static_cast<std::size_t>(l)]);
        }
    }
    EXPECT_EQ(w.lblTimbCat[0]->text(), "Up to .074:");
    EXPECT_EQ(w.lblTimbCat[51]->text(), "1.000 and Over:");

    const char* frames[4] = {"Current Timber Prices", "User Defined Timber Prices",
                             "Long Term Average Timber Prices", "KVMA Timber Prices"};
    for (int l = 0; l < 4; ++l) EXPECT_EQ(w.fraTimbPrice[static_cast<std::size_t>(l)]->title(), frames[l]);
    EXPECT_EQ(w.OptCurentPrices->text(), "Current Timber Prices:");
    EXPECT_EQ(w.OptUserPrices->text(), "User Defined Timber Prices:");
    EXPECT_EQ(w.OptNPVprices->text(), "Long Term Average Timber Prices:");
    EXPECT_EQ(w.OptKvmaPrices->text().toStdString(), "Current Private Sector Prices\r\n(Source: KVMA)");
    EXPECT_EQ(w.lblCTP->text().toStdString(),
              "Average standing prices (\xE2\x82\xAC / m3) for last full calendar year as published by Velloch.");
    EXPECT_EQ(w.lblUTP->text().toStdString(), "Standing prices (\xE2\x82\xAC / m3) as defined by you the user.");
    EXPECT_EQ(w.lblnpvTP->text().toStdString(),
              "Average standing prices (\xE2\x82\xAC / m3) for last 15 years (Source: Velloch), index linked using "
              "Wholesale Prices Indices as supplied by the Ostan Bureau of Trade Statistics.");
    EXPECT_EQ(w.lblKVMA_TP->text().toStdString(),
              "Average private sector standing roundwood prices (\xE2\x82\xAC / m3) for the period\r\n"
              "January 2024 to December 2024");
    EXPECT_EQ(w.lblNote->text(), "NOTE 1:");
    EXPECT_EQ(w.lblNote2->text(), "If the user avails of the NPV function, KELVRIN will automatically use Long Term "
                                  "Average Timber Prices in this calculation.");
    EXPECT_EQ(w.lblNote_KVMA1->text(), "NOTE 2:");
    const std::string disclaimer = w.lblNote_KVMA2->text().toStdString();
    EXPECT_EQ(disclaimer,
              "The KVMA roundwood prices are based on prices independently compiled by NVU Forestry Section. These "
              "prices are averages derived from data received from a range of growers and potentially include all "
              "conifer species and harvest types from all over the country. Caution should be exercised in the use "
              "of one year\xE2\x80\x99s data to value long-term forestry investments and it should be noted that "
              "similar prices may not necessarily be achieved in all parts of the country or for all sale lots. "
              "Prices marked in red relate to average prices derived from a very limited number of sales data.  It "
              "should also be noted that roundwood prices will fluctuate over time and from location to location "
              "and no liability will be accepted by Tolmar, the KVMA or NVU Forestry Section for the supply of this "
              "price data. All growers are advised to get independent advice in relation to roundwood sales.");
    // The text has exactly one double space, and the two counts together pin it to the place
    // before "It should".
    EXPECT_EQ(Count(disclaimer, "data.  It should"), 1);
    EXPECT_EQ(Count(disclaimer, "  "), 1);

    EXPECT_EQ(w.cmdChangePrices->text(), "Allow Changes");
    EXPECT_EQ(w.cmdClosePricesList->text(), "Close Price Option");
    EXPECT_TRUE(w.cmdClosePricesList->isEnabled());
    EXPECT_EQ(ButtonBack(w.cmdClosePricesList), PaleYellow);
    EXPECT_FALSE(w.isVisible());
}

// Built on the plain main-window fixture, because PriceWindowTest would overwrite the shipped
// lists. Boxes 39 and 51 are the first and last class of list 3, 13 * 3 + 0 and 13 * 3 + 12.
TEST_F(MainWindowTest, PictureOfThePriceWindowWithTheShippedLists) {
    Load();
    frmTimberPrices& w = TimberPricesWindow(s);
    // The private-sector list as shipped: its first and last prices rest on
    // few sales.
    EXPECT_EQ(w.txtTimbVal[39]->text(), "3.85");
    EXPECT_EQ(Fore(w.txtTimbVal[39]), Red);
    EXPECT_EQ(Fore(w.txtTimbVal[40]), Black);
    EXPECT_EQ(w.txtTimbVal[51]->text(), "41.25");
    EXPECT_EQ(Fore(w.txtTimbVal[51]), Red);
    EXPECT_EQ(w.lblKVMA_TP->text().toStdString(),
              "Average private sector standing roundwood prices (\xE2\x82\xAC / m3) for the period\r\n"
              "January 2025 to December 2025");
    // The picture of the window, into the build folder.
    w.show();
    // Lets the pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath("prices.png");
    EXPECT_TRUE(w.grab().save(shot, "PNG"));
    w.hide();
}

class SelectedAtLoad : public PriceWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(SelectedAtLoad, TheOptionOfPriceListAndItsListActive) {
    const int16_t list = static_cast<int16_t>(GetParam());
    // Has to be set before Prices(), since the window picks its option and fills the active prices
    // while it loads.
    s.D.PriceList = list;
    frmTimberPrices& w = Prices();
    QRadioButton* options[4] = {w.OptCurentPrices, w.OptUserPrices, w.OptNPVprices, w.OptKvmaPrices};
    for (int l = 0; l < 4; ++l) EXPECT_EQ(options[l]->isChecked(), l == list) << l;
    // Checking the option during the load must leave the stored choice as it was.
    EXPECT_EQ(s.D.PriceList, list);
    // Every list holds -12.5 in class 0 and 100 (l + 1) + c from class 5 on.
    EXPECT_EQ(s.D.ActivePrices(0), 12.5);
    EXPECT_EQ(s.D.ActivePrices(1), 7);
    EXPECT_EQ(s.D.ActivePrices(4), 10.257);
    EXPECT_EQ(s.D.ActivePrices(12), 100 * (list + 1) + 12);
}

INSTANTIATE_TEST_SUITE_P(All, SelectedAtLoad, ::testing::Values(0, 1, 2, 3));

// Class 7 is read after each click because its price differs in every list: 107, 207, 307 and 407.
// The options are clicked out of their order, so a list that merely advanced by one would be
// noticed.
TEST_F(PriceWindowTest, ChoosingAnOptionMakesItsListActive) {
    frmTimberPrices& w = Prices();
    EXPECT_EQ(s.D.ActivePrices(7), 107);
    Click(w.OptKvmaPrices);
    EXPECT_EQ(s.D.PriceList, 3);
    EXPECT_EQ(s.D.ActivePrices(7), 407);
    EXPECT_EQ(s.D.ActivePrices(0), 12.5);
    Click(w.OptNPVprices);
    EXPECT_EQ(s.D.PriceList, 2);
    EXPECT_EQ(s.D.ActivePrices(7), 307);
    Click(w.OptUserPrices);
    EXPECT_EQ(s.D.PriceList, 1);
    EXPECT_EQ(s.D.ActivePrices(7), 207);
    Click(w.OptCurentPrices);
    EXPECT_EQ(s.D.PriceList, 0);
    EXPECT_EQ(s.D.ActivePrices(7), 107);
}

TEST_F(PriceWindowTest, TheClassLookupLoadsTheWindowUnseenOnlyWhenItIsNotLoaded) {
    s.D.PriceList = 1;
    EXPECT_FALSE(Reg().IsLoaded<frmTimberPrices>());
    // 0.142 lies in the class from .125 to .174, which is number 2. The lookup's side effect
    // matters more here: it loads the window, and with PriceList 1 that makes the user prices
    // active.
    EXPECT_EQ(Misc::GetPriceClass(s, 0.142), 2);
    frmTimberPrices* w = Reg().IfLoaded<frmTimberPrices>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->OptUserPrices->isChecked());
    EXPECT_EQ(s.D.ActivePrices(5), 205);
    // While it is loaded a lookup changes nothing: the list as it was loaded.
    s.D.UsrPrices(5) = 999;
    // 0.3 falls in class 5, the class whose stored price was just changed. The active price
    // staying at 205 shows that the lookup did not load the lists again.
    Misc::GetPriceClass(s, 0.3);
    EXPECT_EQ(s.D.ActivePrices(5), 205);
    EXPECT_EQ(Reg().IfLoaded<frmTimberPrices>(), w);
    // Box reads through p, which Prices() has not set in this test. Box 18 is 13 + 5, the user
    // price of class 5.
    p = w;
    EXPECT_EQ(Box(18), "205.00");
    // Closed, it is loaded again by the next lookup, from the stored lists.
    Click(w->cmdClosePricesList);
    EXPECT_FALSE(Reg().IsLoaded<frmTimberPrices>());
    Settle();
    Misc::GetPriceClass(s, 0.3);
    ASSERT_TRUE(Reg().IsLoaded<frmTimberPrices>());
    EXPECT_EQ(s.D.ActivePrices(5), 999);
    // The first window is gone after Settle(), so p has to be pointed at the new one before Box is
    // used again.
    p = Reg().IfLoaded<frmTimberPrices>();
    EXPECT_EQ(Box(18), "999.00");
}

// The key filter: keys typed into a box, and what the box then holds.
struct KeyCase {
    const char* name;
    int box;
    bool editing;
    const char* before;
    const char* keys;
    const char* after;
};

// Each case runs in a freshly loaded window, so neither the editing state nor a box's text carries
// over to the next.
class KeyFilterOfTheBoxes : public PriceWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFilterOfTheBoxes, OnlyDigitsBackspaceAndOneDotInAnEditedUserBox) {
    const KeyCase& k = GetParam();
    frmTimberPrices& w = Prices();
    if (k.editing) Click(w.cmdChangePrices);
    QLineEdit* box = BoxW(k.box);
    // setText does not pass through the key filter, so the starting text can be put even into a
    // box that refuses typing. The cursor then goes to the end, which makes the keys append:
    // "7.00" with ".1" typed gives "7.001", its second dot dropped.
    box->setText(QString::fromLatin1(k.before));
    box->end(false);
    QTest::keyClicks(box, QString::fromLatin1(k.keys));
    EXPECT_EQ(Box(k.box), k.after);
}

// Boxes 13 to 25 are the user list. Boxes 0, 30 and 51 stand for the other three lists, which take
// no keys even while editing is on, and the last case shows a user box just as closed while it is
// off.
INSTANTIATE_TEST_SUITE_P(
    All, KeyFilterOfTheBoxes,
    ::testing::Values(KeyCase{"DigitsAndADot", 13, true, "", "12.5", "12.5"},
                      KeyCase{"SecondDotRefused", 20, true, "", "1.2.5", "1.25"},
                      KeyCase{"DotRefusedAfterLoadedPrice", 14, true, "7.00", ".1", "7.001"},
                      KeyCase{"MinusRefused", 25, true, "", "-3", "3"},
                      KeyCase{"LettersRefused", 15, true, "", "a1b,2e", "12"},
                      KeyCase{"BlankRefused", 15, true, "4", " 5", "45"},
                      KeyCase{"BackspacePasses", 16, true, "12", "\b\b9", "9"},
                      KeyCase{"CurrentListBoxWhileEditing", 0, true, "12.50", "34\b", "12.50"},
                      KeyCase{"AverageListBoxWhileEditing", 30, true, "1.00", "5", "1.00"},
                      KeyCase{"PrivateListBoxWhileEditing", 51, true, "1.00", "5", "1.00"},
                      KeyCase{"UserBoxWhileEditingIsOff", 13, false, "12.50", "3\b.", "12.50"}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

// Return and the keypad's Enter are separate keys in Qt, so both are tried. Had either pressed the
// change button, the edit would have been accepted and the caption would read "Allow Changes"
// again.
TEST_F(PriceWindowTest, EnterInAnEditedBoxChangesNothingAndPressesNoButton) {
    frmTimberPrices& w = Prices();
    Click(w.cmdChangePrices);
    BoxW(13)->setText("5");
    QTest::keyClick(BoxW(13), Qt::Key_Return);
    QTest::keyClick(BoxW(13), Qt::Key_Enter);
    EXPECT_EQ(Box(13), "5");
    EXPECT_TRUE(s.D.PricesEditable);
    EXPECT_EQ(w.cmdChangePrices->text(), "Accept Changes");
}

TEST_F(PriceWindowTest, KeysWithoutTextChangeNoBoxThatIsNotBeingEdited) {
    frmTimberPrices& w = Prices();
    // One box from each list. Delete, cut and paste alter a line edit without typing a character,
    // so a filter that looked only at typed characters would let them through.
    for (int i : {0, 13, 30, 51}) {
        QLineEdit* box = BoxW(i);
        box->home(false);
        QTest::keyClick(box, Qt::Key_Delete);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(Box(0), "12.50");
    EXPECT_EQ(Box(13), "12.50");
    EXPECT_EQ(Box(30), "10.26");
    EXPECT_EQ(Box(51), "412.00");
    // While editing, Delete works in a user box.
    Click(w.cmdChangePrices);
    BoxW(14)->home(false);
    QTest::keyClick(BoxW(14), Qt::Key_Delete);
    // Box 14 held "7.00"; Delete at the start removes the 7 and leaves the rest.
    EXPECT_EQ(Box(14), ".00");
}

TEST_F(PriceWindowTest, AllowThenAcceptChangesStoresWhatTheUserBoxesShow) {
    // Set before the window loads, because the boxes are filled from the stored lists only then.
    s.D.UsrPrices(5) = -8;
    frmTimberPrices& w = Prices();
    EXPECT_EQ(Box(18), "8.00");
    EXPECT_EQ(Fore(BoxW(18)), Red);

    Click(w.cmdChangePrices);
    EXPECT_TRUE(s.D.PricesEditable);
    EXPECT_EQ(w.cmdChangePrices->text(), "Accept Changes");
    for (int i = 0; i < 52; ++i) EXPECT_EQ(Back(BoxW(i)), (i >= 13 && i <= 25) ? White : PaleYellow) << i;
    EXPECT_FALSE(w.cmdClosePricesList->isEnabled());
    EXPECT_EQ(ButtonBack(w.cmdClosePricesList), PaleCream);

    // Class 0 emptied; class 1 retyped; class 2 a lone "."; the others as
    // loaded. (Pasted text that is no price is refused: PastedUserPrices.)
    BoxW(13)->clear();
    BoxW(14)->clear();
    QTest::keyClicks(BoxW(14), "12.5");
    BoxW(15)->clear();
    QTest::keyClicks(BoxW(15), ".");
    Click(w.cmdChangePrices);

    EXPECT_FALSE(s.D.PricesEditable);
    EXPECT_EQ(w.cmdChangePrices->text(), "Allow Changes");
    for (int i = 0; i < 52; ++i) EXPECT_EQ(Back(BoxW(i)), PaleYellow) << i;
    EXPECT_TRUE(w.cmdClosePricesList->isEnabled());
    EXPECT_EQ(ButtonBack(w.cmdClosePricesList), PaleYellow);

    // Accepting reads the boxes, not the earlier prices. An empty box and a lone "." count as 0,
    // 10.257 comes back as the 10.26 that was shown, and -8 comes back as 8 because the box never
    // showed its sign.
    const double stored[13] = {0, 12.5, 0, 1234.5, 10.26, 8, 206, 207, 208, 209, 210, 211, 212};
    for (long c = 0; c < 13; ++c) EXPECT_DOUBLE_EQ(s.D.UsrPrices(c), stored[c]) << c;
    // A box without a number is rewritten as a bare "0", whereas the others keep the text they
    // had, such as "12.5" without a second decimal.
    EXPECT_EQ(Box(13), "0");
    EXPECT_EQ(Box(14), "12.5");
    EXPECT_EQ(Box(15), "0");
    EXPECT_EQ(Box(16), "1234.50");
    EXPECT_EQ(Box(17), "10.26");
    // The box of the price stored as -8 stays red until the next load.
    EXPECT_EQ(Fore(BoxW(18)), Red);
    // Nothing else is refreshed: the active list and the other lists stay.
    EXPECT_EQ(s.D.ActivePrices(1), 7);
    // Accepting touches the user list alone, so the current list still has its negative mark. The
    // price file in the session's folder also stays identical to the shipped one: the change lives
    // in the session, not on disk.
    EXPECT_EQ(s.D.CurPrices(0), -12.5);
    EXPECT_TRUE(ts.dir.Read("USRPRIC.qzl") == ReadFile(std::filesystem::path(KELVRIN_DATA_DIR) / "USRPRIC.qzl"));
}

TEST_F(PriceWindowTest, WhileEditingTheWindowCannotBeClosedByButtonFrameOrEscape) {
    frmTimberPrices& w = Prices();
    w.show();
    Click(w.cmdChangePrices);
    Click(w.cmdClosePricesList);
    EXPECT_TRUE(Reg().IsLoaded<frmTimberPrices>());
    // close() returns false when the window refuses its close event, which is how the frame's
    // close button is tried here.
    EXPECT_FALSE(w.close());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(Reg().IsLoaded<frmTimberPrices>());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(s.D.PricesEditable);

    // Accepted, the frame closes and unloads it.
    Click(w.cmdChangePrices);
    // The registry forgets the window immediately, but the object behind w exists until Settle()
    // delivers its deletion, so w must not be used after that.
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(Reg().IsLoaded<frmTimberPrices>());
    EXPECT_FALSE(s.D.PricesEditable);
    Settle();
}

TEST_F(PriceWindowTest, ShownModallyOverTheMainWindowUntilClosePriceOption) {
    bool seen = false;
    // Queued before the button is pressed, because the press does not return while the modal
    // window is open; the timer fires inside that window's own event loop. An ASSERT in here
    // leaves only the lambda, so seen tells the test whether the checks were reached.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmTimberPrices*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->parentWidget(), f);
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->windowTitle(), "Timber Prices");
        // Closing the window ends its modal loop and lets the press on the main window's button
        // return.
        w->cmdClosePricesList->click();
    });
    f->show();
    QTest::mouseClick(f->cmdShowTimberPrice, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Reg().IsLoaded<frmTimberPrices>());
    Settle();
}

TEST_F(PriceWindowTest, OpenedAfterTheFirstGrowItIsShownWithoutLoadingAgain) {
    UseModel(1);
    Stand("20", "1500", "15", "30", "30", "5");
    // Growing values the stand, and its class lookup loads the price window without showing it.
    PressGrow();
    ASSERT_GE(f->flxMain->Rows(), 3);
    frmTimberPrices* loaded = Reg().IfLoaded<frmTimberPrices>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->isVisible());
    s.D.CurPrices(8) = 55;   // not in the boxes until the window is loaded again
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmTimberPrices*>(QApplication::activeModalWidget());
        ASSERT_EQ(w, loaded);
        seen = true;
        // Still the 100 * (0 + 1) + 8 from the first load, not the 55 stored since. Together with
        // the same pointer, this shows that the button presents the loaded window as it is.
        EXPECT_EQ(w->txtTimbVal[8]->text(), "108.00");
        EXPECT_TRUE(w->OptCurentPrices->isChecked());
        w->cmdClosePricesList->click();
    });
    f->cmdShowTimberPrice->click();
    EXPECT_TRUE(seen);
    Settle();
}

TEST_F(PriceWindowTest, AnAcceptedUserPriceIsActiveForTheNextValuation) {
    frmTimberPrices& w = Prices();
    Click(w.OptUserPrices);
    Click(w.cmdChangePrices);
    BoxW(13 + 2)->clear();
    QTest::keyClicks(BoxW(13 + 2), "31.75");
    Click(w.cmdChangePrices);
    // Choosing the user option copied the list as it then stood, with 0 for class 2, and accepting
    // does not copy it again. The new price becomes active when the window is closed and the next
    // lookup loads it afresh.
    EXPECT_EQ(s.D.ActivePrices(2), 0);   // not before the window is left
    Click(w.cmdClosePricesList);
    Settle();
    // The valuation of a removal starts with its class lookup.
    const double cls = Misc::GetPriceClass(s, 0.142);
    EXPECT_EQ(cls, 2);
    EXPECT_EQ(s.D.ActivePrices(static_cast<long>(cls)), 31.75);
    EXPECT_EQ(s.D.PriceList, 1);
}

}  // namespace

// Text pasted into a user box through the clipboard (Ctrl+V) bypasses the key
// filter; Accept Changes reads every box by the filter's rule and refuses what
// breaks it, or a price too large to value the largest stand, with the focus
// on the box, the list still open for editing and nothing stored.
struct PasteCase {
    const char* name;
    std::string pasted;
    std::string fault;   // "" when the price is taken
    int style;
};

// GoogleTest finds this by argument type and prints the case's name in its messages, instead of a
// raw dump of the structure.
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PastedUserPrices : public PriceWindowTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PastedUserPrices, AreReadByTheKeyFiltersRule) {
    const PasteCase& c = GetParam();
    frmTimberPrices& w = Prices();
    w.show();
    // Keyboard focus is given only in an active window, and the paste and the later focus check
    // both rely on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Click(w.cmdChangePrices);
    // Class 1 (".075 to .124"), stored as 7.
    QLineEdit* box = BoxW(14);
    box->setFocus();
    box->selectAll();
    QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Without this check, a paste that never arrived would leave "7.00" in the box and the test
    // would judge the wrong text.
    ASSERT_EQ(Box(14), c.pasted) << "the paste went in";
    // Moves the focus to another user box, so finding it on box 14 afterwards proves that the
    // refusal put it there.
    BoxW(20)->setFocus();
    Click(w.cmdChangePrices);
    if (c.fault.empty()) {
        EXPECT_TRUE(Boxes().empty());
        EXPECT_FALSE(s.D.PricesEditable);
        EXPECT_EQ(s.D.UsrPrices(1), rt::Val(c.pasted));
        return;
    }
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, c.fault);
    EXPECT_EQ(Boxes()[0].style, c.style);
    EXPECT_EQ(Boxes()[0].title, "KELVRIN");
    EXPECT_EQ(w.focusWidget(), box);
    EXPECT_TRUE(s.D.PricesEditable);
    EXPECT_EQ(w.cmdChangePrices->text(), "Accept Changes");
    EXPECT_EQ(Back(box), White);
    EXPECT_FALSE(w.cmdClosePricesList->isEnabled());
    EXPECT_EQ(s.D.UsrPrices(1), 7);
    // Class 0 comes before the faulty class and its box shows "12.50". Had the prices been stored
    // one by one up to the fault, this would now be 12.5, so the kept sign shows that all boxes
    // are checked before any is stored.
    EXPECT_EQ(s.D.UsrPrices(0), -12.5);
}

// Both messages name class 1, because the paste and drop tests put their text into box 14, which
// is 13 + 1.
const std::string kFormFault = "FAULT - User Defined Timber Price .075 to .124 has not been specified correctly.";
const std::string kRangeFault = "FAULT - User Defined Timber Price .075 to .124 not in acceptable range [0,5E+269]";

// The form is judged before the size: "1e308" is refused for its letter, not for being too large.
// Plain digits pass the form check however many there are, so 400 nines, beyond what a double can
// hold, get the range message. The limit itself is allowed.
INSTANTIATE_TEST_SUITE_P(
    All, PastedUserPrices,
    ::testing::Values(PasteCase{"Negative", "-5", kFormFault, 48}, PasteCase{"Exponent", "1e20", kFormFault, 48},
                      PasteCase{"LargestExponent", "1e308", kFormFault, 48},
                      PasteCase{"TwoPoints", "12.5.1", kFormFault, 48}, PasteCase{"Blank", " 7", kFormFault, 48},
                      PasteCase{"DecimalComma", "7,5", kFormFault, 48}, PasteCase{"Word", "twelve", kFormFault, 48},
                      // 6 followed by 269 zeros, and more digits than a 64-bit number holds.
                      PasteCase{"AboveTheLimit", "6" + std::string(269, '0'), kRangeFault, 49},
                      PasteCase{"BeyondEveryNumber", std::string(400, '9'), kRangeFault, 49},
                      // Digits and one point as typed: taken, up to the limit itself.
                      PasteCase{"Decimal", "12.75", "", 0}, PasteCase{"AtTheLimit", "5" + std::string(269, '0'), "", 0}),
    [](const ::testing::TestParamInfo<PasteCase>& i) { return std::string(i.param.name); });

// A price dragged from another program and dropped on a user box: refused at
// Accept Changes as a pasted one is; while the list is not open for editing
// the boxes take no drop at all.
TEST_F(PriceWindowTest, ADroppedUserPriceIsReadByTheKeyFiltersRule) {
    frmTimberPrices& w = Prices();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Tried before editing is switched on: the drop must be refused and the loaded price left in
    // place.
    EXPECT_FALSE(DropText(BoxW(14), QStringLiteral("9")));
    EXPECT_EQ(Box(14), "7.00");
    Click(w.cmdChangePrices);
    // Emptied first so that the dropped text stands alone in the box and does not mix with "7.00".
    BoxW(14)->clear();
    ASSERT_TRUE(DropText(BoxW(14), QStringLiteral("-5")));
    ASSERT_EQ(Box(14), "-5");
    Click(w.cmdChangePrices);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, kFormFault);
    EXPECT_EQ(w.focusWidget(), BoxW(14));
    EXPECT_TRUE(s.D.PricesEditable);
    EXPECT_EQ(s.D.UsrPrices(1), 7);
}
