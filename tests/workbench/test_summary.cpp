// The summary grid, the switch button, the Edit menu's table commands and the
// clipboard copies through the main window.
#include <QAction>
#include <QClipboard>

#include "MainFixture.h"
#include "support/TableRows.h"

namespace {

constexpr const char* kCopyTitle = "KELVRIN -- OSTAN TARVEN MODELS FOR FOREST MANAGMENT";
constexpr const char* kSorry = "Sorry!  Nothing to summurize.";

class SummaryTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Load();
        s.Clipboard->SetText("held before");
    }
    void Table(const std::vector<TableCells>& rows) { FillTable(*f->flxMain, rows); }
    void Edit(int i) { f->mnuEdit[static_cast<std::size_t>(i)]->trigger(); }
    void Switch() { QTest::mouseClick(f->cmdSwithcFlex, Qt::LeftButton); }
    std::string SumCell(int r, int c) const { return f->flxSummary->TextMatrix(r, c); }
    bool SummaryShown() const { return !f->flxSummary->isHidden() && f->flxMain->isHidden(); }
    bool TableShown() const { return f->flxSummary->isHidden() && !f->flxMain->isHidden(); }
    std::string Caption() const { return f->cmdSwithcFlex->text().toStdString(); }
    void ExpectBox(std::size_t i, const std::string& prompt, int style, const std::string& title) {
        ASSERT_GT(Boxes().size(), i);
        EXPECT_EQ(Boxes()[i].prompt, prompt);
        EXPECT_EQ(Boxes()[i].style, style);
        EXPECT_EQ(Boxes()[i].title, title);
    }
    void ForestId() {
        f->txtFName->setText("W1");
        f->txtFComp->setText("12");
        f->txtFSubC->setText("B");
    }
};

const std::string kHeading2026 =
    "Forest Name :\t\tW1\t\tCompartment :\t\t\t12\t\tSub-Compartment : \t\t\tB\t\tDate: \t 14/03/2026\t\t\t\t\r\n";

