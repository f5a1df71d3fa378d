// Key filters, the title text, the error log and the trap helpers.
#include <gtest/gtest.h>

#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "support/Fixtures.h"

// Runs the small shared helpers against expected values: key filters, window title, shared message
// state, centring and, at most length, the error log. The log tests follow a trapped error from
// LogTrap or the LogAnd helpers through the session's log into a line of text, and compare that
// line with the recorded entries and with ErrorLog.txt. Each TestSession brings its own folder,
// message fake and fixed clock, so the time stamp in the expected text is constant and no test
// sees another's file.
TEST(KeyFilters, EveryFilterOnEveryKind) {
    struct Case {
        char key;
        int16_t code;
        bool keyNoDot, keyDot, digit, decimal;  // passes?
    };
    const Case cases[] = {
        {'0', 48, true, true, true, true},     {'5', 53, true, true, true, true},
        {'9', 57, true, true, true, true},     {'\b', 8, true, true, true, true},
        {'.', 46, false, true, false, true},   {'-', 45, false, false, false, false},
        {'+', 43, false, false, false, false}, {'a', 97, false, false, false, false},
        {'E', 69, false, false, false, false}, {',', 44, false, false, false, false},
        {' ', 32, false, false, false, false}, {'/', 47, false, false, false, false},
        {':', 58, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Every filter that writes to its argument gets a fresh copy of the code. KeyFilter only
        // returns its answer, so k can serve both of its calls.
        int16_t k = c.code;
        // Held in variables so that the checks below can show that KeyFilter leaves the flag alone
        // as well.
        bool no = false, yes = true;
        EXPECT_EQ(Misc::KeyFilter(k, no), c.keyNoDot ? c.code : 0) << c.code;
        EXPECT_EQ(k, c.code) << "KeyFilter leaves its argument";
        EXPECT_FALSE(no);
        EXPECT_EQ(Misc::KeyFilter(k, yes), c.keyDot ? c.code : 0) << c.code;
        EXPECT_TRUE(yes);
        // This filter answers twice: a refused key becomes 0 both in the result and in the
        // argument.
        int16_t d = c.code;
        EXPECT_EQ(Misc::DigitKeyFilter(d), c.digit ? c.code : 0) << c.code;
        EXPECT_EQ(d, c.digit ? c.code : 0);
        int16_t e = c.code;
        EXPECT_EQ(Misc::DecimalKeyFilter(e), c.decimal ? c.code : 0) << c.code;
        EXPECT_EQ(e, c.decimal ? c.code : 0);
    }
}

TEST(KeyFilters, SecondDotStillPasses) {
    // No filter counts points: the callers that allow one point decide.
    bool dot = true;
    for (int i = 0; i < 2; ++i) {
        int16_t k = 46;
        EXPECT_EQ(Misc::KeyFilter(k, dot), 46);
        int16_t d = 46;
        EXPECT_EQ(Misc::DecimalKeyFilter(d), 46);
    }
}

// Building the title also stores it in MsgTitle, so the stored text follows a new model name once
// ModelTitle has run again. With no model name the title ends in the two blanks after the colon.
TEST(ModelTitle, BuildsAndStoresTheTitle) {
    Session s;
    EXPECT_EQ(Misc::ModelTitle(s), "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT   ---- MODEL IN USE :  ");
    EXPECT_EQ(s.D.MsgTitle, Misc::ModelTitle(s));
    s.D.Model.ModelName = "SS - (Thinned)";
    EXPECT_EQ(Misc::ModelTitle(s),
              "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT   ---- MODEL IN USE :  SS - (Thinned)");
    EXPECT_EQ(s.D.MsgTitle, "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT   ---- MODEL IN USE :  SS - (Thinned)");
}

TEST(FirstThin, PropertyPair) {
    Declarations d;
    EXPECT_FALSE(d.GetFirstThin());
    d.LetFirstThin(true);
    EXPECT_TRUE(d.GetFirstThin());
}

// The highest index of each array is read on purpose: a shorter array would raise error 9 here
// instead of giving 0.
TEST(StartState, FixedArraysExistAndAreZero) {
    Declarations d;
    EXPECT_EQ(d.CurPrices.UBound(), 12);
    EXPECT_EQ(d.KvmaPrices(12), 0);
    EXPECT_EQ(d.ThresholdBA(4, 30), 0);
    EXPECT_EQ(d.UA.Product(5).SmallEnd, 0);
    EXPECT_TRUE(d.StandTable.Empty());
    EXPECT_TRUE(d.YieldTab.Empty());
    EXPECT_FALSE(d.GrowFlags[0] || d.GrowFlags[1]);
}

TEST(ShowMsg, SetsTheSharedMessage) {
    TestSession t;
    // The message fake hands out this prepared answer, and ShowMsg must pass it on unchanged.
    t.msgs->answers = {vbNo};
    EXPECT_EQ(Misc::ShowMsg(t.s, "PLEASE CONFIRM - x", 52, "T"), vbNo);
    EXPECT_EQ(t.s.D.MsgText, "PLEASE CONFIRM - x");
    EXPECT_EQ(t.s.D.MsgStyle, 52);
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].title, "T");
    // An empty title becomes the application's.
    Misc::ShowMsg(t.s, "x", 0, "");
    EXPECT_EQ(t.msgs->boxes[1].title, "KELVRIN");
}

