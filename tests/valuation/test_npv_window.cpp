// The net-present-value window through its real controls: the load, cell
// editing typed key by key, the rate box, Compute, the clipboard copy, the
// unload, and a load over a table that no longer matches the stand table.
#include <QClipboard>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <sstream>

#include "economics/Npv.h"
#include "platform/QtMessages.h"
#include "support/DropText.h"
#include "valuation/frmNPV.h"
#include "workbench/MainFixture.h"

namespace {

class NpvWindowTest : public MainWindowTest {
protected:
    // The main window over a stand table with these ages, the timber revenues
    // recorded by year offset, and the NPV offer accepted.
    void Table(const std::vector<std::string>& ages, const std::vector<std::pair<long, double>>& revenues,
               double rate) {
        Load();
        for (const std::string& a : ages) f->flxMain->AddItem(a);
        long upper = 0;
        for (const auto& [i, v] : revenues) upper = std::max(upper, i);
        s.D.TimberRev.ReDim(0, upper);
        for (const auto& [i, v] : revenues) s.D.TimberRev(i) = v;
        mdlNPV::GetNpvSpan(s, *f->flxMain);
        mdlNPV::InitNPVArrays(s);
        s.D.InterestRate = rate;
        f->cmdNPV->setEnabled(true);
    }
    frmNPV& Open() {
        QTest::mouseClick(f->cmdNPV, Qt::LeftButton);
        w = Reg().IfLoaded<frmNPV>();
        EXPECT_NE(w, nullptr);
        w->NPV_Grid->Refresh();
        return *w;
    }
    void Close() {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = nullptr;
    }
    // Clicks grid cell (r, c) with the mouse: it becomes the current cell.
    void Pick(int r, int c) {
        FlexGridView& g = *w->NPV_Grid;
        g.Refresh();
        const QRect cell = g.visualRect(g.model()->index(r - g.FixedRows(), c));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(g.Row(), r);
        ASSERT_EQ(g.Col(), c);
    }
    // Types into the grid, key by key; a character no key of the test
    // keyboard has comes as the text of a key event of its own.
    void Keys(const QString& text) {
        for (char32_t ch : text.toUcs4()) {
            if (ch < 128) {
                QTest::keyClick(w->NPV_Grid, static_cast<char>(ch));
            } else {
                QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
                QApplication::sendEvent(w->NPV_Grid, &ev);
            }
        }
    }
    void Key(Qt::Key k) { QTest::keyClick(w->NPV_Grid, k); }
    std::string Npv(int r, int c) const { return w->NPV_Grid->TextMatrix(r, c); }
    void LoseRateFocus() {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w->txtInterestRate, &out);
    }
    // Lines the NPV window and the cash flow wrote into the error log.
    int NpvLog() const {
        int n = 0;
        for (const LogEntry& e : ts.log->entries) n += e.location.find("NPV.") != std::string::npos;
        return n;
    }
    frmNPV* w = nullptr;
};

