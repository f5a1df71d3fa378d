// Random roads through the real main, thinning and NPV windows: a few hundred
// seeded sequences of user actions (typing a stand, Grow, Thin with a random
// prescription, Accept, Clear, Cancel, the loop, Final Harvest, the NPV window
// and Compute, deleting rows, dragging a row into the Grow-from boxes, Clear
// All, Reset Grow From, another model, the summary and the Edit menu's
// copies, the assortments of a row and of a thinning, a double-click on a
// row), message boxes answered Yes or No at random. After every action the
// table, the summary and the commands keep their rules (TableRules.h),
// Grow is never refused for a change nobody made, and nothing unexpected is
// logged. A broken rule names the seed and the actions that led to it.
//
// The seed is fixed; KELVRIN_ROAD_SEED and KELVRIN_ROAD_COUNT choose others,
// and KELVRIN_ROAD_PRINT=1 prints every road taken.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "RowDrop.h"
#include "TableRules.h"
#include "operations/frmAssort.h"
#include "operations/frmThin.h"
#include "platform/Media.h"
#include "platform/MediaFake.h"
#include "platform/WindowRegistry.h"
#include "support/Fixtures.h"
#include "valuation/frmNPV.h"
#include "workbench/frmMain.h"

namespace {

constexpr unsigned kSeed = 20260314;
constexpr int kRoads = 250;
constexpr int kActions = 20;

unsigned FromEnv(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
}

// Yes or No at random for a box that asks; OK for the others.
class RandomAnswers : public RecordingMessages {
public:
    explicit RandomAnswers(std::mt19937& rng) : rng_(rng) {}
    int Show(const std::string& prompt, int style, const std::string& title) override {
        RecordingMessages::Show(prompt, style, title);
        const int buttons = style & 7;
        if (buttons == 4 || buttons == 3) return rng_() % 2 ? vbYes : vbNo;
        return vbOK;
    }

private:
    std::mt19937& rng_;
};

// One road: a fresh session, the main window on screen, and the actions taken.
class Road {
public:
    explicit Road(unsigned seed) : rng_(seed) {
        for (const char* name : {"CURPRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl", "KVMA_PRIC.qzl", "UD_Assort.qzl",
                                 "TESSOBLU.ICO", "Drag1pg.ico", "Drop1pg.ico", "W95mbx01.ico", "Spruce_Complete.jpg"}) {
            std::error_code ec;
            std::filesystem::copy_file(std::filesystem::path(KELVRIN_DATA_DIR) / name, ts_.dir.path() / name, ec);
        }
        auto answers = std::make_unique<RandomAnswers>(rng_);
        msgs_ = answers.get();
        s_.Messages = std::move(answers);
        s_.Windows = std::make_unique<WindowRegistry>(s_);
        InstallMedia(s_, std::make_unique<FakeMediaDevice>());
        f_ = &Reg().Get<frmMain>();
        f_->show();
        if (!QTest::qWaitForWindowExposed(f_)) why_ = "the main window was never shown; ";
        logged_ = ts_.log->entries.size();
        ChooseModel(AModel());
    }
    ~Road() {
        s_.Windows.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RemoveMedia(s_);
    }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // One action picked at random; false when the road broke a rule, with the
    // reason in Why().
    bool Step() {
        const std::size_t boxes = msgs_->boxes.size();
        // The actions the windows offer now weigh most; the others are still
        // tried now and then, as a user clicks what is not there to click.
        frmThin* t = ThinShown();
        const bool rows = DataRows() > 0;
        struct Choice {
            int weight;
            void (Road::*act)();
        };
        const Choice choices[] = {
            {rows ? 5 : 15, &Road::TypeStand},
            {f_->cmdGrow->isEnabled() && (rows || !f_->txtFromA->text().isEmpty()) ? 20 : 1, &Road::PressGrow},
            {f_->cmdThin->isEnabled() ? 15 : 1, &Road::PressThin},
            {t ? 30 : 1, &Road::Prescribe},
            {t && t->cmdAccept->isEnabled() ? 30 : 1, &Road::Accept},
            {t ? 3 : 0, &Road::ClearThinning},
            {t ? 3 : 0, &Road::CancelThinning},
            {t && t->fraLoop->isVisible() ? 20 : 0, &Road::Loop},
            {f_->cmdFinalCut->isEnabled() ? 6 : 1, &Road::FinalHarvest},
            {f_->cmdNPV->isEnabled() ? 6 : 0, &Road::Npv},
            {rows ? 10 : 1, &Road::DeleteRows},
            {rows && !f_->flxMain->isHidden() ? 5 : 0, &Road::DragRow},
            {2, &Road::ClearAll},
            {2, &Road::AnotherModel},
            {2, &Road::SwitchGrid},
            {2, &Road::ResetGrowFrom},
            {rows ? 3 : 1, &Road::Summarize},
            {rows ? 2 : 1, &Road::CopyTable},
            {rows ? 2 : 1, &Road::CopySummary},
            {1, &Road::EditClearAll},
            {rows ? 4 : 1, &Road::AssortRow},
            {t ? 4 : 0, &Road::AssortThinning},
            {AssortShown() ? 6 : 0, &Road::AssortOk},
            {rows && !f_->flxMain->isHidden() ? 3 : 0, &Road::DoubleClickRow},
        };
        int total = 0;
        for (const Choice& c : choices) total += c.weight;
        int pick = static_cast<int>(rng_() % static_cast<unsigned>(total));
        try {
            for (const Choice& c : choices) {
                if (pick < c.weight) {
                    (this->*c.act)();
                    break;
                }
                pick -= c.weight;
            }
        } catch (const std::exception& e) {
            why_ += std::string("a run-time error reached the user: ") + e.what() + "; ";
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (std::size_t i = boxes; i < msgs_->boxes.size(); ++i) done_.back() += " [" + msgs_->boxes[i].prompt + "]";
        done_.back() += " -> " + Shape();
        if (why_.empty()) {
            try {
                why_ = table_rules::Broken(s_, *f_);
            } catch (const std::exception& e) {
                why_ = std::string("the table could not be read: ") + e.what() + "; ";
            }
        }
        if (why_.empty()) KeptCosts();
        bool told = false;
        for (std::size_t i = boxes; i < msgs_->boxes.size(); ++i) {
            const std::string& p = msgs_->boxes[i].prompt;
            told = told || p.rfind("ERROR", 0) == 0 || p.rfind("Error", 0) == 0 || p.rfind("Unable", 0) == 0;
        }
        for (; logged_ < ts_.log->entries.size(); ++logged_)
            if (!Expected(ts_.log->entries[logged_], told))
                why_ += "logged: " + ts_.log->entries[logged_].text + "; ";
        return why_.empty();
    }

    std::string Why() const { return why_; }
    std::string Actions() const {
        std::ostringstream out;
        for (std::size_t i = 0; i < done_.size(); ++i) out << "  " << i + 1 << ". " << done_[i] << "\n";
        return out.str();
    }

private:
    // The log lines a road may leave: a top height typed above what the
    // model can grow makes the site index shown on leaving the box fail,
    // which that box logs (the Grow command refuses such a height); and the
    // growth model's own failures, which it reports to the user as well (a
    // thinning response it cannot solve for the removal asked); and a final
    // harvest refused with its message, on a table whose ages fall (a younger
    // stand typed and grown below an older one), where it has no year.
    static bool Expected(const LogEntry& e, bool told) {
        if (e.location == " in frmMain.txtFromH_LostFocus()" && e.number == rt::ErrInvalidCall) return true;
        if (told && e.location == " in frmMain.cmdFinalCut_Click()" && e.number == rt::ErrSubscript) return true;
        return told && e.location.rfind(" in Grow.", 0) == 0;
    }
    WindowRegistry& Reg() const { return *WindowRegistry::Of(s_); }
    int Pick(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<unsigned>(hi - lo + 1)); }
    int DataRows() const { return table_rules::DataRows(*f_->flxMain); }
    int LastAge() const {
        const int n = DataRows();
        return n > 0 ? rt::CInt(rt::Val(f_->flxMain->TextMatrix(n, 0))) : 20;
    }
    static void Type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    void Click(QPushButton* b, const std::string& what) {
        done_.push_back(what + (b->isEnabled() ? "" : " (disabled)"));
        QTest::mouseClick(b, Qt::LeftButton);
        Refilled(what);
    }
    // After the commands that write the Grow-from boxes, the boxes hold what
    // the program put there.
    void Refilled(const std::string& what) {
        if (what == "Clear All" || what == "Reset Grow From" || what.rfind("model", 0) == 0) edited_ = false;
    }
    frmThin* ThinShown() const {
        frmThin* t = Reg().IfLoaded<frmThin>();
        return t && t->isVisible() ? t : nullptr;
    }

