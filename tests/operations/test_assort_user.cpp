// The user-defined products window: the table, the edit toggle's cycle, the
// checks of an Accept with their refusals, the box checks and key filters, and
// an accepted edit that assorts the same stand again.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AssortFixture.h"
#include "operations/MiscAssort.h"
#include "operations/frmAssortUser.h"
#include "platform/Twips.h"
#include "support/DropText.h"

namespace {

struct ProductsFixture : AssortFixture {
    ProductsFixture() {
        UseModel(6);
        Products({{"Pulpwood", 7, 13}, {"Bars", 14, 19}, {"Sawlogs", 20, 29}, {"Veneer", 0, 0}, {"", 0, 0}});
        // The stand the window was filled for: 30 m2/ha, 1000 stems, 15 m.
        s.D.PreB = 30, s.D.PreN = 1000, s.D.TopH = 15, s.D.PostB = 0, s.D.PostN = 0;
        s.D.AsmtMode = 0;
        Misc::CheckUserAssortments(s);
        Misc::frmAssortLoadMod(s, s.D.PreB, s.D.PreN, s.D.TopH, s.D.PostB, s.D.PostN);
    }
    frmAssortUser& W() { return AssortUserWindow(s); }
    void Toggle() { QTest::mouseClick(W().tglOnOff, Qt::LeftButton); }
    // Types the entries of product k (1 to 5); null leaves a box as it is.
    void Entry(int k, const char* name, const char* small, const char* big) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (name) W().txtUA_prodTXT[i]->setText(name);
        if (small) W().txtSD[i]->setText(small);
        if (big) W().txtBD[i]->setText(big);
    }
    std::string Stored() const {
        std::string out;
        for (int k = 1; k <= 5; ++k) {
            const AssortCategory& p = s.D.UA.Product(k);
            out += p.Name + ":" + rt::NumText(p.SmallEnd) + "-" + rt::NumText(p.BigEnd) + (p.Used ? "+" : "") + " ";
        }
        return out;
    }
    bool Editing() { return W().tglOnOff->isChecked() && W().fraModifAssort->isVisible(); }
};

}  // namespace

TEST_F(ProductsFixture, LoadShowsTheTableAndItsLayout) {
    frmAssortUser& w = W();
    EXPECT_EQ(w.windowTitle().toStdString(), "Assortment at age 35");   // the loader's caption
    EXPECT_EQ(T(w.Label2), "Product name");
    EXPECT_EQ(T(w.Label3), "Small End Diameter (cm)");
    EXPECT_EQ(T(w.Label4), "Big End Diameter (cm)");
    EXPECT_EQ(T(w.Label5), "Volume\r\n(m3 / ha)");
    EXPECT_EQ(T(w.Label6), "Volume (%)");
    EXPECT_EQ(T(w.lblUA[0]), "Pulpwood");
    EXPECT_EQ(T(w.lblUAsd[1]), "14");
    EXPECT_EQ(T(w.lblUAbd[2]), "29");
    // A product not in use: empty diameters and two empty result cells.
    EXPECT_EQ(T(w.lblUA[3]), "Veneer");
    for (const QLabel* l : {w.lblUAsd[3], w.lblUAbd[3], w.lblVol_UA[3], w.lblVolPerCent[3]}) EXPECT_EQ(T(l), "");
    EXPECT_EQ(w.tglOnOff->text().toStdString(), "Edit Assortment Category");
    EXPECT_FALSE(w.tglOnOff->isChecked());
    EXPECT_EQ(w.cmdCloseform->text().toStdString(), "Close Assortments");
    EXPECT_TRUE(w.cmdCloseform->isEnabled());
    EXPECT_TRUE(w.fraModifAssort->isHidden());
    EXPECT_FALSE(w.fraModifAssort->isEnabled());
    EXPECT_EQ(T(w.Label1[0]), "Product Name");
    EXPECT_EQ(T(w.Label1[1]), "Small End Diameter");
    EXPECT_EQ(T(w.Label1[2]), "Big End Diameter");

    // The table's lines, twips: edges at x 900 and 11550, y 550 and 4340.
    auto px = [&](double twips) { return TwipsToPixels(twips, &w); };
    const struct {
        int line;
        double x, y;
        bool vertical;
    } lines[] = {{1, 900, 550, true},     {13, 11550, 550, true}, {6, 900, 550, false}, {2, 900, 4340, false},
                 {3, 4350, 550, true},    {4, 6120, 550, true},   {5, 7890, 550, true}, {12, 9660, 550, true},
                 {7, 900, 1340, false},   {8, 900, 1940, false},  {9, 900, 2540, false}, {10, 900, 3140, false},
                 {11, 900, 3740, false}};
    for (const auto& l : lines) {
        const QFrame* f = w.Line[static_cast<std::size_t>(l.line - 1)];
        EXPECT_EQ(f->objectName().toStdString(), "Line" + std::to_string(l.line));
        EXPECT_EQ(f->x(), px(l.x)) << l.line;
        EXPECT_EQ(f->y(), px(l.y)) << l.line;
        if (l.vertical)
            EXPECT_EQ(f->height(), px(4340 - 550)) << l.line;
        else
            EXPECT_EQ(f->width(), px(11550 - 900)) << l.line;
    }
    // Colours of the table and of the entry frame.
    EXPECT_EQ(w.lblUA_Desc->palette().color(QPalette::Window), QColor(192, 255, 192));
    EXPECT_EQ(w.lblVolPerCent[4]->palette().color(QPalette::Window), QColor(192, 255, 192));
    EXPECT_EQ(w.Label3->palette().color(QPalette::Window), QColor(192, 255, 192));
    EXPECT_EQ(w.fraModifAssort->palette().color(QPalette::Window), QColor(192, 208, 192));
    EXPECT_EQ(w.Label1[2]->palette().color(QPalette::Window), QColor(192, 208, 192));
}