TEST_F(NpvWindowTest, OpensModelessWithoutOwnerAsWideAsTheMainWindowAndCentred) {
    Table({"20", "25", "30"}, {{5, 383.4}, {10, 4000}}, 5);
    frmNPV& n = Open();
    EXPECT_TRUE(n.isVisible());
    EXPECT_FALSE(n.isModal());
    EXPECT_EQ(n.parentWidget(), nullptr);
    EXPECT_TRUE(n.isWindow());
    EXPECT_EQ(n.windowTitle().toStdString(), "Net Present  Value");
    EXPECT_EQ(n.width(), f->width());
    const QRect screen = n.screen()->geometry();
    EXPECT_NEAR(n.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(n.frameGeometry().center().y(), screen.center().y(), 2);

    EXPECT_EQ(Text(n.lblInterestRate), "Interest Rate (%)");
    EXPECT_EQ(Text(n.lblNPV), "Net Present Value (€/ha)");
    EXPECT_EQ(n.cmdNPV->text().toStdString(), "Compute\r\nNet Present Value (€/ha)");
    EXPECT_EQ(n.cmdCopyToClipboard->text().toStdString(), "Copy grid to Clipboard");
    EXPECT_EQ(Text(n.txtInterestRate), "5.00");
    EXPECT_EQ(Text(n.txtNPV), "0");

    // One row per year, the timber revenues in their years, zeros elsewhere.
    const FlexGridView& g = *n.NPV_Grid;
    ASSERT_EQ(g.Rows(), 12);
    EXPECT_EQ(g.TextMatrix(0, 3), "Timber Revenue (€/ha)");
    for (int k = 1; k <= 11; ++k) {
        EXPECT_EQ(g.TextMatrix(k, 0), std::to_string(19 + k));
        EXPECT_EQ(g.TextMatrix(k, 1), "");
        for (int j = 2; j <= 7; ++j) {
            if (j == 3) continue;
            EXPECT_EQ(g.TextMatrix(k, j), "0") << k << " " << j;
        }
    }
    EXPECT_EQ(g.TextMatrix(6, 3), "383");
    EXPECT_EQ(g.TextMatrix(11, 3), "4000");
    EXPECT_EQ(g.TextMatrix(2, 3), "0");
    // Fewer than 31 years: the window's width less 1000 twips.
    EXPECT_NEAR(g.WidthTwips(), PixelsToTwips(n.width(), &n) - 1000, 15);

    // Each activation gives the focus to Compute.
    n.txtInterestRate->setFocus();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&n, &activate);
    EXPECT_EQ(n.focusWidget(), n.cmdNPV);
    EXPECT_EQ(NpvLog(), 0);
}

TEST_F(NpvWindowTest, ThirtyOneYearsOrMoreWidenTheGridForTheScrollBar) {
    Table({"20", "50"}, {}, 0);
    frmNPV& n = Open();
    EXPECT_EQ(n.NPV_Grid->Rows(), 32);
    EXPECT_NEAR(n.NPV_Grid->WidthTwips(), 14400, 15);
}

