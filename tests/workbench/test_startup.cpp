// Start-up and shut-down of the main window: the previous-run file, the
// window rectangle in the settings store, and what a first run finds.
#include <QGuiApplication>
#include <QScreen>

#include "MainFixture.h"

namespace {
// Each test fixes what start-up will find, through the settings store or TSPRM1.dat, before it
// calls Load(), then checks the window, the shared state in s.D and the log. Tests of what is kept
// also call Unload(), which writes the file and, unless the window is minimised, its rectangle; a
// second Load() then reads them back. App and Section must match the keys the window itself uses,
// or the values planted here would not reach it.
constexpr const char* App = "KELVRIN";
constexpr const char* Section = "Settings";
}  // namespace

// With nothing stored, the window must still come up complete: designed size, model 0, empty
// boxes, header-only tables. The missing file is reported through the log alone, so no message box
// may appear.
TEST_F(MainWindowTest, FirstRunWithoutPreviousFileOrSettings) {
    Load();
    EXPECT_NEAR(f->LeftTwips(), 0, 1);
    EXPECT_NEAR(f->TopTwips(), 0, 1);
    // At 15 twips to a pixel the designed size is 1024 by 768 pixels; the tolerance of 15 allows
    // one pixel of rounding.
    EXPECT_NEAR(f->WidthTwips(), 15360, 15);
    EXPECT_NEAR(f->HeightTwips(), 11520, 15);
    EXPECT_TRUE(f->MnuModel[0]->isChecked());
    EXPECT_EQ(f->GetCheckedMenuIndex("mnuModel"), 0);
    EXPECT_EQ(s.D.Model.ModelIndex, 0);
    for (QLineEdit* box : {f->txtFromA, f->txtFromB, f->txtFromD, f->txtFromN, f->txtFromH, f->txtToA})
        EXPECT_EQ(Text(box), "") << box->objectName().toStdString();
    EXPECT_EQ(Text(f->txtByA), "0");
    EXPECT_TRUE(f->cmdClear->isEnabled());   // the step 0 counts as written
    // The failed open is logged, and so is each of the eight reads it fails.
    std::vector<std::string> load;
    // Other steps log to the same list, so the entries are picked by location before the exact
    // sequence is compared.
    for (const LogEntry& e : ts.log->entries)
        if (e.location == " in frmMain.Load()") load.push_back(e.text);
    const std::string stamp = " in frmMain.Load() 14/03/2026 09:26:53";
    const std::string bad = "Error # :52  Bad file name or number in line ";
    EXPECT_EQ(load, (std::vector<std::string>{"Error # :53  File not found in line 3" + stamp, bad + "4" + stamp,
                                              bad + "5" + stamp, bad + "5" + stamp, bad + "5" + stamp,
                                              bad + "5" + stamp, bad + "5" + stamp, bad + "5" + stamp,
                                              bad + "6" + stamp}));
    EXPECT_TRUE(Boxes().empty());

    EXPECT_EQ(f->windowTitle().toStdString(),
              "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT   ---- MODEL IN USE :  SS - (Thinned)");
    for (QPushButton* b : {f->cmdAssort, f->cmdThin, f->cmdFinalCut, f->cmdNPV})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    EXPECT_FALSE(f->txtNetArea->isEnabled());
    EXPECT_FALSE(f->flxSummary->isVisible());
    EXPECT_EQ(f->cmdSwithcFlex->text().toStdString(), "GoTo Summary");
    EXPECT_FALSE(f->windowIcon().isNull());
    // An empty stand table with its header row.
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "Age");
    EXPECT_EQ(Cell(0, 13), " € / ha");
    EXPECT_EQ(Cell(0, 25), " MAI");
    EXPECT_EQ(f->flxMain->Col(), 25);
    EXPECT_EQ(s.D.StandTable.UBound(), 0);
    EXPECT_TRUE(s.D.GetFirstThin());
    EXPECT_TRUE(s.D.GrowFlags[0] && s.D.GrowFlags[1]);
    EXPECT_FALSE(s.D.InThinLoop);
    EXPECT_EQ(s.D.ThresholdBA.UBound(2), 30);
    // The stand-table widths follow from eight values.
    int sum = 0;
    for (int c = 0; c < 26; ++c) sum += f->flxMain->ColWidth(c);
    EXPECT_EQ(sum, 14795);
    EXPECT_EQ(f->flxMain->ColWidth(13), 750);
    EXPECT_EQ(f->flxMain->ColWidth(23), 115);
    // The control is 95 twips wider than its 26 columns together: 14795 + 95 = 14890.
    EXPECT_NEAR(f->flxMain->WidthTwips(), 14890, 15);
    EXPECT_EQ(f->flxSummary->ColWidth(14), 750);
}