TEST_F(SummaryTest, SwitchButtonBuildsTheSummaryOfTwoThinningsAndAFinalHarvestAndBack) {
    Table({kGrowth20, kThin25, kGrowth30, kThin35, kGrowth40, kHarvest45});
    ASSERT_TRUE(TableShown());
    EXPECT_EQ(Caption(), "GoTo Summary");
    Switch();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(SummaryShown());
    EXPECT_EQ(Text(f->Label4), "Summary");
    EXPECT_EQ(Caption(), "GoTo Stand Projections");
    ASSERT_EQ(f->flxSummary->Rows(), 4);
    for (int c = 0; c < 26; ++c) EXPECT_EQ(SumCell(0, c), kStandCaptions[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(SumCell(1, 0), "25");
    EXPECT_EQ(SumCell(2, 0), "35");
    EXPECT_EQ(SumCell(3, 0), "45");
    for (int r = 1; r <= 3; ++r)
        for (int c : {7, 16, 23}) EXPECT_EQ(SumCell(r, c), "") << r << "," << c;
    EXPECT_EQ(SumCell(2, 15), "8583");
    // The stand table's current cell is left on column 8 of its last row.
    EXPECT_EQ(f->flxMain->Row(), 6);
    EXPECT_EQ(f->flxMain->Col(), 8);
    EXPECT_EQ(f->flxSummary->TopTwips(), 4170);

    Switch();
    EXPECT_TRUE(TableShown());
    EXPECT_EQ(Text(f->Label4), "Stand Projections");
    EXPECT_EQ(Caption(), "GoTo Summary");
}

TEST_F(SummaryTest, CopySummaryPutsTheSummaryWithHeading2OnTheClipboard) {
    ForestId();
    Table({kGrowth20, kThin25, kGrowth30, kThin35, kGrowth40, kHarvest45});
    Edit(3);
    ASSERT_TRUE(SummaryShown());
    EXPECT_EQ(Caption(), "GoTo Stand Projections");
    Edit(4);
    ExpectBox(0, "SUCCESS - Summary Table contents copied to Clipboard.", 64, kCopyTitle);
    const std::string expected =
        kHeading2026 + "2 \t\r\n" +
        "Age\tTop Ht\tN/ha\tDBH\t BA\t V/N\t V/ha\t \tN/ha\tDBH\t BA\t V/N\t V/ha\t \xE2\x82\xAC / ha\tTot Vol \t "
        "\xE2\x82\xAC  Tot\t \tN/ha\t DBH\t BA\t V/N\t V/ha\t Tot Vol\t \t CAI\t MAI\r\n"
        "25\t13.5\t1100\t19.0\t31.2\t0.245\t270\t\t400\t16.1\t8.1\t0.107\t43\t331\t129\t993\t\t1100\t19.0\t31.2\t"
        "0.245\t270\t809\t\t14\t10\r\n"
        "35\t17.4\t800\t24.0\t36.2\t0.531\t425\t\t300\t21.2\t10.6\t0.450\t135\t2861\t405\t8583\t\t800\t24.0\t36.2\t"
        "0.531\t425\t1275\t\t12\t14\r\n"
        "45\t20.4\t800\t28.8\t52.1\t0.860\t688\t\t800\t28.8\t52.1\t0.860\t688\t23908\t2064\t71724\t\t\t\t\t\t\t\t"
        "\t14\t16\r\n";
    EXPECT_EQ(s.Clipboard->Text(), expected);
    EXPECT_EQ(s.D.StandTableText, expected);
    EXPECT_EQ(s.D.DateText, "14/03/2026");
}

TEST_F(SummaryTest, CopyStandTableOfTheWholeTableAndOfASelectionMadeWithTheMouse) {
    ForestId();
    Table({kGrowth20, kThin25, kGrowth30, kThin35, kGrowth40});
    f->flxMain->SetRow(2);
    Edit(0);
    ExpectBox(0, "SUCCESS - Stand Table contents copied to Clipboard.", 64, kCopyTitle);
    const std::string whole = s.Clipboard->Text();
    EXPECT_EQ(whole.substr(0, kHeading2026.size() + 4), kHeading2026 + " \t\r\n");
    EXPECT_EQ(Count(whole, "\r\n"), 8);
    EXPECT_EQ(Count(whole, "\t"), 25 * 6 + 19 + 1);
    EXPECT_EQ(f->flxMain->Row(), 2);

    // Rows 5 to 3: a click on row 5, a shift-click on row 3.
    f->show();
    f->flxMain->Refresh();
    QApplication::processEvents();
    auto centre = [&](int r) { return f->flxMain->visualRect(f->flxMain->model()->index(r - 1, 1)).center(); };
    QTest::mouseClick(f->flxMain->viewport(), Qt::LeftButton, {}, centre(5));
    QTest::mouseClick(f->flxMain->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(3));
    ASSERT_EQ(std::min(f->flxMain->Row(), f->flxMain->RowSel()), 3);
    ASSERT_EQ(std::max(f->flxMain->Row(), f->flxMain->RowSel()), 5);
    Edit(0);
    EXPECT_EQ(s.Clipboard->Text(),
              "30\t15.6\t1100\t21.5\t40.0\t0.364\t400\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t19\t13\r\n"
              "35\t17.4\t800\t24.0\t36.2\t0.531\t425\t\t300\t21.2\t10.6\t0.450\t135\t2861\t405\t8583\t\t800\t24.0\t"
              "36.2\t0.531\t425\t1275\t\t12\t14\r\n"
              "40\t19.0\t800\t26.6\t44.4\t0.700\t560\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t27\t16\r\n");
}

// The date of a copy in a locale whose short date is longer than 8 characters.
class IsoLocale : public LocaleTexts {
public:
    std::string ShortDate(const std::tm&) const override { return "2026-03-14"; }
    std::string LongTime(const std::tm&) const override { return "09:26:53"; }
};

TEST_F(SummaryTest, TheCopyCarriesTheWholeShortDate) {
    s.Locale = std::make_unique<IsoLocale>();
    Table({kGrowth20});
    Edit(0);
    EXPECT_EQ(Count(s.Clipboard->Text(), "Date: \t 2026-03-14\t\t\t\t\r\n"), 1);
    EXPECT_EQ(s.D.DateText, "2026-03-14");
}

TEST_F(SummaryTest, EmptyTablesAreNotCopied) {
    // Right after start: the stand table and the summary hold their headers.
    Edit(0);
    ExpectBox(0, "FAULT - Can not copy an empty Stand Table", 48, kCopyTitle);
    Edit(4);
    ExpectBox(1, "FAULT - Can not copy an empty Summary Table.", 48, kCopyTitle);
    EXPECT_EQ(s.Clipboard->Text(), "held before");
    EXPECT_EQ(s.D.MsgText, "FAULT - Can not copy an empty Summary Table.");
    EXPECT_EQ(s.D.MsgStyle, 48);
    EXPECT_EQ(s.D.MsgTitle, kCopyTitle);

    // A summary that found nothing holds its header only as well.
    Table({kGrowth20, kGrowth30});
    Edit(3);
    Boxes().clear();
    Edit(4);
    ExpectBox(0, "FAULT - Can not copy an empty Summary Table.", 48, kCopyTitle);
    EXPECT_EQ(s.Clipboard->Text(), "held before");
}

TEST_F(SummaryTest, NothingToSummarizeFromTheMenuWithAHeaderOnlyTable) {
    Edit(3);
    ExpectBox(0, kSorry, 0, "KELVRIN");
    EXPECT_EQ(Boxes().size(), 1u);
    // The summary is neither changed nor shown.
    EXPECT_TRUE(TableShown());
    EXPECT_EQ(SumCell(0, 14), "Tot Val");
    EXPECT_EQ(Caption(), "GoTo Summary");
}

TEST_F(SummaryTest, NothingToSummarizeFromTheSwitchButtonShowsTheSummaryAsItWas) {
    Switch();
    ExpectBox(0, kSorry, 0, "KELVRIN");
    EXPECT_TRUE(SummaryShown());
    EXPECT_EQ(f->flxSummary->Rows(), 1);
    EXPECT_EQ(SumCell(0, 14), "Tot Val");   // the older captions
    EXPECT_EQ(SumCell(0, 22), " Tot Val");
    EXPECT_EQ(Caption(), "GoTo Stand Projections");
}

TEST_F(SummaryTest, NothingToSummarizeInATableWithoutRemovals) {
    Table({kGrowth20, kGrowth30, kGrowth40});
    Edit(3);
    ExpectBox(0, kSorry, 0, "KELVRIN");
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(SummaryShown());
    ASSERT_EQ(f->flxSummary->Rows(), 1);
    EXPECT_EQ(SumCell(0, 13), " \xE2\x82\xAC / ha");   // the stand table's captions
    EXPECT_EQ(Caption(), "GoTo Summary");
    // The next click of the button goes back to the stand table.
    Switch();
    EXPECT_TRUE(TableShown());
    EXPECT_TRUE(Boxes().size() == 1u);
}

TEST_F(SummaryTest, EditClearAllLeavesTheHeaderRowAndTheSummaryInView) {
    ForestId();
    Table({kGrowth20, kThin25});
    Edit(3);
    ASSERT_TRUE(SummaryShown());
    Edit(2);
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "Age");
    EXPECT_EQ(Cell(0, 25), " MAI");
    EXPECT_EQ(f->flxSummary->Rows(), 1);
    EXPECT_EQ(SumCell(0, 14), "Tot Val");
    EXPECT_TRUE(SummaryShown());
    EXPECT_EQ(Text(f->txtFName), "W1");
    EXPECT_EQ(s.Clipboard->Text(), "");
}

}  // namespace