    void ChooseModel(int index) {
        done_.push_back("model " + std::to_string(index));
        f_->MnuModel[static_cast<std::size_t>(index)]->trigger();
        edited_ = false;
        costs_.clear();   // the cash flow starts anew
    }

    // A stand a forester might type: mostly one the models take, now and
    // then one they refuse.
    void TypeStand() {
        const int a = Pick(12, 35);
        const QString age = QString::number(a), n = QString::number(Pick(800, 2800));
        const QString h = QString::number(Pick(std::max(50, a * 4), a * 8) / 10.0, 'f', 1);
        const QString ba = QString::number(Pick(150, 450) / 10.0);
        const QString to = QString::number(std::min(60, a + Pick(0, 25)));
        const int steps[] = {1, 2, 5, 5, 5, 10};
        const QString by = QString::number(steps[rng_() % 6]);
        const bool byDbh = rng_() % 5 == 0;
        done_.push_back("type stand " + age.toStdString() + " years, " + n.toStdString() + " stems, " +
                        h.toStdString() + " m, " + (byDbh ? "DBH " : "BA ") + ba.toStdString() + ", to " +
                        to.toStdString() + " by " + by.toStdString());
        Type(f_->txtFromA, age);
        Type(f_->txtFromN, n);
        Type(f_->txtFromH, h);
        Type(f_->txtFromB, byDbh ? QString() : ba);
        Type(f_->txtFromD, byDbh ? QString::number(Pick(100, 250) / 10.0) : QString());
        Type(f_->txtToA, to);
        Type(f_->txtByA, by);
        edited_ = true;
    }