TEST(ErrorLog, BothFormsByteForByte) {
    struct Case {
        const TrapSite* site;
        int number;
        int line;
        const char* expect;
    };
    const Case cases[] = {
        {&loc::frmMain_cmdGrow_Click, 11, 7, "Error # :11  Division by zero in line 7 in frmMain.cmdGrow_Click()"},
        {&loc::Grow_NRES, 6, 2, "Error # :6  Overflow in line 2 in Grow.NRES"},
        {&loc::Misc_CentreForm, 5, 1, "Error # :5  Invalid procedure call or argument in line 1 in misc.CentreForm ()"},
        {&loc::frmModelChoice_Form_Load, 53, 3, "Error # :53  File not found in line 3 in frmModelChoice_Form_Load()"},
        {&loc::frmThin_cmdClear_Click, 13, 4,
         "Error # :13  Type mismatch in line 4  in procedure cmdClear_Click of Feuille frmThin"},
        {&loc::frmAssortUser_ProductLimitsOK, 13, 4, "Error # :13  Type mismatch in frmAssortUser.ProductLimitsOK()"},
        {&loc::frmMain_cmdClear_Click, 6, 3, "Error 6  Overflow in line 3 in procedure cmdClear_Click of Feuille frmMain"},
        {&loc::Grow_GetModel, 9, 5, "Error 9  Subscript out of range in procedure GetModel of Module Grow"},
        {&loc::Misc_GetPricesFromFiles, 62, 4,
         "Error 62 Input past end of file in line 4 in procedure GetPricesFromFiles of Module Misc"},
        {&loc::Misc_WritePricesInFiles, 53, 1,
         "Error 53 File not found in line 1  in procedure WritePricesInFiles of Module Misc"},
        {&loc::Misc_WriteUserDefinedAssortmentsInFile, 53, 2,
         "Error 53 File not found in line 2  in procedure WriteUserDefinedAssortmentsInFile of Module Misc"},
        {&loc::Misc_AjustArraysAfterDelete, 9, 6,
         "Error 9 Subscript out of range in line 6 in procedure AjustArraysAfterDelete of Module Misc"},
    };
    for (const auto& c : cases) {
        // A new session for each case gives an empty folder. The log appends, so a shared one
        // would hold the earlier cases' lines too.
        TestSession t;
        LogTrap(t.s, *c.site, rt::RuntimeError(c.number), c.line);
        EXPECT_EQ(t.dir.Read("ErrorLog.txt"), std::string(c.expect) + " 14/03/2026 09:26:53\r\n");
    }
}

TEST(ErrorLog, AppendsInOrderWithinOneSecond) {
    TestSession t;
    t.dir.Write("ErrorLog.txt", "earlier line\r\n");
    // Both lines get the same time stamp, so only their place in the file shows which was written
    // first.
    Misc::WriteErrorLog(t.s, "first");
    Misc::WriteErrorLog(t.s, "second");
    EXPECT_EQ(t.dir.Read("ErrorLog.txt"),
              "earlier line\r\nfirst 14/03/2026 09:26:53\r\nsecond 14/03/2026 09:26:53\r\n");
}