TEST_F(ProductsFixture, ToggleCycleOpensChecksAndClosesTheEntryFrame) {
    frmAssortUser& w = W();
    w.show();
    Toggle();
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(w.fraModifAssort->isEnabled());
    EXPECT_EQ(w.tglOnOff->text().toStdString(), "Accept Assortment Category");
    EXPECT_FALSE(w.cmdCloseform->isEnabled());
    // The boxes show the products; one not in use shows "0" and "0".
    EXPECT_EQ(w.txtUA_prodTXT[1]->text().toStdString(), "Bars");
    EXPECT_EQ(w.txtSD[2]->text().toStdString(), "20");
    EXPECT_EQ(w.txtSD[3]->text().toStdString(), "0");
    EXPECT_EQ(w.txtBD[3]->text().toStdString(), "0");
    // Placed 1500 twips right of the first name label, its top at 440.
    EXPECT_NEAR(PixelsToTwips(w.fraModifAssort->x(), &w), PixelsToTwips(w.lblUA[0]->x(), &w) + 1500, 15);
    EXPECT_NEAR(PixelsToTwips(w.fraModifAssort->y(), &w), 440, 15);
    EXPECT_NEAR(PixelsToTwips(w.fraModifAssort->width(), &w), 5565, 15);

    // Released unchanged: accepted, the window is browsing again.
    Toggle();
    EXPECT_FALSE(w.tglOnOff->isChecked());
    EXPECT_TRUE(w.fraModifAssort->isHidden());
    EXPECT_FALSE(w.fraModifAssort->isEnabled());
    EXPECT_EQ(w.tglOnOff->text().toStdString(), "Edit Assortment Category");
    EXPECT_TRUE(w.cmdCloseform->isEnabled());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(ProductsFixture, AcceptedEditIsStoredAndAssortsTheStandAgain) {
    frmAssortUser& w = W();
    w.show();
    const std::string before = T(w.lblVolPerCent[0]);
    Toggle();
    Entry(1, "Stakes", "4", "13");   // product 1 may start at 4 cm here
    Entry(2, "Bars", "14", "17");
    Entry(4, "Veneer", "30", "45");
    Entry(5, "Logs", "0", "80");     // a big end without a small end is dropped
    Toggle();
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0].prompt;
    EXPECT_EQ(Stored(), "Stakes:4-13+ Bars:14-17+ Sawlogs:20-29+ Veneer:30-45+ Logs:0-0 ");
    EXPECT_EQ(T(w.lblUA[0]), "Stakes");
    EXPECT_EQ(T(w.lblUAsd[0]), "4");
    EXPECT_EQ(T(w.lblUAsd[4]), "");
    // The cells follow the new bands at once.
    rt::Array<float> frac(1, 5);
    float g = 30, n = 1000, h = 15;
    ASSERT_TRUE(Misc::AsmtH(s, g, n, h, frac));
    const double V = Grow::GetV7(s, 30, 1000, 15);
    for (int k = 1; k <= 4; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        EXPECT_NEAR(rt::Val(T(w.lblVolPerCent[i])), 100.0 * frac(6 - k), 0.51) << k;
        EXPECT_NEAR(rt::Val(T(w.lblVol_UA[i])), V * frac(6 - k), 0.51) << k;
    }
    EXPECT_NE(T(w.lblVolPerCent[0]), before);
    EXPECT_EQ(T(w.lblVol_UA[4]), "");
    EXPECT_EQ(T(w.lblUA_Desc), "Crop assortment");
}

