// Final Harvest through the real button: the clearfell row, its value, the
// timber revenue of the cash flow, the yield class, the buttons and the offer
// of the net present value.
#include <QApplication>
#include <cmath>
#include <cstdio>
#include <functional>

#include "ThinFixture.h"
#include "economics/Npv.h"
#include "valuation/frmNPV.h"
#include "shared/Format.h"
#include "workbench/MiscMain.h"

namespace {

constexpr const char* Offer =
    "You now have the option to view the Net Present Value of this sub-compartment. If you wish to avail of "
    "this possibility, clik Yes";

// A number with one decimal, as worked out by hand from the record.
std::string OneDecimal(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}
std::string Whole(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}

class FinalHarvestTest : public ThinRoadTest {
protected:
    // Model 0 from age 20 (1500 stems, 15 m, 30 m2/ha) grown to 30 by 5 on a
    // net area of 2 ha.
    void GrowTo30() {
        Load();
        UseModel(0);
        Type(f->txtSCArea, "2");
        Stand("20", "1500", "15", "30", "30", "5");
        PressGrow();
        ASSERT_EQ(f->flxMain->Rows(), 4);
    }

    // A thinning of 10 m2/ha on the row of age 30, computed and accepted in
    // the thinning window; its timber revenue lies at year offset 10.
    void ThinAt30() {
        PressThin();
        QTest::keyClicks(Thin().txtRemB, "10");
        Press(Thin().cmdThin);
        Press(Thin().cmdAccept);
        ASSERT_TRUE(*(s.D.ThinRow.begin() + 3));
        ASSERT_EQ(s.D.TimberRev.UBound(), 10);
        ASSERT_GT(s.D.TimberRev(10), 0);
        Boxes().clear();
    }

    void GrowOnTo60() {
        Type(f->txtToA, "60");
        Type(f->txtByA, "5");
        PressGrow();
        ASSERT_EQ(f->flxMain->Rows(), 10);
        ASSERT_EQ(Cell(9, 0), "60");
    }

    void PressFinalHarvest() { QTest::mouseClick(f->cmdFinalCut, Qt::LeftButton); }