TEST(ErrorLog, UnwritableFolderIsSkipped) {
    TestSession t;
    // The missing folder makes opening the file fail. That must stay silent, because the log is
    // written while another error is already being handled.
    t.s.AppFolder = t.dir.str() + "/no/such/folder";
    EXPECT_NO_THROW(Misc::WriteErrorLog(t.s, "lost"));
    // A folder where the file should be cannot be opened as a file either.
    std::filesystem::create_directory(t.dir.path() / "ErrorLog.txt");
    t.s.AppFolder = t.dir.str();
    EXPECT_NO_THROW(Misc::WriteErrorLog(t.s, "lost"));
}

TEST(ErrorLog, EntriesKeepTheTrapsPartsAndTheLineAsWritten) {
    TestSession t;
    // A trap fills in location, number and description beside the finished text. The plain line
    // that follows has only its text, with an empty location and number 0.
    LogTrap(t.s, loc::Grow_NRES, rt::RuntimeError(6), 2);
    Misc::WriteErrorLog(t.s, "plain");
    ASSERT_EQ(t.log->entries.size(), 2u);
    const LogEntry& trap = t.log->entries[0];
    EXPECT_EQ(trap.location, " in Grow.NRES");
    EXPECT_EQ(trap.number, 6);
    EXPECT_EQ(trap.description, "Overflow");
    EXPECT_EQ(trap.text, "Error # :6  Overflow in line 2 in Grow.NRES 14/03/2026 09:26:53");
    const LogEntry& plain = t.log->entries[1];
    EXPECT_EQ(plain.location, "");
    EXPECT_EQ(plain.number, 0);
    EXPECT_EQ(plain.text, "plain 14/03/2026 09:26:53");
    // The file holds the same lines.
    EXPECT_EQ(t.dir.Read("ErrorLog.txt"), trap.text + "\r\n" + plain.text + "\r\n");
}

TEST(ErrorLog, ARecordingLogOnItsOwnWritesNoFile) {
    TestSession t;
    auto rec = std::make_unique<RecordingErrorLog>();
    // The session takes ownership in the next line, so this plain pointer is the only way left to
    // read the entries. It is valid until the log is reset, and the checks on it therefore come
    // first.
    RecordingErrorLog* log = rec.get();
    // Replacing the session's log also removes the part that wrote the file, which is why
    // ErrorLog.txt must not appear.
    t.s.Log = std::move(rec);
    LogTrap(t.s, loc::Grow_TM, rt::RuntimeError(11), 1);
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].text, "Error # :11  Division by zero in line 1 in Grow.TM() 14/03/2026 09:26:53");
    EXPECT_FALSE(t.dir.Exists("ErrorLog.txt"));
    // A session without a log skips the line.
    t.s.Log.reset();
    EXPECT_NO_THROW(Misc::WriteErrorLog(t.s, "lost"));
}

// LogAndResume guards one statement: it logs the error, returns false and lets the caller go on
// with the next statement. LogAndLeave guards a whole body and gives up the rest of it at the
// first error.
TEST(Traps, ResumeRunsTheNextStatementAndLeaveStops) {
    TestSession t;
    int ran = 0;
    EXPECT_FALSE(LogAndResume(t.s, loc::Grow_TM, 1, [] { rt::Div(1, 0); }));
    EXPECT_TRUE(LogAndResume(t.s, loc::Grow_TM, 2, [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    bool completed = LogAndLeave(t.s, loc::Grow_PROJ, [&](int& line) {
        line = 4;
        rt::Log(0);
        line = 5;
        ++ran;
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(t.dir.Read("ErrorLog.txt"),
              "Error # :11  Division by zero in line 1 in Grow.TM() 14/03/2026 09:26:53\r\n"
              "Error # :5  Invalid procedure call or argument in line 4 in Grow.PROJ() 14/03/2026 09:26:53\r\n");
}

// Half the difference between screen and window: (19200-15360)/2 = 1920 and (14400-11520)/2 =
// 1440. A larger window gives (15360-20000)/2 = -2320, which is not held at zero.
TEST(CentrePosition, LargerThanTheScreenGoesNegative) {
    auto p = Misc::CentrePosition(19200, 14400, 15360, 11520);
    EXPECT_EQ(p.Left, 1920);
    EXPECT_EQ(p.Top, 1440);
    p = Misc::CentrePosition(15360, 11520, 20000, 12000);
    EXPECT_EQ(p.Left, -2320);
    EXPECT_EQ(p.Top, -240);
}