namespace {

// One refused Accept: what is typed, the message, its style and the box that
// gets the focus.
struct Refusal {
    const char* name;
    std::vector<std::array<const char*, 4>> entries;   // product, name, small, big
    const char* prompt;
    int style;
    const char* focus;   // "txtSD 1" is the small-end box of product 2
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

const Refusal kRefusals[] = {
    {"FirstProductBelowFour", {{"1", nullptr, "3", "13"}}, "4 cm. is the minimum value accepted, else 0.", 64,
     "txtSD 0"},
    {"SmallEndNotBelowBigEnd", {{"2", "Rails", "20", "20"}},
     "The Small End Diameter has to be smaler than the Big End Diameter for Rails", 64, "txtSD 1"},
    {"OverlapAcrossUnusedProducts",
     {{"1", nullptr, "7", "14"}, {"2", nullptr, "0", nullptr}, {"3", nullptr, "0", nullptr}, {"4", "New", "14", "20"}},
     "Overlap of dimensions between \r\nPulpwood and Veneer\r\nPlease alter the diameters in Pulpwood and "
     "Veneer\r\nto ensure there is no overlap",
     0, ""},
    {"OverlapOfTheOnlyTwoInUse",
     {{"1", nullptr, "0", nullptr}, {"2", nullptr, "14", "20"}, {"3", nullptr, "0", nullptr}, {"4", nullptr, "18", "30"}},
     "Overlap of dimensions between \r\nBars and Veneer\r\nPlease alter the diameters in Bars and Veneer\r\nto ensure "
     "there is no overlap",
     0, ""},
    {"DescendingProducts", {{"1", nullptr, "30", "40"}, {"2", nullptr, "10", "20"}},
     "Overlap of dimensions between \r\nPulpwood and Bars\r\nPlease alter the diameters in Pulpwood and "
     "Bars\r\nto ensure there is no overlap",
     0, ""},
    {"BigEndTooLargeForTheReading", {{"3", nullptr, "20", "40000"}},
     "The Small End Diameter has to be smaler than the Big End Diameter for Sawlogs", 64, "txtBD 2"},
    {"SmallEndTooLargeForTheReading", {{"2", nullptr, "99999", "120000"}},
     "Unacceptable value for Bars.\r\nAccepted values are either 0 or Range from 7 to 70", 64, "txtSD 1"},
    {"PastedTextTheReadingCannotTake", {{"3", nullptr, "2O", "29"}},
     "Unacceptable value for Sawlogs.\r\nAccepted values are either 0 or Range from 7 to 70", 64, "txtSD 2"},
    {"NegativeBigEnd", {{"2", nullptr, "14", "-19"}},
     "The Small End Diameter has to be smaler than the Big End Diameter for Bars", 64, "txtBD 1"},
};

struct RefusalTable : ProductsFixture, ::testing::WithParamInterface<Refusal> {};

std::string RefusalName(const ::testing::TestParamInfo<Refusal>& i) { return i.param.name; }

}  // namespace

TEST_P(RefusalTable, RefusedAcceptKeepsEditingAndTheStoredProducts) {
    const Refusal& r = GetParam();
    frmAssortUser& w = W();
    w.show();
    const std::string stored = Stored();
    const std::string shownPct = T(w.lblVolPerCent[1]);
    Toggle();
    for (const auto& e : r.entries) Entry(std::atoi(e[0]), e[1], e[2], e[3]);
    Toggle();

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, r.prompt);
    EXPECT_EQ(Boxes()[0].style, r.style);
    EXPECT_EQ(Boxes()[0].title, "KELVRIN");
    if (*r.focus) {
        const std::string want = r.focus;
        const QWidget* f = w.focusWidget();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName().toStdString() + " " + f->property("Index").toString().toStdString(), want);
    }
    // Still editing, the entries as typed, nothing stored, nothing re-assorted.
    EXPECT_TRUE(Editing());
    EXPECT_EQ(w.tglOnOff->text().toStdString(), "Accept Assortment Category");
    EXPECT_FALSE(w.cmdCloseform->isEnabled());
    const auto& last = r.entries.back();
    if (last[2]) {
        EXPECT_EQ(w.txtSD[static_cast<std::size_t>(std::atoi(last[0]) - 1)]->text().toStdString(), last[2]);
    }
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(T(w.lblVolPerCent[1]), shownPct);
    EXPECT_EQ(Log(), "");
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTable, ::testing::ValuesIn(kRefusals), RefusalName);

