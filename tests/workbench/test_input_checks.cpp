// The checks of a Grow request: presence and numeric form, ranges, the step
// rules and the reconciliation of basal area and mean DBH.
#include "MainFixture.h"

namespace {

// One refused request: seven texts for the boxes, then the message expected for them. The inputs
// are texts, not numbers, so that a row can hold an empty box, "x" or a value too large for a
// float.
struct Fault {
    const char* name;
    const char *age, *n, *h, *ba, *dbh, *to, *by;
    const char* text;
    int style;
    const char* title;
    const char* focus;   // objectName of the box that gets the focus
};

// GoogleTest finds this overload through the namespace of Fault and prints the row's name when a
// case fails; without it the parameter would be printed as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

// Both titles are compared character for character with the one the message box received, so their
// spelling has to match the program's.
constexpr const char* Short = "OSTAN TARVEN MODELS FOR FOREST MANAGMENT";
constexpr const char* Long = "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT";

// The rows vary a request that passes, such as 20, 1500, 15, 30 to 40 by 5. AgeEmpty leaves the
// stocking empty too, which shows that the age is checked first. The range rows sit just outside
// the limits, for example 9 and 61 for [10, 60], while BoundsThatPass holds the limits themselves.
const Fault kFaults[] = {
    // Presence and numeric form: style 48, short title; the first fault only.
    {"AgeEmpty", "", "", "15", "30", "", "40", "5", "FAULT - Grow From AGE has not been specified correctly.", 48, Short,
     "txtFromA"},
    {"StockingEmpty", "20", "", "15", "30", "", "40", "5",
     "FAULT - Grow From STOCKING has not been specified correctly.", 48, Short, "txtFromN"},
    {"HeightEmpty", "20", "1500", "", "30", "", "40", "5",
     "FAULT - Grow From TOP HEIGHT has not been specified correctly.", 48, Short, "txtFromH"},
    {"NoBasalAreaNorDbh", "20", "1500", "15", "", "", "40", "5",
     "FAULT - Grow From BASAL AREA or Mean DBH has not been specified correctly.", 48, Short, "txtFromB"},
    {"ToAgeEmpty", "20", "1500", "15", "30", "", "", "5", "FAULT - Grow To AGE has not been specified correctly.", 48,
     Short, "txtToA"},
    {"StepZero", "20", "1500", "15", "30", "", "30", "0",
     "FAULT - Grow BY Step AGE has not been specified correctly.", 48, Short, "txtByA"},
    {"StepNotNumeric", "20", "1500", "15", "30", "", "30", "x",
     "FAULT - Grow BY Step AGE has not been specified correctly.", 48, Short, "txtByA"},
    {"StepNegative", "20", "1500", "15", "30", "", "30", "-5",
     "FAULT - Grow BY Step AGE has not been specified correctly.", 48, Short, "txtByA"},
    // Ranges: style 49, long title.
    {"AgeBelow", "9", "1500", "15", "30", "", "40", "5", "FAULT - Grow From AGE not in acceptable range [10, 60]", 49,
     Long, "txtFromA"},
    {"AgeAbove", "61", "1500", "15", "30", "", "40", "5", "FAULT - Grow From AGE not in acceptable range [10, 60]", 49,
     Long, "txtFromA"},
    {"StockingBelow", "20", "99", "15", "30", "", "40", "5",
     "FAULT - Grow From STOCKING not in acceptable range [100, 5000]", 49, Long, "txtFromN"},
    {"StockingAbove", "20", "5001", "15", "30", "", "40", "5",
     "FAULT - Grow From STOCKING not in acceptable range [100, 5000]", 49, Long, "txtFromN"},
    {"HeightBelow", "20", "1500", "4.9", "30", "", "40", "5",
     "FAULT - Grow From TOP HEIGHT not in acceptable range [5,49.35]", 49, Long, "txtFromH"},
    {"HeightAboveModel", "20", "1500", "49.4", "30", "", "40", "5",
     "FAULT - Grow From TOP HEIGHT not in acceptable range [5,49.35]", 49, Long, "txtFromH"},
    {"HeightFarBeyondAFloat", "20", "1500", "1e300", "30", "", "40", "5",
     "FAULT - Grow From TOP HEIGHT not in acceptable range [5,49.35]", 49, Long, "txtFromH"},
    {"BasalAreaBelow", "20", "1500", "15", "9.99", "", "40", "5",
     "FAULT - Grow From BASAL AREA not in acceptable range [10, 100]", 49, Long, "txtFromB"},
    {"BasalAreaAbove", "20", "1500", "15", "100.01", "", "40", "5",
     "FAULT - Grow From BASAL AREA not in acceptable range [10, 100]", 49, Long, "txtFromB"},
    {"ToAgeAbove", "20", "1500", "15", "30", "", "61", "5", "FAULT - Grow To AGE not in acceptable range [10,60]", 49,
     Long, "txtToA"},
    {"ToAgeBelowStart", "30", "1500", "15", "30", "", "20", "5",
     "FAULT - Grow To AGE can not be less than Grow From AGE.", 49, Long, "txtToA"},
};

class InputFaults : public MainWindowTest, public ::testing::WithParamInterface<Fault> {};

}  // namespace