// Carries one run's state through Unload() and into a second Load(), checking the stored text in
// between, so a failure shows whether writing or reading went wrong.
TEST_F(MainWindowTest, PreviousRunAndWindowRectangleRoundTrip) {
    Load();
    UseModel(3);
    Stand("20", "1500", "15", "30", "40", "5");
    s.D.InterestRate = 4.5;
    // The sizes are whole pixels at 15 twips each (2250 is 150 pixels, 1800 is 120, 9000 is 600),
    // so the stored strings can be compared exactly.
    f->move(TwipsToPixels(2250, f), TwipsToPixels(1800, f));
    f->resize(TwipsToPixels(9000, f), TwipsToPixels(9000, f));
    // Gives the clipboard something to lose; without it the check after Unload() that it is empty
    // would prove nothing.
    s.Clipboard->SetText("something");
    Unload();

    // One value to a line: model, age, basal area, stems, height, Grow-to age, step, interest
    // rate. Stand() takes its arguments in another order, so the 30 given fourth is the third
    // value here.
    EXPECT_EQ(ts.dir.Read("TSPRM1.dat"), "3\r\n20\r\n30\r\n1500\r\n15\r\n40\r\n5\r\n4.5\r\n");
    EXPECT_EQ(s.Settings->Get(App, Section, "MainLeft", ""), "2250");
    EXPECT_EQ(s.Settings->Get(App, Section, "MainTop", ""), "1800");
    EXPECT_EQ(s.Settings->Get(App, Section, "MainWidth", ""), "9000");
    EXPECT_EQ(s.Settings->Get(App, Section, "MainHeight", ""), "9000");
    EXPECT_EQ(s.Clipboard->Text(), "");
    // Nothing but the finished file is left in the folder.
    for (const auto& e : std::filesystem::directory_iterator(ts.dir.path()))
        EXPECT_EQ(e.path().filename().string().find("TSPRM1.dat."), std::string::npos) << e.path();

    // Wipes the state left by the first run, so that the model and the rate found after the second
    // Load() can come from the file alone.
    s.D = Declarations{};
    s.D.InterestRate = 0;
    Load();
    EXPECT_EQ(s.D.Model.ModelIndex, 3);
    EXPECT_TRUE(f->MnuModel[3]->isChecked());
    EXPECT_FALSE(f->MnuModel[0]->isChecked());
    EXPECT_EQ(Text(f->txtFromA), "20");
    EXPECT_EQ(Text(f->txtFromB), "30.00");
    // The diameter has no place among the eight values of the file, so its box stays empty after a
    // reload.
    EXPECT_EQ(Text(f->txtFromD), "");
    EXPECT_EQ(Text(f->txtFromN), "1500");
    EXPECT_EQ(Text(f->txtFromH), "15.0");
    EXPECT_EQ(Text(f->txtToA), "40");
    EXPECT_EQ(Text(f->txtByA), "5");
    // Loading fills the Grow-to box but leaves ToAge empty.
    EXPECT_EQ(s.D.ToAge, "");
    EXPECT_DOUBLE_EQ(s.D.InterestRate, 4.5);
    EXPECT_NEAR(f->LeftTwips(), 2250, 1);
    EXPECT_NEAR(f->TopTwips(), 1800, 1);
    EXPECT_NEAR(f->WidthTwips(), 9000, 1);
    EXPECT_NEAR(f->HeightTwips(), 9000, 1);
    EXPECT_EQ(Count(Log(), " in frmMain.Load()"), 9);   // only the first run's open and eight reads
}

// Zero stands for an empty Grow-to in the file, and on reading a zero leaves that box empty. The
// step differs: a zero step is shown as "0".
TEST_F(MainWindowTest, EmptyGrowToIsWrittenAsZeroAndComesBackEmpty) {
    Load();
    Stand("20", "1500", "15", "30", "", "5");
    Unload();
    EXPECT_EQ(ts.dir.Read("TSPRM1.dat"), "0\r\n20\r\n30\r\n1500\r\n15\r\n0\r\n5\r\n0\r\n");
    Load();
    EXPECT_EQ(Text(f->txtToA), "");
    EXPECT_EQ(Text(f->txtFromA), "20");
}