    // The error-log entries of the Final Harvest handler.
    std::vector<LogEntry> HarvestLog() const {
        std::vector<LogEntry> out;
        for (const LogEntry& e : ts.log->entries)
            if (e.location == " in frmMain.cmdFinalCut_Click()") out.push_back(e);
        return out;
    }
};

TEST_F(FinalHarvestTest, ClearfellAt60AfterAThinningAt30) {
    GrowTo30();
    ThinAt30();
    // Accept turned Final Harvest off until the stand has grown on.
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    const double thinningRevenue = s.D.TimberRev(10);
    GrowOnTo60();
    EXPECT_TRUE(f->cmdFinalCut->isEnabled());
    // The row as grown: its stocking and a mean tree volume of 1 m3 or more
    // (class 12: current price 39.4, long-term average 36.5).
    const double vha = s.D.StandTable(9).Volume;
    const double stems = rt::Val(Cell(9, 2));
    const double v = rt::Val(Cell(9, 5));
    ASSERT_GE(v, 1.0);
    std::vector<std::string> before;
    for (int c = 0; c < 26; ++c) before.push_back(Cell(9, c));

    ts.msgs->answers = {vbYes};
    PressFinalHarvest();

    EXPECT_EQ(Cell(9, 6), OneDecimal(vha));
    EXPECT_EQ(Cell(9, 7), "\t");
    for (int c = 8; c <= 11; ++c) EXPECT_EQ(Cell(9, c), before[static_cast<std::size_t>(c - 6)]) << c;
    EXPECT_EQ(Cell(9, 12), OneDecimal(vha));
    EXPECT_EQ(Cell(9, 13), Whole(vha * 39.4));
    EXPECT_EQ(Cell(9, 14), Whole(stems * v * 2));
    EXPECT_EQ(Cell(9, 15), Whole(stems * v * 39.4 * 2));
    EXPECT_EQ(Cell(9, 16), "");
    for (int c = 17; c <= 22; ++c) EXPECT_EQ(Cell(9, c), "0") << c;
    for (int c : {0, 1, 2, 3, 4, 5, 23, 24, 25}) EXPECT_EQ(Cell(9, c), before[static_cast<std::size_t>(c)]) << c;
    // The record, the flags and the yield table stay as they were; the
    // thinning row keeps its removal.
    EXPECT_FLOAT_EQ(s.D.StandTable(9).Volume, static_cast<float>(vha));
    EXPECT_TRUE(*(s.D.GrowthRow.begin() + 9));
    EXPECT_GT(s.D.StandTable(3).BaRemoved, 0);
    EXPECT_TRUE(HarvestLog().empty());

    // The clearfell's timber revenue at long-term average prices, at year
    // offset 40; the thinning's entry is kept.
    ASSERT_EQ(s.D.TimberRev.UBound(), 40);
    EXPECT_NEAR(s.D.TimberRev(40), vha * 36.5, 1e-9);
    EXPECT_EQ(s.D.TimberRev(10), thinningRevenue);
    for (long i = 0; i <= 39; ++i) {
        if (i == 10) continue;
        EXPECT_EQ(s.D.TimberRev(i), 0) << i;
    }

    // The yield class: the largest MAI rounded, raised to an even class.
    double maxMai = 0;
    for (long k = 0; k <= s.D.YieldTab.UBound(2); ++k) maxMai = std::max(maxMai, s.D.YieldTab(4, k));
    const long rounded = std::lround(maxMai);
    EXPECT_EQ(Text(f->lblYC), std::to_string(rounded % 2 == 1 ? rounded + 1 : rounded)) << maxMai;
    EXPECT_EQ(f->lblYC->toolTip().toStdString(), "Yield Class calculated at clearfell age");

    EXPECT_FALSE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    EXPECT_FALSE(f->cmdGrow->isEnabled());
    EXPECT_TRUE(f->cmdAssort->isEnabled());
    EXPECT_TRUE(f->cmdNPV->isEnabled());

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, Offer);
    EXPECT_EQ(Boxes()[0].style, 4);
    EXPECT_EQ(Boxes()[0].title, "NPV");
    EXPECT_EQ(s.Npv.NpvSpan, 40);
    EXPECT_EQ(s.D.NpvTab.UBound(1), 40);
    EXPECT_EQ(s.D.OpText.UBound(), 40);

    // "&NPV" opens the window over the years 20 to 60 with the revenues.
    QTest::mouseClick(f->cmdNPV, Qt::LeftButton);
    frmNPV* w = Reg().IfLoaded<frmNPV>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    const FlexGridView& n = *w->NPV_Grid;
    ASSERT_EQ(n.Rows(), 42);
    EXPECT_EQ(n.TextMatrix(1, 0), "20");
    EXPECT_EQ(n.TextMatrix(41, 0), "60");
    EXPECT_EQ(n.TextMatrix(11, 3), Whole(thinningRevenue));
    EXPECT_EQ(n.TextMatrix(41, 3), Whole(vha * 36.5));
    EXPECT_EQ(n.TextMatrix(12, 3), "0");
    EXPECT_EQ(w->txtNPV->text().toStdString(), "0");
}