TEST_P(InputFaults, ShowsItsMessageAndFocus) {
    const Fault& c = GetParam();
    Load();
    UseModel(0);
    // Qt reports a focus widget only while one of the program's windows is active, so the focus
    // check below needs the window shown and activated first.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // Typed where the key filter lets the text through, pasted otherwise.
    f->txtFromA->setText(c.age);
    f->txtFromN->setText(c.n);
    f->txtFromH->setText(c.h);
    f->txtFromB->setText(c.ba);
    f->txtFromD->setText(c.dbh);
    f->txtToA->setText(c.to);
    // setText sends no key events, so "-5" and "x" reach the check although the box's key filter
    // would drop the sign and the letter.
    f->txtByA->setText(c.by);
    PressGrow();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, c.text);
    EXPECT_EQ(Boxes()[0].style, c.style);
    EXPECT_EQ(Boxes()[0].title, c.title);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus);
    // Row 0 is the heading, so a count of 1 means that the refused request added no projection.
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_FALSE(f->cmdAssort->isEnabled());
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    EXPECT_TRUE(f->cursor().shape() != Qt::WaitCursor);
}

// The row's name becomes part of the test name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(All, InputFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits are inclusive, and a projection may end at the age it starts from (10 to 10, 60 to
// 60).
TEST_F(MainWindowTest, BoundsThatPass) {
    Load();
    UseModel(0);
    struct Case {
        const char *age, *n, *ba, *to;
    } cases[] = {{"10", "100", "10", "10"}, {"60", "5000", "100", "60"}, {"10", "5000", "100", "60"}};
    for (const Case& c : cases) {
        f->txtFromA->setText(c.age);
        f->txtFromN->setText(c.n);
        f->txtFromH->setText("5");
        f->txtFromB->setText(c.ba);
        // Emptied for each case so that the basal area is the only one of the pair given and no
        // mean DBH from an earlier pass takes part.
        f->txtFromD->clear();
        f->txtToA->setText(c.to);
        f->txtByA->setText("5");
        EXPECT_TRUE(f->ChkGrowFromFlds()) << c.age;
        EXPECT_TRUE(f->ChkGrowFromBnds()) << c.age << " " << (Boxes().empty() ? "" : Boxes().back().prompt);
    }
    EXPECT_TRUE(Boxes().empty());
    // The bounds were passed without a message, yet the shared message title has been set.
    EXPECT_EQ(s.D.MsgTitle, "GROW FROM");
}

// The upper limit of the end age depends on the model: 59 would lie within the [10,60] of model 0,
// but model 7 stops at 58. The field check accepts 59 because it looks at form only.
TEST_F(MainWindowTest, GrowToLimitOfModelSeven) {
    Load();
    UseModel(7);
    Stand("20", "1500", "10", "30", "59", "5");
    EXPECT_TRUE(f->ChkGrowFromFlds());
    EXPECT_FALSE(f->ChkGrowFromBnds());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "FAULT - Grow To AGE not in acceptable range [10,58]");
    Type(f->txtToA, "58");
    EXPECT_TRUE(f->ChkGrowFromBnds());
}