// The cash flow of six years at 5 %, typed into the cells key by key:
//   year  cost  timber  other   cash flow  discounted
//   20     500      0      0      -500     -500 / 1             = -500.00
//   22     100      0      0      -100     -100 / 1.1025        =  -90.70
//   23       0  383.4      0     383.4    383.4 / 1.157625      =  331.20
//   25     300   4000    250      3950     3950 / 1.2762815625  = 3094.93
// Net present value -500 - 90.70 + 331.20 + 3094.93 = 2835.43, shown 2835.
TEST_F(NpvWindowTest, CashFlowTypedKeyByKeyGives2835) {
    Table({"20", "23", "25"}, {{3, 383.4}, {5, 4000}}, 5);
    Type(f->txtFName, "Glenmore");
    Type(f->txtFComp, "12");
    Type(f->txtFSubC, "B");
    Open();
    Pick(1, 1);
    Keys("Planting");
    Pick(1, 2);
    Keys("500");
    Pick(3, 2);
    Keys("100");
    Pick(6, 2);
    Keys("300");
    Pick(6, 4);
    Keys("250");
    EXPECT_EQ(s.D.NpvTab(5, 4), 250);
    EXPECT_EQ(s.D.OpText(0), "Planting");
    EXPECT_EQ(Text(w->txtNPV), "0");   // nothing computed before Enter
    Key(Qt::Key_Return);

    EXPECT_EQ(Text(w->txtNPV), "2835");
    const char* rows[6][8] = {{"20", "Planting", "500", "0", "0", "0", "-500", "-500"},
                              {"21", "", "0", "0", "0", "0", "0", "0"},
                              {"22", "", "100", "0", "0", "0", "-100", "-91"},
                              {"23", "", "0", "383", "0", "383", "383", "331"},
                              {"24", "", "0", "0", "0", "0", "0", "0"},
                              {"25", "", "300", "4000", "250", "4250", "3950", "3095"}};
    for (int k = 1; k <= 6; ++k)
        for (int j = 0; j < 8; ++j) EXPECT_EQ(Npv(k, j), rows[k - 1][j]) << k << " " << j;
    EXPECT_EQ(s.D.NpvTab(2, 7), -90.70);
    EXPECT_EQ(s.D.NpvTab(3, 7), 331.20);
    EXPECT_EQ(s.D.NpvTab(5, 7), 3094.93);
    // Enter on the last row stays there, in the same column.
    EXPECT_EQ(w->NPV_Grid->Row(), 6);
    EXPECT_EQ(w->NPV_Grid->Col(), 4);

    // The picture of the window after a computation, into the build folder.
    w->NPV_Grid->Refresh();
    QApplication::processEvents();
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath("npv.png");
    EXPECT_TRUE(w->grab().save(shot, "PNG"));

    // The copy: three heading lines, then every grid row with a TAB after
    // each cell; the date of the copy is today's, whatever was left before.
    s.D.DateText = "stale";
    QTest::mouseClick(w->cmdCopyToClipboard, Qt::LeftButton);
    std::vector<std::string> lines;
    const std::string text = s.Clipboard->Text();
    EXPECT_EQ(text, w->NpvTableText);
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t e = text.find("\r\n", p);
        ASSERT_NE(e, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(p, e - p));
        p = e + 2;
    }
    ASSERT_EQ(lines.size(), 3u + 7u);
    EXPECT_EQ(lines[0],
              "Forest Name :\t\tGlenmore\t\tCompartment :\t\t\t12\t\tSub-Compartment : \t\t\tB\t\tDate: \t 14/03/2026");
    EXPECT_EQ(lines[1], "Interest Rate (%)\t\t5.00");
    EXPECT_EQ(lines[2], "Net Present Value (€/ha)\t\t2835");
    EXPECT_EQ(lines[3],
              "Year\tOperation\tCost (€/ha)\tTimber Revenue (€/ha)\tOther Revenues (€/ha)\tTotal Revenues "
              "(€/ha)\tCash Flow (€/ha)\tDiscounted Cash Flow (€/ha)\t");
    EXPECT_EQ(lines[4], "20\tPlanting\t500\t0\t0\t0\t-500\t-500\t");
    EXPECT_EQ(lines[9], "25\t\t300\t4000\t250\t4250\t3950\t3095\t");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "Net Present Value data succesfully Copied to the Clipboard.");
    EXPECT_EQ(Boxes()[0].style, 49);
    EXPECT_EQ(Boxes()[0].title, "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT");
    EXPECT_EQ(s.D.DateText, "14/03/2026");
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(NpvWindowTest, ACopyThatFailsTellsTheUserAndLogs) {
    Table({"20", "25"}, {}, 5);
    Open();
    auto clipboard = std::move(s.Clipboard);
    QTest::mouseClick(w->cmdCopyToClipboard, Qt::LeftButton);
    s.Clipboard = std::move(clipboard);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "ERROR - difficulty in transferring Net Present Value data.");
    EXPECT_EQ(Boxes()[0].style, 49);
    ASSERT_EQ(NpvLog(), 1);
    EXPECT_EQ(ts.log->entries.back().location, " in frmNPV.CmdCopyToClipboard_Click()");
    EXPECT_EQ(ts.log->entries.back().number, 91);
}

// Typing in a cell: the keys, the text the cell ends with and the value kept
// in the table (when the column keeps one).
struct CellCase {
    const char* name;
    int col;
    const char* start;   // the cell's text before typing (typed, or "0")
    std::vector<int> keys;   // characters; 8 is Backspace
    const char* text;
    double value;
};