// The row a harvest values is the one it fells: its own record's volume,
// whatever an earlier projection left in LastVha, and a mean tree volume
// shown as "O.R." is class 0 with no totals.
TEST_F(FinalHarvestTest, TheRowsOwnVolumeAndOrCountsAsZero) {
    GrowTo30();
    s.D.LastVha = 777;   // left from another projection
    const double vha = s.D.StandTable(3).Volume;
    PressFinalHarvest();
    EXPECT_EQ(Cell(3, 6), OneDecimal(vha));
    EXPECT_NEAR(s.D.TimberRev(10), vha * 19.9, 1e-9);   // 0.418 m3: class 5

    // A stand without a volume of its own.
    Stand("20", "1500", "15", "30", "20", "5");
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    Type(f->txtSCArea, "2");
    Stand("20", "1500", "15", "30", "30", "5");
    PressGrow();
    s.D.StandTable(3).Volume = 0;
    f->flxMain->SetTextMatrix(3, 5, "O.R.");
    f->flxMain->SetTextMatrix(3, 6, "O.R.");
    s.D.LastVha = 777;
    ts.msgs->answers = {vbNo};
    PressFinalHarvest();
    EXPECT_EQ(Cell(3, 6), "0.0");
    EXPECT_EQ(Cell(3, 11), "O.R.");
    EXPECT_EQ(Cell(3, 13), "0");
    EXPECT_EQ(Cell(3, 14), "0");
    EXPECT_EQ(Cell(3, 15), "0");
    EXPECT_EQ(s.D.TimberRev(10), 0);
}

TEST_F(FinalHarvestTest, AnEmptyNetAreaLeavesThePerHectareValues) {
    GrowTo30();
    f->txtSCArea->clear();
    ASSERT_EQ(Text(f->txtNetArea), "");
    const double vha = s.D.StandTable(3).Volume;
    PressFinalHarvest();
    EXPECT_EQ(Cell(3, 13), Whole(vha * 21.45));   // class 5 at current prices
    EXPECT_EQ(Cell(3, 14), "0");
    EXPECT_EQ(Cell(3, 15), "0");
    EXPECT_NEAR(s.D.TimberRev(10), vha * 19.9, 1e-9);
}

// The row is written whole or not at all: a value the harvest cannot form
// leaves the row, the revenues and the commands as they were, is logged, and
// the user is told.
TEST_F(FinalHarvestTest, AValueThatCannotBeFormedWritesNothingAndSaysSo) {
    struct Case {
        const char* name;
        QString grossArea;   // typed
        const char* netArea;   // or put in the net-area box; null: as it follows
        int line;
        int number;
        const char* reason;
    } cases[] = {
        {"net area that is no number", "2", "2 ha", 1, 13, "Type mismatch"},
        // 1e308 ha: the volume on the net area is beyond every number.
        {"net area too large", "1" + QString(308, '0'), nullptr, 10, 6, "Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        ts.log->entries.clear();
        GrowTo30();
        Type(f->txtSCArea, c.grossArea);
        if (c.netArea) f->txtNetArea->setText(c.netArea);
        std::vector<std::string> before;
        for (int col = 0; col < 26; ++col) before.push_back(Cell(3, col));
        const rt::Array<double> revenues = s.D.TimberRev;
        Boxes().clear();
        PressFinalHarvest();
        for (int col = 0; col < 26; ++col) EXPECT_EQ(Cell(3, col), before[static_cast<std::size_t>(col)]) << col;
        EXPECT_EQ(s.D.TimberRev.UBound(), revenues.UBound());
        for (double v : s.D.TimberRev) EXPECT_EQ(v, 0);
        EXPECT_TRUE(f->cmdFinalCut->isEnabled());
        EXPECT_TRUE(f->cmdThin->isEnabled());
        EXPECT_FALSE(f->cmdNPV->isEnabled());
        const std::vector<LogEntry> log = HarvestLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].number, c.number);
        EXPECT_EQ(log[0].text, "Error # :" + std::to_string(c.number) + "  " + c.reason + " in line " +
                                   std::to_string(c.line) + " in frmMain.cmdFinalCut_Click() 14/03/2026 09:26:53");
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].prompt, std::string("ERROR - The Final Harvest could not be valued (") + c.reason +
                                         "). The stand table is unchanged.");
        EXPECT_EQ(Boxes()[0].style, 49);
        EXPECT_EQ(Boxes()[0].title, title::Long);
    }
}