TEST_F(ProductsFixture, ClosingAfterARefusalLeavesTheStoredProducts) {
    const std::string stored = Stored();
    frmAssortUser& w = W();
    w.show();
    Toggle();
    Entry(2, "Rails", "20", "99999");
    Toggle();
    ASSERT_EQ(Boxes().size(), 1u);
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::Of(s)->IsLoaded<frmAssortUser>());
    EXPECT_EQ(Stored(), stored);
}

TEST_F(ProductsFixture, RunTimeErrorInTheChecksRefusesTheAccept) {
    frmAssortUser& w = W();
    w.show();
    Toggle();
    // The stored products shrink to two: the checks cannot read product 3.
    s.D.UA.Product.ReDim(1, 2);
    Toggle();
    EXPECT_TRUE(Editing());
    EXPECT_EQ(s.D.UA.Product.UBound(), 2);
    EXPECT_EQ(Log(), "Error # :9  Subscript out of range in frmAssortUser.ProductLimitsOK() 14/03/2026 09:26:53\r\n");
}

TEST_F(ProductsFixture, AllProductsOutOfUseAreAccepted) {
    frmAssortUser& w = W();
    w.show();
    Toggle();
    for (int k = 1; k <= 5; ++k) Entry(k, nullptr, "0", nullptr);
    Toggle();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(w.tglOnOff->isChecked());
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(T(w.lblVol_UA[i]), "");
        EXPECT_EQ(T(w.lblVolPerCent[i]), "");
        EXPECT_EQ(T(w.lblUAsd[i]), "");
    }
    EXPECT_EQ(Stored(), "Pulpwood:0-0 Bars:0-0 Sawlogs:0-0 Veneer:0-0 :0-0 ");
}