class NpvCellEditing : public NpvWindowTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(NpvCellEditing, KeysChangeTheCurrentCell) {
    const CellCase& c = GetParam();
    Table({"20", "22"}, {{1, 500}}, 0);
    Open();
    Pick(2, c.col);
    Keys(QString::fromUtf8(c.start == std::string("0") ? "" : c.start));
    for (int k : c.keys) {
        if (k == 8) {
            Key(Qt::Key_Backspace);
        } else if (k < 32) {
            // Control characters no key of the grid delivers as text.
            w->NPV_Grid_KeyPress(k);
        } else {
            const char32_t ch = static_cast<char32_t>(k);
            Keys(QString::fromUcs4(&ch, 1));
        }
    }
    EXPECT_EQ(Npv(2, c.col), c.text);
    if (c.col == 2 || c.col == 4) {
        EXPECT_EQ(s.D.NpvTab(1, c.col), c.value);
    }
    if (c.col == 1) {
        EXPECT_EQ(s.D.OpText(1), c.text);
    }
    EXPECT_EQ(NpvLog(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, NpvCellEditing,
    ::testing::Values(
        CellCase{"FirstDigitReplacesTheZero", 2, "0", {'1', '5', '0'}, "150", 150},
        CellCase{"BackspacesDownToZero", 2, "150", {8, 8, 8}, "0", 0},
        CellCase{"BackspaceOnZeroStaysZero", 4, "0", {8}, "0", 0},
        CellCase{"PointRefused", 2, "12", {'.', '5'}, "125", 125},
        CellCase{"LetterRefused", 4, "12", {'a', 'Z', '-'}, "12", 12},
        CellCase{"OtherRevenues", 4, "0", {'2', '5', '0'}, "250", 250},
        CellCase{"YearTakesNoKeys", 0, "0", {'7', 8}, "21", 0},
        CellCase{"TimberRevenueTakesNoKeys", 3, "0", {'7', 8}, "500", 0},
        CellCase{"TotalTakesNoKeys", 5, "0", {'7'}, "0", 0},
        CellCase{"CashFlowTakesNoKeys", 6, "0", {'7'}, "0", 0},
        CellCase{"DiscountedTakesNoKeys", 7, "0", {'7'}, "0", 0},
        CellCase{"OperationTakesAnyCharacter", 1, "Thin 1", {0xE9, '&', ' ', '%'}, "Thin 1\u00e9& %", 0},
        CellCase{"OperationBackspace", 1, "Brash\u00e9", {8, 8}, "Bras", 0},
        CellCase{"OperationTakesNoTabOrLineBreak", 1, "Cut", {'\t', '\n', 'X'}, "CutX", 0}),
    [](const ::testing::TestParamInfo<CellCase>& i) { return std::string(i.param.name); });

TEST_F(NpvWindowTest, EnterRecomputesAndMovesOneRowDown) {
    Table({"20", "22"}, {{2, 1000}}, 10);
    Open();
    Pick(1, 2);
    Keys("100");
    Key(Qt::Key_Return);
    // 1000 / 1.21 = 826.45; -100 + 826.45 = 726.45.
    EXPECT_EQ(Text(w->txtNPV), "726");
    EXPECT_EQ(w->NPV_Grid->Row(), 2);
    EXPECT_EQ(w->NPV_Grid->Col(), 2);
    Keys("50");
    EXPECT_EQ(Npv(2, 2), "50");
    // A key in the grid with the Operation column current is kept there.
    Pick(3, 1);
    Key(Qt::Key_Enter);
    EXPECT_EQ(w->NPV_Grid->Row(), 3);
    EXPECT_EQ(Text(w->txtNPV), "681");   // -100 - 45.45 + 826.45 = 681.00
}

TEST_F(NpvWindowTest, ReopeningShowsTheTableAsItWasLeft) {
    Table({"20", "22"}, {}, 0);
    Open();
    Pick(2, 1);
    Keys("Cleaning");
    Key(Qt::Key_Backspace);
    Pick(2, 2);
    Keys("75");
    // "&NPV" on the open window brings it to the front without a rebuild.
    frmNPV* first = w;
    w->NPV_Grid->SetTextMatrix(3, 5, "as shown");
    QTest::mouseClick(f->cmdNPV, Qt::LeftButton);
    EXPECT_EQ(Reg().IfLoaded<frmNPV>(), first);
    EXPECT_EQ(Npv(3, 5), "as shown");

    Close();
    EXPECT_FALSE(Reg().IsLoaded<frmNPV>());
    EXPECT_TRUE(f->cmdNPV->isEnabled());
    Open();
    EXPECT_NE(Npv(3, 5), "as shown");
    EXPECT_EQ(Npv(2, 1), "Cleanin");
    EXPECT_EQ(Npv(2, 2), "75");
}

// The rate box: digits, Backspace and one point.
struct RateCase {
    const char* name;
    double stored;
    const char* typed;   // typed after the box was emptied; nullptr: not typed
    const char* shown;
};

class NpvRateBox : public NpvWindowTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(NpvRateBox, ShowsAndTakes) {
    const RateCase& c = GetParam();
    Table({"20", "22"}, {}, c.stored);
    Open();
    if (c.typed) Type(w->txtInterestRate, QString::fromUtf8(c.typed));
    EXPECT_EQ(Text(w->txtInterestRate), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Rates, NpvRateBox,
                         ::testing::Values(RateCase{"FiveShownWithTwoDecimals", 5, nullptr, "5.00"},
                                           RateCase{"ThreeDecimalsKept", 3.125, nullptr, "3.125"},
                                           RateCase{"TypedWithAPoint", 0, "3.5", "3.5"},
                                           RateCase{"SecondPointRefused", 0, "3.5.1", "3.51"},
                                           RateCase{"LettersAndMinusRefused", 0, "-4a%", "4"}),
                         [](const ::testing::TestParamInfo<RateCase>& i) { return std::string(i.param.name); });

TEST_F(NpvWindowTest, TheRateIsStoredWhenItsBoxLosesTheFocusAndAtUnload) {
    Table({"20", "22"}, {{2, 1000}}, 5);
    Open();
    Type(w->txtInterestRate, "10");
    LoseRateFocus();
    EXPECT_EQ(s.D.InterestRate, 10);
    // Compute takes a freshly typed rate, as leaving its box does.
    Type(w->txtInterestRate, "0");
    QTest::mouseClick(w->cmdNPV, Qt::LeftButton);
    EXPECT_EQ(s.D.InterestRate, 0);
    EXPECT_EQ(Text(w->txtNPV), "1000");
    Type(w->txtInterestRate, "2.5");
    Close();
    EXPECT_EQ(s.D.InterestRate, 2.5);
    EXPECT_TRUE(Boxes().empty());
}

// An empty box, or one holding no number (a lone "."), is refused on losing
// the focus with one message, and counts 0 when the window closes.
TEST_F(NpvWindowTest, ARateBoxWithoutANumber) {
    for (const char* text : {"", "."}) {
        Boxes().clear();
        Table({"20", "22"}, {}, 5);
        Open();
        Type(w->txtInterestRate, text);
        LoseRateFocus();
        ASSERT_EQ(Boxes().size(), 1u) << text;
        EXPECT_EQ(Boxes()[0].prompt, "Please type in a value for the Interest Rate");
        EXPECT_EQ(Boxes()[0].style, 64);
        EXPECT_EQ(Boxes()[0].title, "Net Present Value");
        EXPECT_EQ(s.D.InterestRate, 5);
        // Back in its window the box keeps the focus it was given.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        EXPECT_EQ(w->focusWidget(), w->txtInterestRate);
        Close();
        EXPECT_EQ(s.D.InterestRate, 0) << text;
        EXPECT_EQ(Boxes().size(), 1u) << "no message at closing";
        Unload();
    }
}

// The message opened by the check takes the focus from the box: that loss
// never runs the check again while the message is open.
class FocusStealingMessages : public RecordingMessages {
public:
    int Show(const std::string& prompt, int style, const std::string& title) override {
        const int answer = RecordingMessages::Show(prompt, style, title);
        if (onShow) onShow();
        return answer;
    }
    std::function<void()> onShow;
};

TEST_F(NpvWindowTest, OneMessagePerLossOfFocus) {
    auto m = std::make_unique<FocusStealingMessages>();
    FocusStealingMessages* msgs = m.get();
    s.Messages = std::move(m);
    Table({"20", "22"}, {}, 5);
    Open();
    msgs->onShow = [&] { LoseRateFocus(); };
    Type(w->txtInterestRate, ".");
    LoseRateFocus();
    EXPECT_EQ(msgs->boxes.size(), 1u);
    LoseRateFocus();
    EXPECT_EQ(msgs->boxes.size(), 2u);
}

// Clear All closes the window (storing its rate) and turns "&NPV" off.
TEST_F(NpvWindowTest, ClearAllUnloadsTheWindow) {
    Table({"20", "22"}, {}, 5);
    Open();
    Type(w->txtInterestRate, "4");
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Reg().IsLoaded<frmNPV>());
    EXPECT_EQ(s.D.InterestRate, 4);
    EXPECT_FALSE(f->cmdNPV->isEnabled());
    f->cmdNPV_Click();
    EXPECT_FALSE(Reg().IsLoaded<frmNPV>());
}

TEST_F(NpvWindowTest, TheNetPresentValueBoxTakesNoKeys) {
    Table({"20", "22"}, {}, 5);
    Open();
    QTest::keyClicks(w->txtNPV, "12a.");
    QTest::keyClick(w->txtNPV, Qt::Key_Backspace);
    QTest::keyClick(w->txtNPV, Qt::Key_Delete);
    EXPECT_EQ(Text(w->txtNPV), "0");
}

// At shut-down a rate box without a number gives the rate 0 and the
// previous-run file is written all the same.
TEST_F(NpvWindowTest, ShutDownWithALonePointWritesThePreviousRunFile) {
    Table({"20", "22"}, {}, 5);
    Open();
    Type(w->txtInterestRate, ".");
    w->txtInterestRate->setFocus();
    Unload();
    const std::string file = ts.dir.Read("TSPRM1.dat");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.substr(file.rfind("\r\n", file.size() - 3) + 2), "0\r\n");
    EXPECT_TRUE(Boxes().empty());
}

// A cash-flow table that no longer matches the stand table (rows deleted
// after the final harvest, timber revenues shorter or longer than the
// table, no first age): the window opens on what can be built and the
// program goes on.
struct MismatchCase {
    const char* name;
    std::vector<std::string> agesAfter;   // the stand table when the window opens
    long revenueUpper;                    // -1: never sized
    int rows;                             // grid rows shown
    const char* firstYear;                // "" when none
    bool logged;
};

class NpvMismatchedLoad : public NpvWindowTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(NpvMismatchedLoad, NeverEndsTheProgram) {
    const MismatchCase& c = GetParam();
    Table({"20", "40"}, {{20, 4000}}, 5);
    ASSERT_EQ(s.Npv.NpvSpan, 20);
    FlexGridView& g = *f->flxMain;
    g.SetRows(1);
    for (const std::string& a : c.agesAfter) g.AddItem(a);
    if (c.revenueUpper < 0)
        s.D.TimberRev.Erase();
    else
        s.D.TimberRev.ReDimPreserve(c.revenueUpper);
    frmNPV& n = Open();
    EXPECT_TRUE(n.isVisible());
    EXPECT_EQ(n.NPV_Grid->Rows(), c.rows);
    EXPECT_EQ(n.NPV_Grid->TextMatrix(0, 0), "Year");
    if (c.rows > 1) {
        EXPECT_EQ(n.NPV_Grid->TextMatrix(1, 0), c.firstYear);
    }
    // The years of the table as it stands; the span of the offer when the
    // table gives none.
    EXPECT_EQ(s.D.NpvTab.UBound(1), c.rows > 1 ? c.rows - 2 : 20);
    EXPECT_EQ(Text(n.txtNPV), "0");
    EXPECT_EQ(Text(n.txtInterestRate), "5.00");
    EXPECT_EQ(n.cmdNPV->text().toStdString(), "Compute\r\nNet Present Value (€/ha)");
    EXPECT_EQ(NpvLog() > 0, c.logged) << Log();
    bool loadLogged = false;
    for (const LogEntry& e : ts.log->entries) loadLogged = loadLogged || e.location == " in frmNPV.Form_Load()";
    EXPECT_EQ(loadLogged, c.logged);
    // Compute and the copy go on too.
    QTest::mouseClick(n.cmdNPV, Qt::LeftButton);
    QTest::mouseClick(n.cmdCopyToClipboard, Qt::LeftButton);
    EXPECT_EQ(Boxes().back().prompt, "Net Present Value data succesfully Copied to the Clipboard.");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, NpvMismatchedLoad,
    ::testing::Values(MismatchCase{"FirstRowsDeleted", {"30", "40"}, 10, 12, "30", false},
                      MismatchCase{"RevenuesShorter", {"20", "30"}, 10, 12, "20", false},
                      MismatchCase{"RevenuesLonger", {"20", "40"}, 30, 22, "20", false},
                      MismatchCase{"RevenuesNeverSized", {"20", "40"}, -1, 22, "20", false},
                      MismatchCase{"EmptyFirstAge", {"", "40"}, 20, 1, "", true},
                      MismatchCase{"EveryRowDeleted", {}, 20, 1, "", true}),
    [](const ::testing::TestParamInfo<MismatchCase>& i) { return std::string(i.param.name); });

}  // namespace