// A clipboard that another program holds takes nothing: the copy is no
// success. The stand-table and summary copies log it and show nothing (their
// SUCCESS message would be untrue); the clipboard keeps what it held.
TEST_F(SummaryTest, ACopyTheClipboardDoesNotTakeIsNoSuccess) {
    ForestId();
    Table({kGrowth20, kThin25, kGrowth30, kThin35, kGrowth40});
    Edit(3);   // Summarize Stand Projections
    Boxes().clear();
    struct Case {
        int item;
        const char* location;
    };
    for (const Case c : {Case{0, " in frmMain.CopyGrid()"}, Case{4, " in frmMain.CopySummary()"}}) {
        s.Clipboard = std::make_unique<HeldClipboard>();
        const std::size_t logged = ts.log->entries.size();
        Edit(c.item);
        EXPECT_TRUE(Boxes().empty()) << c.location;
        ASSERT_EQ(ts.log->entries.size(), logged + 1) << c.location;
        EXPECT_EQ(ts.log->entries.back().location, c.location);
        EXPECT_EQ(ts.log->entries.back().number, 521);
        EXPECT_EQ(ts.log->entries.back().description, "Can't open Clipboard");
        EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor) << c.location;
    }
}

// A Forest ID text pasted with a TAB or a line end in it (a line copied from
// a document ends with one) would break the copy's heading into more fields
// or lines; in the copy each of them is a blank, so the heading stays one line
// of the fields it has.
TEST_F(SummaryTest, PastedForestIdTextsKeepTheCopysHeadingOneLine) {
    struct Box {
        QLineEdit* box;
        const char* pasted;
    };
    for (const Box& b : {Box{f->txtFName, "W1\r\n"}, Box{f->txtFComp, "1\t2"}, Box{f->txtFSubC, "B\n"}}) {
        b.box->setFocus();
        b.box->clear();
        QApplication::clipboard()->setText(QString::fromLatin1(b.pasted));
        QTest::keyClick(b.box, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Text(b.box), b.pasted);
    }
    Table({kGrowth20});
    Edit(0);
    const std::string text = s.Clipboard->Text();
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
              "Forest Name :\t\tW1  \t\tCompartment :\t\t\t1 2\t\tSub-Compartment : \t\t\tB \t\tDate: \t 14/03/2026\t\t\t\t\r\n");
    // The two heading lines, the header row and the row of age 20.
    EXPECT_EQ(Count(text, "\r\n"), 4);
}