TEST_F(ProductsFixture, LeavingADiameterBoxChecksIt) {
    frmAssortUser& w = W();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Toggle();
    struct Case {
        const char* typed;
        bool refused;
    };
    for (const Case c : {Case{"5", true}, Case{"70", false}, Case{"71", true}, Case{"99999", true}, Case{"7", false},
                         Case{"0", false}}) {
        Boxes().clear();
        Entry(2, "Rails", c.typed, nullptr);
        w.txtSD[1]->setFocus(Qt::OtherFocusReason);
        w.txtBD[1]->setFocus(Qt::TabFocusReason);   // leaves the small-end box
        if (c.refused) {
            ASSERT_EQ(Boxes().size(), 1u) << c.typed;
            EXPECT_EQ(Boxes()[0].prompt, "Unacceptable value for Rails.\r\nAccepted values are either 0 or Range from 7 to 70");
            EXPECT_EQ(Boxes()[0].style, 64);
            EXPECT_EQ(Boxes()[0].title, "KELVRIN");
            EXPECT_EQ(w.focusWidget(), w.txtSD[1]) << c.typed;
        } else {
            EXPECT_TRUE(Boxes().empty()) << c.typed;
            EXPECT_EQ(w.focusWidget(), w.txtBD[1]) << c.typed;
        }
    }
    // Empty boxes become "0" when left; the big end has no range.
    Boxes().clear();
    Entry(3, nullptr, "", "");
    w.txtSD[2]->setFocus(Qt::OtherFocusReason);
    w.txtBD[2]->setFocus(Qt::TabFocusReason);
    w.txtUA_prodTXT[3]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.txtSD[2]->text().toStdString(), "0");
    EXPECT_EQ(w.txtBD[2]->text().toStdString(), "0");
    Entry(3, nullptr, nullptr, "500");
    w.txtBD[2]->setFocus(Qt::OtherFocusReason);
    w.txtUA_prodTXT[3]->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProductsFixture, DiameterBoxesTakeDigitsOnly) {
    frmAssortUser& w = W();
    w.show();
    Toggle();
    w.txtSD[0]->clear();
    QTest::keyClicks(w.txtSD[0], "1a.2-");
    EXPECT_EQ(w.txtSD[0]->text().toStdString(), "12");
    w.txtBD[0]->clear();
    QTest::keyClicks(w.txtBD[0], "3,4 ");
    EXPECT_EQ(w.txtBD[0]->text().toStdString(), "34");
    w.txtUA_prodTXT[0]->clear();
    QTest::keyClicks(w.txtUA_prodTXT[0], "Poles 2.5m");
    EXPECT_EQ(w.txtUA_prodTXT[0]->text().toStdString(), "Poles 2.5m");
}

TEST_F(ProductsFixture, CloseButtonUnloadsAndTheNextOpeningStartsAfresh) {
    frmAssortUser* w = &W();
    w->show();
    Toggle();
    Entry(1, "Typed", nullptr, nullptr);
    // Closed by the window system while editing: the entries are discarded.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::Of(s)->IsLoaded<frmAssortUser>());
    w = &W();
    EXPECT_EQ(w->windowTitle().toStdString(), "User Defined Assortments");
    EXPECT_FALSE(w->tglOnOff->isChecked());
    EXPECT_EQ(T(w->lblUA[0]), "Pulpwood");
    w->show();
    QTest::mouseClick(w->cmdCloseform, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::Of(s)->IsLoaded<frmAssortUser>());
    EXPECT_EQ(s.D.UA.Product(1).Name, "Pulpwood");
}

TEST_F(ProductsFixture, Picture) {
    // The products of the shipped file, assorted for the stand above.
    Products({{"Pulpwood", 7, 13}, {"Bars", 14, 17}, {"Pallet wood", 18, 23}, {"Small sawlogs", 24, 31},
              {"Sawlogs", 32, 60}});
    Misc::frmAssortLoadMod(s, s.D.PreB, s.D.PreN, s.D.TopH, s.D.PostB, s.D.PostN);
    frmAssortUser& w = W();
    w.ShowAssortTable();
    w.show();
    QApplication::processEvents();
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath("products.png");
    EXPECT_TRUE(w.grab().save(shot, "PNG"));
}