// ---- Pasted rates, Compute after a refused rate, the cells' digit limit ----

namespace {

class NpvRateTest : public NpvWindowTest {
protected:
    // A cash flow of 1000 at year offset 5 at 5 %: 1000 / 1.05^5 = 783.53,
    // shown as 784 once computed.
    void OpenFiveYears() {
        Table({"20", "25"}, {{5, 1000}}, 5);
        Open();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The user clicks into the rate box and empties it.
    void EmptyTheRate() {
        QTest::mouseClick(w->txtInterestRate, Qt::LeftButton);
        ASSERT_EQ(w->focusWidget(), w->txtInterestRate);
        w->txtInterestRate->selectAll();
        QTest::keyClick(w->txtInterestRate, Qt::Key_Backspace);
        ASSERT_EQ(Text(w->txtInterestRate), "");
    }
    // Nothing was computed: the net present value and the discounted value
    // of year 25 as the window opened.
    void ExpectNothingComputed() {
        EXPECT_EQ(Text(w->txtNPV), "0");
        EXPECT_EQ(Npv(6, 7), "0");
        EXPECT_EQ(s.D.NpvTab(5, 7), 0);
        EXPECT_EQ(s.D.InterestRate, 5);
    }
};

}  // namespace

// Text pasted into the rate box through the clipboard is read by its key
// filter's rule (digits and one "."): a sign, an exponent or a comma is
// refused as an empty box is, with the focus back in the box and nothing
// stored, and Compute does nothing with it.
TEST_F(NpvRateTest, PastedRatesAreReadByTheKeyFiltersRule) {
    struct Case {
        const char* pasted;
        bool taken;
    };
    const Case cases[] = {{"-3", false}, {"-100", false}, {"1e2", false}, {"5,5", false},
                          {"+5", false}, {" 4", false},   {"3.5", true}};
    for (const Case& c : cases) {
        Boxes().clear();
        OpenFiveYears();
        QTest::mouseClick(w->txtInterestRate, Qt::LeftButton);
        w->txtInterestRate->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(w->txtInterestRate, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Text(w->txtInterestRate), c.pasted);
        QTest::mouseClick(w->cmdNPV, Qt::LeftButton);
        if (c.taken) {
            EXPECT_TRUE(Boxes().empty()) << c.pasted;
            EXPECT_EQ(s.D.InterestRate, 3.5);
            // 1000 / 1.035^5 = 841.97
            EXPECT_EQ(Text(w->txtNPV), "842");
        } else {
            ASSERT_EQ(Boxes().size(), 1u) << c.pasted;
            EXPECT_EQ(Boxes()[0].prompt, "Please type in a value for the Interest Rate");
            EXPECT_EQ(w->focusWidget(), w->txtInterestRate) << c.pasted;
            ExpectNothingComputed();
            EXPECT_EQ(NpvLog(), 0) << c.pasted;
        }
        Close();
        EXPECT_EQ(s.D.InterestRate, c.taken ? 3.5 : 0) << c.pasted;
        Unload();
    }
}

// The rate box emptied and Compute clicked: the click takes the focus from
// the box, whose check refuses the empty rate; Compute then does nothing. A
// rate typed afterwards is used.
TEST_F(NpvRateTest, ComputeAfterARefusedRateDoesNothing) {
    OpenFiveYears();
    EmptyTheRate();
    QTest::mouseClick(w->cmdNPV, Qt::LeftButton);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "Please type in a value for the Interest Rate");
    ExpectNothingComputed();
    // Enter in the grid computes as the button does: nothing either.
    w->NPV_Grid_KeyPress(13);
    ExpectNothingComputed();
    QTest::keyClicks(w->txtInterestRate, "5");
    QTest::mouseClick(w->cmdNPV, Qt::LeftButton);
    EXPECT_EQ(Text(w->txtNPV), "784");
    EXPECT_EQ(Boxes().size(), 1u);
}