// The felled volume is the record's 32-bit value, shown in the form every
// 32-bit cell takes: rounded on its 7-digit text. Model 1 from 12 m and
// 22 m2/ha grown to 37 by 1 stands at 545.85 m3/ha.
TEST_F(FinalHarvestTest, TheFelledVolumeIsShownAsThe32BitValueItIs) {
    Load();
    UseModel(1);
    Stand("20", "1500", "12", "22", "37", "1");
    PressGrow();
    ASSERT_EQ(Cell(LastRow(), 0), "37");
    ASSERT_EQ(rt::NumText(s.D.StandTable(LastRow()).Volume), "545.85");
    ts.msgs->answers = {vbNo};
    PressFinalHarvest();
    EXPECT_EQ(Cell(LastRow(), 6), "545.9");
    EXPECT_EQ(Cell(LastRow(), 12), "545.9");
}

// Final Harvest with a thinning computed and its window open: the thinning is
// given up with its window, so nothing can write it over the clearfell.
TEST_F(FinalHarvestTest, FinalHarvestClosesAnOpenThinning) {
    GrowTo30();
    PressThin();
    QTest::keyClicks(Thin().txtRemB, "10");
    Press(Thin().cmdThin);
    ASSERT_TRUE(Thin().cmdAccept->isEnabled());
    ASSERT_TRUE(s.D.ThinPending);
    ts.msgs->answers = {vbYes};
    PressFinalHarvest();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Reg().IfLoaded<frmThin>(), nullptr);
    EXPECT_FALSE(s.D.ThinPending);
    std::vector<std::string> felled;
    for (int col = 0; col < 26; ++col) felled.push_back(Cell(3, col));
    const double revenue = s.D.TimberRev(10);
    // Thin brings no window back over the felled row.
    f->cmdThin_Click();
    PressThin();
    for (int col = 0; col < 26; ++col) EXPECT_EQ(Cell(3, col), felled[static_cast<std::size_t>(col)]) << col;
    EXPECT_EQ(s.D.TimberRev(10), revenue);
    EXPECT_FALSE(*(s.D.ThinRow.begin() + 3));
    EXPECT_FALSE(f->cmdGrow->isEnabled());
    EXPECT_TRUE(f->cmdNPV->isEnabled());
}

// The stored price of a class may carry a minus sign (a price resting on few
// sales); the revenue uses its magnitude, as every valuation does.
TEST_F(FinalHarvestTest, TheRevenueUsesTheMagnitudeOfTheLongTermPrice) {
    GrowTo30();
    s.D.AvNpvPrices(5) = -19.9;
    const double vha = s.D.StandTable(3).Volume;
    PressFinalHarvest();
    EXPECT_NEAR(s.D.TimberRev(10), vha * 19.9, 1e-9);
}

// Answering No leaves the NPV button off and the cash-flow table as it was.
TEST_F(FinalHarvestTest, NoLeavesTheNpvButtonDisabled) {
    GrowTo30();
    s.Npv.NpvSpan = 3;
    mdlNPV::InitNPVArrays(s);
    s.D.NpvTab(2, 2) = 150;
    ts.msgs->answers = {vbNo};
    PressFinalHarvest();
    EXPECT_FALSE(f->cmdNPV->isEnabled());
    EXPECT_EQ(s.Npv.NpvSpan, 3);
    EXPECT_EQ(s.D.NpvTab(2, 2), 150);
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
}