    void PressGrow() {
        const int steps[] = {1, 2, 5, 5, 5, 10};
        const int from = std::max<int>(LastAge(), rt::CInt(rt::Val(f_->txtFromA->text().toStdString())));
        const QString to = QString::number(std::min(60, from + Pick(0, 25)));
        const QString by = QString::number(steps[rng_() % 6]);
        Type(f_->txtToA, to);
        Type(f_->txtByA, by);
        const bool unprompted = f_->cmdGrow->isEnabled() && !edited_ && DataRows() > 0;
        const std::size_t boxes = msgs_->boxes.size();
        const int rows = f_->flxMain->Rows();
        Click(f_->cmdGrow, "Grow to " + to.toStdString() + " by " + by.toStdString());
        for (std::size_t i = boxes; i < msgs_->boxes.size(); ++i)
            if (unprompted && msgs_->boxes[i].prompt.rfind("Changes are not allowed", 0) == 0)
                why_ += "Grow refused a change nobody made; ";
        if (f_->flxMain->Rows() != rows) edited_ = false;
    }

    void PressThin() { Click(f_->cmdThin, "Thin"); }

    // A prescription typed into the thinning window and computed.
    void Prescribe() {
        frmThin* t = ThinShown();
        if (!t) {
            done_.push_back("prescribe (no thinning window)");
            return;
        }
        const double preB = rt::Val(t->lblPreB->text().toStdString());
        const double preN = rt::Val(t->lblPreN->text().toStdString());
        const double preV = rt::Val(t->lblPreV->text().toStdString());
        // Over a computed thinning the user presses Clear first, or types
        // straight over it.
        std::string what;
        if (!t->cmdThin->isEnabled() && rng_() % 2) {
            what = "Clear, ";
            QTest::mouseClick(t->cmdClear, Qt::LeftButton);
        }
        for (QLineEdit* b : {t->txtRemB, t->txtRemN, t->txtRemV, t->txtPostB, t->txtPostN, t->txtPostV}) b->clear();
        // One of the ways the window takes now (the loop takes a volume only).
        struct Way {
            QLineEdit* box;
            QLineEdit* second;
            double pre;
            bool removal;
            const char* unit;
            const char* pattern;
        };
        const Way ways[] = {
            {t->txtRemB, nullptr, preB, true, " m2/ha", "0.0"},  {t->txtRemN, nullptr, preN, true, " stems", "0"},
            {t->txtRemV, nullptr, preV, true, " m3/ha", "0"},    {t->txtPostB, nullptr, preB, false, " m2/ha", "0.0"},
            {t->txtPostN, nullptr, preN, false, " stems", "0"}, {t->txtRemB, t->txtRemN, preB, true, " m2/ha", "0.0"},
        };
        std::vector<const Way*> open;
        for (const Way& w : ways)
            if (w.box->isEnabled() && (!w.second || w.second->isEnabled())) open.push_back(&w);
        if (open.empty()) {
            done_.push_back("prescribe (no box open)");
            return;
        }
        const Way& w = *open[rng_() % open.size()];
        const double share = Pick(5, 45) / 100.0;
        const std::string value = rt::Format(w.pre * (w.removal ? share : 1 - share), w.pattern);
        what += std::string(w.removal ? "removal " : "post ") + value + w.unit;
        Type(w.box, QString::fromStdString(value));
        if (w.second) {
            const std::string stems = rt::Format(preN * share, "0");
            what += " and " + stems + " stems";
            Type(w.second, QString::fromStdString(stems));
        }
        done_.push_back("prescribe " + what);
        QTest::mouseClick(t->cmdThin, Qt::LeftButton);
    }