TEST_F(MainWindowTest, MinimisedWindowLeavesTheSettingsUnchanged) {
    s.Settings->Save(App, Section, "MainLeft", "300");
    s.Settings->Save(App, Section, "MainTop", "450");
    s.Settings->Save(App, Section, "MainWidth", "10500");
    s.Settings->Save(App, Section, "MainHeight", "9000");
    Load();
    EXPECT_NEAR(f->LeftTwips(), 300, 1);
    // Moves the window away from the stored 300 and 450, so a save at close would change the
    // settings and be noticed.
    f->move(TwipsToPixels(3000, f), TwipsToPixels(3000, f));
    f->showMinimized();
    Unload();
    EXPECT_EQ(s.Settings->Get(App, Section, "MainLeft", ""), "300");
    EXPECT_EQ(s.Settings->Get(App, Section, "MainTop", ""), "450");
    EXPECT_EQ(s.Settings->Get(App, Section, "MainWidth", ""), "10500");
    EXPECT_EQ(s.Settings->Get(App, Section, "MainHeight", ""), "9000");
    // Minimising holds back the rectangle but not the previous-run file.
    EXPECT_TRUE(ts.dir.Exists("TSPRM1.dat"));
}

TEST_F(MainWindowTest, RectangleOffEveryScreenComesBackOntoThePrimary) {
    s.Settings->Save(App, Section, "MainLeft", "-900000");
    s.Settings->Save(App, Section, "MainTop", "-900000");
    Load();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(f->geometry()));
    // The window goes to the corner of the available area, which need not be 0,0 when a panel
    // takes up a screen edge.
    EXPECT_EQ(f->pos(), screen.topLeft());
}

// Closed while maximised on a larger screen: the next start fits the window
// into this screen's available area.
TEST_F(MainWindowTest, StoredRectangleFitsTheAvailableArea) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    s.Settings->Save(App, Section, "MainLeft", "0");
    s.Settings->Save(App, Section, "MainTop", "0");
    // Twice the screen's width, and below 181 pixels more than its height, so both dimensions have
    // to shrink.
    s.Settings->Save(App, Section, "MainWidth", std::to_string(PixelsToTwips(screen.width() * 2, nullptr)));
    s.Settings->Save(App, Section, "MainHeight", std::to_string(PixelsToTwips(screen.height() + 181, nullptr)));
    Load();
    EXPECT_TRUE(screen.contains(f->frameGeometry())) << f->frameGeometry().width() << "x" << f->frameGeometry().height();
    EXPECT_EQ(f->frameGeometry().topLeft(), screen.topLeft());
    // The frame may get its real size when the window is first shown, so the fit is checked again
    // afterwards.
    f->show();
    EXPECT_TRUE(screen.contains(f->frameGeometry()));
    // What it keeps at the next close is the fitted rectangle.
    Unload();
    const double kept = std::stod(s.Settings->Get(App, Section, "MainWidth", ""));
    EXPECT_LE(kept, PixelsToTwips(screen.width(), nullptr));
    // The lower bound keeps the fit close: a width 40 pixels or more below the screen's would
    // fail.
    EXPECT_GT(kept, PixelsToTwips(screen.width() - 40, nullptr));
}

// A bad setting costs its own value and a log entry; loading goes on with the designed width.
TEST_F(MainWindowTest, SettingThatIsNotANumberKeepsTheDesignedValue) {
    s.Settings->Save(App, Section, "MainWidth", "wide");
    Load();
    EXPECT_NEAR(f->WidthTwips(), 15360, 15);
    EXPECT_NE(Log().find("Error # :13  Type mismatch in line 1 in frmMain.Load()"), std::string::npos);
}