// The same with a real message box on a display: the box is modal, and the
// user presses its OK button.
class OnScreenNpvRate : public NpvRateTest {};

TEST_F(OnScreenNpvRate, ComputeAfterARefusedRateDoesNothing) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    s.Messages = std::make_unique<QtMessageService>();
    OpenFiveYears();
    EmptyTheRate();
    QString seen;
    int boxes = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++boxes;
        seen = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(w->cmdNPV, Qt::LeftButton);
    poll.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(seen, "Please type in a value for the Interest Rate");
    ExpectNothingComputed();
    EXPECT_EQ(w->focusWidget(), w->txtInterestRate);
}

// A cost or other-revenue cell takes the digits a 64-bit value holds, 15
// significant ones; further digits are refused like any other refused key,
// with no message and no log line.
TEST_F(NpvWindowTest, ACashFlowCellStopsAtFifteenDigits) {
    Table({"20", "22"}, {}, 5);
    Open();
    const std::size_t logged = ts.log->entries.size();
    for (int col : {2, 4}) {
        Pick(2, col);
        Keys("12345678901234567890");
        EXPECT_EQ(Npv(2, col), "123456789012345") << col;
        EXPECT_EQ(s.D.NpvTab(1, col), 123456789012345.0) << col;
        Key(Qt::Key_Backspace);
        Keys("98");
        EXPECT_EQ(Npv(2, col), "123456789012349") << col;
    }
    EXPECT_EQ(ts.log->entries.size(), logged);
    EXPECT_TRUE(Boxes().empty());
}