    void Accept() { ThinButton("Accept"); }
    void ClearThinning() { ThinButton("Clear"); }
    void CancelThinning() { ThinButton("Cancel"); }
    void ClearAll() { Click(f_->cmdClear, "Clear All"); }
    // Thinned models (even indices) more often than un-thinned ones: they
    // have the longer roads.
    void AnotherModel() { ChooseModel(AModel()); }
    int AModel() { return static_cast<int>(rng_() % 4 == 0 ? 1 + 2 * (rng_() % 5) : 2 * (rng_() % 5)); }
    void SwitchGrid() { Click(f_->cmdSwithcFlex, "switch grid"); }
    void ResetGrowFrom() { Click(f_->cmdTest, "Reset Grow From"); }
    void Menu(int item, const std::string& what) {
        done_.push_back(what);
        f_->mnuEdit[static_cast<std::size_t>(item)]->trigger();
    }
    void Summarize() { Menu(3, "Edit > Summarize"); }
    void CopyTable() { Menu(0, "Edit > Copy Stand Projections"); }
    void CopySummary() { Menu(4, "Edit > Copy Summary"); }
    void EditClearAll() {
        Menu(2, "Edit > Clear All");
        edited_ = false;
    }

    // The products window is modal: it is closed as soon as it is up.
    static void CloseModalSoon() {
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
    }
    frmAssort* AssortShown() const {
        frmAssort* a = Reg().IfLoaded<frmAssort>();
        return a && a->isVisible() ? a : nullptr;
    }
    // A row of the table on show chosen and assorted from the main window.
    void AssortRow() {
        const int n = DataRows();
        const int r = n > 0 ? Pick(1, n) : 0;
        if (r > 0) {
            f_->flxMain->SetRow(r);
            f_->flxMain->SetRowSel(r);
        }
        CloseModalSoon();
        Click(f_->cmdAssort, "Assort row " + std::to_string(r));
    }
    void AssortThinning() {
        frmThin* t = ThinShown();
        if (!t) {
            done_.push_back("thinning Assort (no thinning window)");
            return;
        }
        const int which = Pick(0, 2);
        QPushButton* b = t->cmdAssort[static_cast<std::size_t>(which)];
        CloseModalSoon();
        done_.push_back("thinning Assort " + std::to_string(which) + (b->isEnabled() ? "" : " (disabled)"));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void AssortOk() {
        frmAssort* a = AssortShown();
        if (!a) {
            done_.push_back("assortment OK (no assortment window)");
            return;
        }
        done_.push_back("assortment OK");
        QTest::mouseClick(a->cmdOK, Qt::LeftButton);
    }
    void DoubleClickRow() {
        const int r = Pick(1, DataRows());
        FlexGridView& g = *f_->flxMain;
        g.SetRow(r);
        g.Refresh();
        g.scrollTo(g.model()->index(r - 1, 1));
        const QPoint at = g.visualRect(g.model()->index(r - 1, 1)).center();
        CloseModalSoon();
        done_.push_back("double-click row " + std::to_string(r));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    void ThinButton(const std::string& which) {
        frmThin* t = ThinShown();
        if (!t) {
            done_.push_back(which + " (no thinning window)");
            return;
        }
        QPushButton* b = which == "Accept" ? t->cmdAccept : which == "Clear" ? t->cmdClear : t->cmdCancel;
        const std::string shape = Shape();
        done_.push_back("thinning window " + which + (b->isEnabled() ? "" : " (disabled)"));
        QTest::mouseClick(b, Qt::LeftButton);
        if (Shape() != shape) edited_ = false;
    }

    void Loop() {
        frmThin* t = ThinShown();
        if (!t || !t->fraLoop->isVisible()) {
            done_.push_back("loop (no loop frame)");
            return;
        }
        const QString freq = QString::number(rng_() % 2 ? 5 : 10), until = QString::number(LastAge() + Pick(5, 20));
        done_.push_back("loop every " + freq.toStdString() + " until " + until.toStdString() +
                        (t->cmdLoop->isEnabled() ? "" : " (disabled)"));
        if (!t->chkActivLoop->isChecked()) QTest::mouseClick(t->chkActivLoop, Qt::LeftButton);
        Type(t->txtThinFreq, freq);
        Type(t->txtThinUntil, until);
        Type(f_->txtToA, QString::number(LastAge()));
        const std::string shape = Shape();
        QTest::mouseClick(t->cmdLoop, Qt::LeftButton);
        if (Shape() != shape) edited_ = false;
    }

    void FinalHarvest() {
        Click(f_->cmdFinalCut, "Final Harvest");
        // A Yes to the offer starts the cash flow anew.
        if (f_->cmdNPV->isEnabled()) costs_.clear();
    }

    // The costs typed into the cash flow stay at their ages while the cash
    // flow lasts (deletions behind it included) and those ages are in it.
    void KeptCosts() {
        if (!f_->cmdNPV->isEnabled()) costs_.clear();
        const rt::Array2<double>& tab = s_.D.NpvTab;
        for (auto c = costs_.begin(); c != costs_.end();) {
            long k = tab.Empty() ? -1 : tab.LBound(1);
            while (k >= 0 && k <= tab.UBound(1) && rt::NumText(tab(k, 0)) != c->first) ++k;
            if (k < 0 || k > tab.UBound(1)) {
                c = costs_.erase(c);
                continue;
            }
            if (tab(k, 2) != c->second)
                why_ += "the cost of " + rt::NumText(c->second) + " typed at " + c->first + " is now " +
                        rt::NumText(tab(k, 2)) + "; ";
            ++c;
        }
    }

    void Npv() {
        Click(f_->cmdNPV, "NPV");
        frmNPV* w = Reg().IfLoaded<frmNPV>();
        if (!w || !w->isVisible()) return;
        // Now and then a cost typed into a year of the cash flow.
        if (rng_() % 2 && w->NPV_Grid->Rows() > 1) {
            const int r = Pick(1, w->NPV_Grid->Rows() - 1);
            const QString cost = QString::number(Pick(1, 999));
            w->NPV_Grid->SetRow(r);
            w->NPV_Grid->SetCol(2);
            QTest::keyClicks(w->NPV_Grid, cost);
            const std::string age = w->NPV_Grid->TextMatrix(r, 0);
            costs_[age] = rt::Val(w->NPV_Grid->TextMatrix(r, 2));
            done_.back() += ", cost " + w->NPV_Grid->TextMatrix(r, 2) + " at " + age;
        }
        const QString rate = QString::number(Pick(0, 8));
        done_.back() += ", rate " + rate.toStdString() + ", Compute";
        Type(w->txtInterestRate, rate);
        QTest::mouseClick(w->cmdNPV, Qt::LeftButton);
        if (rng_() % 3 == 0) {
            done_.back() += ", closed";
            w->close();
        }
    }

    void DeleteRows() {
        const int rows = f_->flxMain->Rows();
        if (rows < 2) {
            done_.push_back("delete (no rows)");
            f_->mnuEdit[1]->trigger();
            return;
        }
        int r1 = Pick(1, rows - 1), r2 = Pick(1, rows - 1);
        if (rng_() % 2) r2 = std::min(rows - 1, r1 + Pick(0, 2));
        done_.push_back("delete rows " + std::to_string(r1) + " to " + std::to_string(r2));
        f_->flxMain->SetRow(r1);
        f_->flxMain->SetRowSel(r2);
        f_->mnuEdit[1]->trigger();
        if (f_->flxMain->Rows() != rows) edited_ = false;
    }

    void DragRow() {
        const int n = DataRows();
        if (n < 1 || f_->flxMain->isHidden()) {
            done_.push_back("drag (no row on show)");
            return;
        }
        const int r = Pick(1, n);
        const bool dropped = DropRowOnGrowFrom(*f_, r);
        done_.push_back("drag row " + std::to_string(r) + (dropped ? "" : " (no drag)"));
        if (dropped) edited_ = true;
    }

    // The rows and which of them are thinned: what changes when a thinning is
    // accepted or the table grows.
    std::string Shape() const {
        std::string shape;
        const FlexGridData& g = *f_->flxMain;
        for (int r = 1; r < g.Rows(); ++r)
            shape += g.TextMatrix(r, 0) + (s_.D.ThinRow.InBounds(r) && s_.D.ThinRow(r) ? "T " : " ");
        return shape;
    }

    TestSession ts_;
    Session& s_ = ts_.s;
    std::mt19937 rng_;
    RandomAnswers* msgs_ = nullptr;
    frmMain* f_ = nullptr;
    std::size_t logged_ = 0;
    bool edited_ = false;   // the Grow-from boxes hold what the user put there
    std::vector<std::string> done_;
    std::string why_;
    std::map<std::string, double> costs_;   // typed into the cash flow, by age
};

}  // namespace

TEST(RandomRoads, EveryRowKeepsItsRecordAndTheCommandsFollowTheTable) {
    const unsigned seed = FromEnv("KELVRIN_ROAD_SEED", kSeed);
    const int roads = static_cast<int>(FromEnv("KELVRIN_ROAD_COUNT", kRoads));
    for (int i = 0; i < roads; ++i) {
        Road road(seed + static_cast<unsigned>(i));
        for (int k = 0; k < kActions; ++k) {
            if (!road.Step()) {
                FAIL() << "road of seed " << seed + static_cast<unsigned>(i) << " (KELVRIN_ROAD_SEED="
                       << seed + static_cast<unsigned>(i) << " KELVRIN_ROAD_COUNT=1) broke a rule: " << road.Why()
                       << "\nafter:\n"
                       << road.Actions();
                return;
            }
        }
        if (FromEnv("KELVRIN_ROAD_PRINT", 0) == 1)
            std::cout << "road of seed " << seed + static_cast<unsigned>(i) << ":\n" << road.Actions();
    }
}
