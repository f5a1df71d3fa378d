// The summary once built follows the stand table: a final harvest, an
// accepted thinning, a Grow or a deletion made after it, with the summary on
// show or the stand table, is what the summary and its copy show.
#include <QAction>

#include "TableRoadFixture.h"

namespace {

class SummaryFollowsTest : public TableRoadTest {
protected:
    // The ages of the summary's data rows.
    std::vector<std::string> SummaryAges() const {
        std::vector<std::string> a;
        for (int r = 1; r < f->flxSummary->Rows(); ++r) a.push_back(f->flxSummary->TextMatrix(r, 0));
        return a;
    }
    // The summary row of age `age` holds the stand-table row of that age,
    // separator cells empty.
    void ExpectSummaryRowOf(int summaryRow, int tableRow) {
        for (int c = 0; c < 26; ++c) {
            const std::string cell = Cell(tableRow, c);
            EXPECT_EQ(f->flxSummary->TextMatrix(summaryRow, c), cell == "\t" ? "" : cell) << "column " << c;
        }
    }
    // The rows of the summary's copy, heading lines left out.
    std::vector<std::string> CopiedAges() {
        f->mnuEdit[4]->trigger();
        std::vector<std::string> ages;
        const std::string text = s.Clipboard->Text();
        std::size_t at = 0;
        for (int line = 0; at < text.size(); ++line) {
            const std::size_t end = text.find("\r\n", at);
            if (line >= 3) ages.push_back(text.substr(at, text.find('\t', at) - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return ages;
    }
};

}  // namespace

// Built with the stand table on show: the clearfell made afterwards joins the
// summary and its copy, and a thinning deleted afterwards leaves both.
TEST_F(SummaryFollowsTest, TheSummaryBuiltEarlierShowsTheRemovalsTheTableHoldsNow) {
    GrowModel0("40");
    ThinAndAccept("10");
    GrowTo("60");
    f->mnuEdit[3]->trigger();
    ASSERT_EQ(SummaryAges(), std::vector<std::string>{"40"});
    Press(f->cmdSwithcFlex);
    ASSERT_FALSE(f->flxMain->isHidden());

    PressFinalHarvest(vbNo);
    EXPECT_EQ(SummaryAges(), (std::vector<std::string>{"40", "60"}));
    EXPECT_EQ(CopiedAges(), (std::vector<std::string>{"40", "60"}));
    ExpectSummaryRowOf(2, 9);

    // Ages 20 25 30 35 40T 45 50 55 60: the thinning at 40 goes.
    Delete(5, 5);
    EXPECT_EQ(SummaryAges(), std::vector<std::string>{"60"});
    EXPECT_EQ(CopiedAges(), std::vector<std::string>{"60"});
    ExpectSummaryRowOf(1, 8);
    EXPECT_EQ(Rules(), "");
}

// With the summary on show the user presses the main window's commands: the
// summary on show lists what the table now carries.
TEST_F(SummaryFollowsTest, TheSummaryOnShowFollowsTheCommands) {
    GrowModel0("40");
    ThinAndAccept("10");
    Press(f->cmdSwithcFlex);
    ASSERT_TRUE(f->flxMain->isHidden());
    ASSERT_EQ(SummaryAges(), std::vector<std::string>{"40"});

    // A Grow adds no removal; the thinning at 50 and the clearfell at 60 do.
    GrowTo("50");
    EXPECT_EQ(SummaryAges(), std::vector<std::string>{"40"});
    ThinAndAccept("10");
    EXPECT_EQ(SummaryAges(), (std::vector<std::string>{"40", "50"}));
    ExpectSummaryRowOf(2, 7);
    GrowTo("60");
    PressFinalHarvest(vbNo);
    EXPECT_EQ(SummaryAges(), (std::vector<std::string>{"40", "50", "60"}));
    ExpectSummaryRowOf(3, 9);
    EXPECT_TRUE(f->flxMain->isHidden());
    EXPECT_EQ(CopiedAges(), (std::vector<std::string>{"40", "50", "60"}));
}

// Every row deleted: the summary built before holds no row of the gone table.
TEST_F(SummaryFollowsTest, DeletingEveryRowEmptiesTheSummary) {
    GrowModel0("40");
    ThinAndAccept("10");
    f->mnuEdit[3]->trigger();
    Press(f->cmdSwithcFlex);
    ASSERT_EQ(SummaryAges(), std::vector<std::string>{"40"});
    Delete(1, 5);
    ASSERT_EQ(Cell(1, 0), "");
    EXPECT_EQ(SummaryAges(), std::vector<std::string>{});
    Boxes().clear();
    f->mnuEdit[4]->trigger();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "FAULT - Can not copy an empty Summary Table.");
}