// An empty step, or one longer than the span, becomes the whole span: 20 to 30 by 15 gives 10. A
// shorter step stays even if it does not divide the span, as 3 in 10. With no span the step
// becomes 0, although a 0 entered for 20 to 30 is refused.
TEST_F(MainWindowTest, StepRules) {
    Load();
    UseModel(0);
    struct Case {
        const char *to, *by, *expected;
    } cases[] = {{"30", "", "10"}, {"30", "15", "10"}, {"30", "3", "3"}, {"20", "7", "0"}, {"20", "", "0"},
                 {"25.5", "", "5.5"}};
    for (const Case& c : cases) {
        Stand("20", "1500", "15", "30", "", "");
        // Set directly because the key filter of this box drops the point and would turn "25.5"
        // into "255".
        f->txtToA->setText(c.to);
        f->txtByA->setText(c.by);
        EXPECT_TRUE(f->ChkGrowFromFlds()) << c.to << "/" << c.by;
        EXPECT_EQ(Text(f->txtByA), c.expected) << c.to << "/" << c.by;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainWindowTest, BasalAreaAndMeanDbhReconcile) {
    Load();
    UseModel(0);
    // The basal area from the mean DBH.
    Stand("20", "1000", "15", "", "30", "5", "20");
    EXPECT_TRUE(f->ChkGrowFromBnds());
    // 1000 stems of 20 cm: 1000 x pi / 4 x 0.20 x 0.20 = 31.416 m2/ha, shown with two decimals.
    EXPECT_EQ(Text(f->txtFromB), "31.42");
    // Both given: the basal area wins.
    Stand("20", "1000", "15", "31.42", "30", "5", "25");
    EXPECT_TRUE(f->ChkGrowFromBnds());
    // The 25 given is overwritten by the diameter that 31.42 m2/ha and 1000 stems imply, 20.0 cm.
    EXPECT_EQ(Text(f->txtFromD), "20.0");
    EXPECT_EQ(Text(f->txtFromB), "31.42");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainWindowTest, OnlyTheFirstFaultIsShown) {
    Load();
    Stand("", "", "", "", "", "");
    EXPECT_FALSE(f->ChkGrowFromFlds());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "FAULT - Grow From AGE has not been specified correctly.");
}

// A check that meets a run-time error has not passed.
TEST_F(MainWindowTest, CheckThatFailsToRunDoesNotPass) {
    Load();
    UseModel(0);
    // Set after UseModel, so that choosing the model cannot put a working value back.
    s.D.Model.HExp = 0;   // the height limit cannot be formed
    Stand("20", "1500", "15", "30", "40", "5");
    EXPECT_FALSE(f->ChkGrowFromBnds());
    EXPECT_NE(Log().find(" in frmMain.ChkGrowFromBnds()"), std::string::npos);
    Boxes().clear();
    // Grow has to stop at the same failure; if the check returned true from its error path, the
    // table would gain rows here.
    PressGrow();
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_FALSE(f->cmdAssort->isEnabled());
}

TEST_F(MainWindowTest, GetGrowFromReadsTheSixBoxes) {
    Load();
    Stand("20", "1500", "15.5", "30.25", "40", "5");
    f->txtFromN->setText("abc");
    // No expected value is -1, so an output left unwritten shows up, even the stocking, where the
    // text "abc" has to read as 0.
    float a = -1, b = -1, n = -1, h = -1, to = -1, by = -1;
    // The basal area comes second here, whereas Stand takes stocking and height before it. All six
    // are floats, so a swap would compile; the distinct values reveal it.
    f->GetGrowFrom(a, b, n, h, to, by);
    EXPECT_EQ(a, 20.f);
    // 30.25 and 15.5 are exact in binary, so comparing floats for equality holds.
    EXPECT_EQ(b, 30.25f);
    EXPECT_EQ(n, 0.f);
    EXPECT_EQ(h, 15.5f);
    EXPECT_EQ(to, 40.f);
    EXPECT_EQ(by, 5.f);
}