TEST_F(ProductsFixture, OnlyTheFirstProductMustStartAtFourAtAccept) {
    frmAssortUser& w = W();
    w.show();
    Toggle();
    Entry(1, nullptr, "0", nullptr);
    Entry(2, nullptr, "3", "6");   // refused only when its box is left
    Toggle();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(w.tglOnOff->isChecked());
    EXPECT_EQ(Stored(), "Pulpwood:0-0 Bars:3-6+ Sawlogs:20-29+ Veneer:0-0 :0-0 ");
}

// Text pasted into a diameter box through the clipboard (Ctrl+V) bypasses its
// key filter; the box is read by the filter's rule, digits only. "7.6" as the
// small end with a big end of 8 would otherwise be stored as 8 to 8.
TEST_F(ProductsFixture, PastedDiametersAreReadByTheKeyFiltersRule) {
    struct Case {
        bool smallEnd;          // pasted into the small-end box, else the big-end box
        const char* pasted;
        const char* other;      // the other end, typed
    };
    const std::string smallFault = "Unacceptable value for Pulpwood.\r\nAccepted values are either 0 or Range from 7 to 70";
    const std::string bigFault = "The Small End Diameter has to be smaler than the Big End Diameter for Pulpwood";
    const Case cases[] = {{true, "7.6", "8"},  {true, "1e1", "12"}, {true, "+9", "12"}, {true, " 9", "12"},
                          {true, "-3", "12"},  {false, "8.4", "7"}, {false, "1e1", "7"}, {false, "+12", "7"}};
    frmAssortUser& w = W();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::string stored = Stored();
    for (const Case& c : cases) {
        Boxes().clear();
        if (!w.tglOnOff->isChecked()) Toggle();
        QLineEdit* box = c.smallEnd ? w.txtSD[0] : w.txtBD[0];
        QLineEdit* other = c.smallEnd ? w.txtBD[0] : w.txtSD[0];
        other->clear();
        QTest::keyClicks(other, c.other);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(box->text().toStdString(), c.pasted);
        // Leaving the small-end box checks it; the big-end box has no check of its own.
        w.txtUA_prodTXT[1]->setFocus(Qt::TabFocusReason);
        if (c.smallEnd) {
            ASSERT_EQ(Boxes().size(), 1u) << c.pasted;
            EXPECT_EQ(Boxes()[0].prompt, smallFault) << c.pasted;
            EXPECT_EQ(w.focusWidget(), box) << c.pasted;
        } else {
            EXPECT_TRUE(Boxes().empty()) << c.pasted;
        }
        // Accept reads it the same way: refused, the focus on the box, still
        // editing, nothing stored. (The click on the toggle first takes the
        // focus from a small-end box, whose own check speaks once more.)
        Boxes().clear();
        Toggle();
        ASSERT_EQ(Boxes().size(), c.smallEnd ? 2u : 1u) << c.pasted;
        for (const auto& b : Boxes()) EXPECT_EQ(b.prompt, c.smallEnd ? smallFault : bigFault) << c.pasted;
        EXPECT_EQ(w.focusWidget(), box) << c.pasted;
        EXPECT_TRUE(Editing()) << c.pasted;
        EXPECT_EQ(Stored(), stored) << c.pasted;
    }
}

// A diameter dragged from another program and dropped on a box that never had
// the focus: no check on leaving the box runs, and Accept reads it by the key
// filter's rule as it reads a pasted one.
TEST_F(ProductsFixture, ADroppedDiameterIsReadByTheKeyFiltersRule) {
    frmAssortUser& w = W();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::string stored = Stored();
    Toggle();
    w.txtBD[0]->clear();
    QTest::keyClicks(w.txtBD[0], "8");
    w.txtUA_prodTXT[1]->setFocus(Qt::TabFocusReason);
    w.txtSD[0]->clear();
    ASSERT_TRUE(DropText(w.txtSD[0], QStringLiteral("7.6")));
    ASSERT_EQ(w.txtSD[0]->text().toStdString(), "7.6");
    Boxes().clear();
    Toggle();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt,
              "Unacceptable value for Pulpwood.\r\nAccepted values are either 0 or Range from 7 to 70");
    EXPECT_EQ(w.focusWidget(), w.txtSD[0]);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Stored(), stored);
}
