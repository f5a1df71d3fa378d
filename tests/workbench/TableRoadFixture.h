// The main window with a thinned model's projection and the steps a user
// takes on the stand table afterwards: a thinning computed and accepted,
// another Grow, rows deleted, a final harvest; and what the table holds.
#pragma once

#include <QAction>
#include <string>
#include <vector>

#include "TableRules.h"
#include "ThinFixture.h"

class TableRoadTest : public ThinRoadTest {
protected:
    // A thinning of `ba` m2/ha on the last row, computed and accepted in the
    // thinning window (a single thinning, not the loop).
    void ThinAndAccept(const char* ba) {
        ts.msgs->answers = s.D.GetFirstThin() ? std::vector<int>{vbOK} : std::vector<int>{vbOK, vbNo};
        PressThin();
        ASSERT_TRUE(Thin().isVisible());
        QTest::keyClicks(Thin().txtRemB, ba);
        Press(Thin().cmdThin);
        ASSERT_TRUE(Thin().cmdAccept->isEnabled());
        Press(Thin().cmdAccept);
        ASSERT_TRUE(s.D.ThinRow(LastRow()));
        Boxes().clear();
    }
    void GrowTo(const char* to, const char* by = "5") {
        Type(f->txtToA, to);
        Type(f->txtByA, by);
        PressGrow();
    }
    void Delete(int r1, int r2) {
        f->flxMain->SetRow(r1);
        f->flxMain->SetRowSel(r2);
        ts.msgs->answers = {vbYes};
        f->mnuEdit[1]->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void PressFinalHarvest(int answer) {
        ts.msgs->answers = {answer};
        Press(f->cmdFinalCut);
    }
    std::vector<std::string> Ages() const {
        std::vector<std::string> a;
        for (int r = 1; r < f->flxMain->Rows(); ++r) a.push_back(Cell(r, 0));
        return a;
    }
    std::vector<std::string> Row(int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < 26; ++c) cells.push_back(Cell(r, c));
        return cells;
    }
    std::string Rules() { return table_rules::Broken(s, *f); }
    bool Refused() const {
        for (const auto& b : ts.msgs->boxes)
            if (b.prompt.rfind("Changes are not allowed", 0) == 0) return true;
        return false;
    }
    double Removed() const {
        double sum = 0;
        for (long k = 0; k <= s.D.YieldTab.UBound(2); ++k) sum += s.D.YieldTab(2, k);
        return sum;
    }
    double Revenues() const {
        double sum = 0;
        for (double v : s.D.TimberRev) sum += v;
        return sum;
    }
};