namespace {
struct FileCase {
    // Becomes part of the test's name, so it must be unique and hold letters and digits only.
    const char* name;
    const char* content;
    int16_t model;        // the model loaded
    // Differs from model when the index is in the catalogue but has no menu item: 12 is loaded,
    // yet nothing is ticked.
    int checked;          // the menu item ticked, -1 none
    const char* age;      // txtFromA afterwards
    // Empty means the file gave no step; the test then expects "0" in the box.
    const char* by;       // txtByA afterwards
    double rate;          // InterestRate afterwards
    const char* logged;   // a text the log holds
    // Counts one entry for each failed read. "Short" supplies two of the eight values, which
    // leaves 8 - 2 = 6.
    int logLines;         // lines logged by the load step
};

// Google Test finds this through the argument's namespace, so it must stay beside FileCase.
// Failure messages then show the case's name instead of the struct's bytes.
void PrintTo(const FileCase& f, std::ostream* os) { *os << f.name; }

// Each read past the end of a short file is logged; a value that is not a
// number is logged on its own line and the values after it are still read.
const FileCase kFiles[] = {
    {"Complete", "1\r\n25\r\n35.5\r\n1200\r\n14.2\r\n45\r\n5\r\n3\r\n", 1, 1, "25", "5", 3, "", 0},
    {"GarbledIndex", "abc\r\n25\r\n35.5\r\n1200\r\n14.2\r\n45\r\n5\r\n3\r\n", 0, 0, "25", "5", 3,
     "Error # :13  Type mismatch in line 4 in frmMain.Load()", 1},
    {"IndexOutsideTheCatalogue", "25\r\n25\r\n35.5\r\n1200\r\n14.2\r\n45\r\n5\r\n3\r\n", 0, 0, "25", "5", 3,
     "Error # :9  Subscript out of range in line 4 in frmMain.Load()", 1},
    {"IndexNotOnTheMenu", "12\r\n25\r\n35.5\r\n1200\r\n14.2\r\n45\r\n5\r\n3\r\n", 12, -1, "25", "5", 3,
     "Error # :340", 1},
    {"Short", "1\r\n25\r\n", 1, 1, "25", "", 0, "Error # :62  Input past end of file in line 5 in frmMain.Load()", 6},
    {"ShortOfTheRate", "1\r\n25\r\n35.5\r\n1200\r\n14.2\r\n45\r\n5\r\n", 1, 1, "25", "5", 0,
     "Error # :62  Input past end of file in line 6 in frmMain.Load()", 1},
    {"GarbledValue", "1\r\nxx\r\n35.5\r\n1200\r\n14.2\r\n45\r\n5\r\n3\r\n", 1, 1, "", "5", 3,
     "Error # :13  Type mismatch in line 5 in frmMain.Load()", 1},
    {"TwoGarbledValues", "1\r\nxx\r\n35.5\r\n1200\r\n14.2\r\n45\r\n5\r\n?\r\n", 1, 1, "", "5", 0,
     "Error # :13  Type mismatch in line 6 in frmMain.Load()", 2},
    {"NoLineEnds", "1\n25\n35.5\n1200\n14.2\n45\n5\n3", 1, 1, "25", "5", 3, "", 0},
    {"Empty", "", 0, 0, "", "", 0, "Error # :62  Input past end of file in line 4 in frmMain.Load()", 8},
};

// A class of its own adds the parameter to the fixture, so the plain TEST_F tests can go on using
// MainWindowTest without one.
class ParameterFile : public MainWindowTest, public ::testing::WithParamInterface<FileCase> {};
}  // namespace

TEST_P(ParameterFile, LeavesDefaultsForWhatItLacks) {
    const FileCase& c = GetParam();
    // Must come before Load(), which reads the file once at start-up.
    ts.dir.Write("TSPRM1.dat", c.content);
    Load();
    EXPECT_EQ(s.D.Model.ModelIndex, c.model);
    // With checked at -1 no index matches, so all ten items must be unticked.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f->MnuModel[static_cast<std::size_t>(i)]->isChecked(), i == c.checked) << i;
    EXPECT_EQ(Text(f->txtFromA), c.age);
    EXPECT_EQ(Text(f->txtByA), std::string(c.by).empty() ? "0" : c.by);
    EXPECT_DOUBLE_EQ(s.D.InterestRate, c.rate);
    const std::string log = Log();
    // An empty text marks a case that expects no message; searching for it would match any log.
    if (*c.logged) {
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    EXPECT_EQ(Count(log, " in frmMain.Load()"), c.logLines) << log;
    // The file is written back from what the window holds.
    Unload();
    const std::string written = ts.dir.Read("TSPRM1.dat");
    // Unload() writes the ticked item, not the loaded model: after index 12 nothing is ticked and
    // the file starts with 0.
    EXPECT_EQ(written.substr(0, written.find('\r')), std::to_string(c.checked < 0 ? 0 : c.checked));
}

INSTANTIATE_TEST_SUITE_P(All, ParameterFile, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Values of the previous run that write no box (none positive, a negative
// step) leave Clear All disabled.
TEST_F(MainWindowTest, PreviousRunThatWritesNoBoxLeavesClearAllDisabled) {
    // The step has to be negative here: a step of 0 would write "0" into its box and so enable
    // Clear All.
    ts.dir.Write("TSPRM1.dat", "2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-5\r\n4\r\n");
    Load();
    for (QLineEdit* box : {f->txtFromA, f->txtFromB, f->txtFromD, f->txtFromN, f->txtFromH, f->txtToA, f->txtByA})
        EXPECT_EQ(Text(box), "") << box->objectName().toStdString();
    EXPECT_FALSE(f->cmdClear->isEnabled());
    EXPECT_EQ(s.D.Model.ModelIndex, 2);
    EXPECT_DOUBLE_EQ(s.D.InterestRate, 4);
    // Zeros and a negative step are still readable numbers, so leaving the boxes empty must not
    // log anything from the load.
    for (const LogEntry& e : ts.log->entries) EXPECT_NE(e.location, " in frmMain.Load()") << e.text;
}
