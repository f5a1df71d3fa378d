// The summary and the stand-table copy of a table with a thinning accepted
// through the thinning window.
#include <QAction>
#include <algorithm>

#include "ThinFixture.h"

namespace {

TEST_F(ThinRoadTest, SummaryAndCopyOfAnAcceptedThinning) {
    GrowModel0("30");
    PressThin();
    frmThin& t = Thin();
    QTest::keyClicks(t.txtRemB, "10");
    Press(t.cmdThin);
    Press(t.cmdAccept);
    ASSERT_EQ(LastRow(), 3);
    ASSERT_FALSE(Cell(3, 8).empty());
    for (int c : {7, 16, 23}) EXPECT_EQ(Cell(3, c), "\t") << c;
    Boxes().clear();

    f->mnuEdit[3]->trigger();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(f->flxSummary->Rows(), 2);
    for (int c = 0; c < 26; ++c) {
        const std::string& cell = Cell(3, c);
        EXPECT_EQ(f->flxSummary->TextMatrix(1, c), cell == "\t" ? "" : cell) << c;
    }

    // The stand table's copy: every line of 26 fields.
    f->flxMain->SetRow(1);
    f->mnuEdit[0]->trigger();
    const std::string text = s.Clipboard->Text();
    std::size_t start = text.find("\r\n", text.find("\r\n") + 2) + 2;   // after the two headings
    int lines = 0;
    for (std::size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2, ++lines)
        EXPECT_EQ(std::count(text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(e), '\t'), 25);
    EXPECT_EQ(lines, 4);
}

}  // namespace