// A clipboard that another program holds takes nothing: the copy tells the
// user it failed, as any failed copy does, and logs why.
TEST_F(NpvWindowTest, ACopyTheClipboardDoesNotTakeIsToldAsAFailure) {
    Table({"20", "25"}, {}, 5);
    Open();
    s.Clipboard = std::make_unique<HeldClipboard>();
    QTest::mouseClick(w->cmdCopyToClipboard, Qt::LeftButton);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "ERROR - difficulty in transferring Net Present Value data.");
    EXPECT_EQ(Boxes()[0].style, 49);
    ASSERT_EQ(NpvLog(), 1);
    EXPECT_EQ(ts.log->entries.back().location, " in frmNPV.CmdCopyToClipboard_Click()");
    EXPECT_EQ(ts.log->entries.back().number, 521);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

// The cash-flow copy's heading takes the Forest ID as the stand-table copy
// does: a TAB or a line end pasted into a box is a blank there.
TEST_F(NpvWindowTest, PastedForestIdTextsKeepTheCopysHeadingOneLine) {
    Table({"20", "22"}, {}, 5);
    for (QLineEdit* box : {f->txtFName, f->txtFComp, f->txtFSubC}) {
        box->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("A\tB\r\n"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Text(box), "A\tB\r\n");
    }
    Open();
    QTest::mouseClick(w->cmdCopyToClipboard, Qt::LeftButton);
    const std::string text = s.Clipboard->Text();
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
              "Forest Name :\t\tA B  \t\tCompartment :\t\t\tA B  \t\tSub-Compartment : \t\t\tA B  \t\tDate: \t "
              "14/03/2026\r\n");
    // Three heading lines, the header row and the years 20, 21 and 22.
    EXPECT_EQ(Count(text, "\r\n"), 3 + 4);
}

// A rate dragged from another program and dropped on the rate box, which
// never had the focus: Compute reads it by the key filter's rule as it reads
// a pasted one, so "-3" gets the rate message and nothing is computed.
TEST_F(NpvRateTest, ADroppedRateIsReadByTheKeyFiltersRule) {
    OpenFiveYears();
    Pick(2, 2);
    w->txtInterestRate->clear();
    ASSERT_TRUE(DropText(w->txtInterestRate, QStringLiteral("-3")));
    ASSERT_EQ(Text(w->txtInterestRate), "-3");
    ASSERT_NE(w->focusWidget(), w->txtInterestRate);
    QTest::mouseClick(w->cmdNPV, Qt::LeftButton);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "Please type in a value for the Interest Rate");
    EXPECT_EQ(w->focusWidget(), w->txtInterestRate);
    ExpectNothingComputed();
}