// One harvest per projection: while the button is off no road reaches the
// handler, not even a direct call; the next Grow turns it on again.
TEST_F(FinalHarvestTest, DisabledFinalHarvestDoesNothing) {
    GrowTo30();
    PressFinalHarvest();
    ASSERT_EQ(Boxes().size(), 1u);
    f->flxMain->SetTextMatrix(3, 13, "kept");
    f->cmdFinalCut_Click();
    PressFinalHarvest();
    EXPECT_EQ(Cell(3, 13), "kept");
    EXPECT_EQ(Boxes().size(), 1u);

    // After an accepted thinning the button is off until the next Grow, so a
    // thinning row's removal columns are never overwritten.
    QTest::mouseClick(f->cmdClear, Qt::LeftButton);
    Type(f->txtSCArea, "2");
    Stand("20", "1500", "15", "30", "30", "5");
    PressGrow();
    ThinAt30();
    ASSERT_FALSE(f->cmdFinalCut->isEnabled());
    std::vector<std::string> thinned;
    for (int c = 0; c < 26; ++c) thinned.push_back(Cell(3, c));
    f->cmdFinalCut_Click();
    PressFinalHarvest();
    for (int c = 0; c < 26; ++c) EXPECT_EQ(Cell(3, c), thinned[static_cast<std::size_t>(c)]) << c;
    EXPECT_TRUE(Boxes().empty());
    GrowOnTo60();
    EXPECT_TRUE(f->cmdFinalCut->isEnabled());
}

// The span and the arrays are formed before the NPV button goes on: a table
// that can no longer give them (changed while the offer was open) leaves the
// button off, tells the user and logs the failure.
class ChangingTableMessages : public RecordingMessages {
public:
    int Show(const std::string& prompt, int style, const std::string& title) override {
        const int answer = RecordingMessages::Show(prompt, style, title);
        if (style == 4 && onOffer) onOffer();
        return answer;
    }
    std::function<void()> onOffer;
};

TEST_F(FinalHarvestTest, AFailedSpanLeavesTheNpvButtonDisabled) {
    auto m = std::make_unique<ChangingTableMessages>();
    ChangingTableMessages* msgs = m.get();
    s.Messages = std::move(m);
    GrowTo30();
    msgs->answers = {vbYes};
    msgs->onOffer = [&] { f->flxMain->SetTextMatrix(1, 0, ""); };
    PressFinalHarvest();
    EXPECT_FALSE(f->cmdNPV->isEnabled());
    ASSERT_EQ(msgs->boxes.size(), 2u);
    EXPECT_EQ(msgs->boxes[1].prompt, "ERROR - unable to prepare the Net Present Value table.");
    EXPECT_EQ(msgs->boxes[1].style, 49);
    const std::vector<LogEntry> log = HarvestLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Error # :13  Type mismatch in line 16 in frmMain.cmdFinalCut_Click() 14/03/2026 09:26:53");
}

}  // namespace

namespace {

// Rows deleted after the final harvest: the NPV window still opens, its years
// from the first age left, the clearfell's revenue at the age it was made.
TEST_F(FinalHarvestTest, TheNpvWindowOpensAfterRowsWereDeleted) {
    GrowTo30();
    const double vha = s.D.StandTable(3).Volume;
    ts.msgs->answers = {vbYes};
    PressFinalHarvest();
    ASSERT_TRUE(f->cmdNPV->isEnabled());
    f->flxMain->SetRow(1);
    f->flxMain->SetRowSel(1);
    ts.msgs->answers = {vbYes};
    f->mnuEdit[1]->trigger();
    ASSERT_EQ(f->flxMain->Rows(), 3);
    ASSERT_EQ(Cell(1, 0), "25");

    QTest::mouseClick(f->cmdNPV, Qt::LeftButton);
    frmNPV* w = Reg().IfLoaded<frmNPV>();
    ASSERT_NE(w, nullptr);
    const FlexGridView& n = *w->NPV_Grid;
    ASSERT_EQ(n.Rows(), 7);   // the years the table runs now, 25 to 30
    EXPECT_EQ(n.TextMatrix(1, 0), "25");
    EXPECT_EQ(n.TextMatrix(6, 0), "30");
    EXPECT_EQ(n.TextMatrix(6, 3), Whole(vha * 19.9));
    EXPECT_EQ(s.Npv.NpvSpan, 5);
    for (const LogEntry& e : ts.log->entries) EXPECT_EQ(e.location.find("NPV"), std::string::npos) << e.text;
}

}  // namespace
