// The main window's Thin command and threshold message, the thinning line of
// the stand table, and the main window's side of the thinning window.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "MiscMain.h"
#include "MiscThinRows.h"
#include "engine/Grow.h"
#include "frmMain.h"
#include "operations/MiscThin.h"
#include "operations/frmThin.h"
#include "platform/Centre.h"
#include "platform/WidgetText.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "standtable/ThinLine.h"

namespace {

// A grid cell read as a whole number, half to even; not a number is a type
// mismatch.
int16_t WholeCell(const FlexGridData& g, int r, int c) {
    const std::string& t = g.TextMatrix(r, c);
    if (!rt::IsNumeric(t)) rt::Raise(rt::ErrTypeMismatch);
    return rt::CInt(rt::Val(t));
}

}  // namespace

void frmMain::ConnectThinHandlers() {
    connect(cmdThin, &QPushButton::clicked, this, [this] { cmdThin_Click(); });
}

// ------------------------------------------------------------ Thin command

void frmMain::cmdThin_Click() { ThinCommand(); }

// Gives true once frmThinLoad has succeeded, even if a later step ends early; the refusals before
// it leave the result false. The value of line tells the log how far the command had got.
bool frmMain::ThinCommand() {
    Declarations& d = s_.D;
    bool loaded = false;
    LogAndLeave(s_, loc::frmMain_cmdThin_Click, [&](int& line) {
        FlexGridView& g = *flxMain;
        const int last = g.Rows() - 1;
        line = 1;
        d.MsgTitle = title::Long;
        d.MsgStyle = 48;

        line = 2;
        // RowSel is the far end of the selection. With a last row aged 45 and a selection ending
        // on a row aged 30, the message says that 45 years cannot be thinned at age 30, and the
        // selection has moved to the last row, so a repeated command gets past this test.
        if (g.RowSel() != last) {
            // Read before the selection moves, because afterwards RowSel no longer points at the
            // row the user chose.
            const int16_t farAge = rt::CInt(d.StandTable(g.RowSel()).Age);
            g.SetRow(last);
            g.SetRowSel(last);
            const int16_t lastAge = rt::CInt(d.StandTable(last).Age);
            Misc::ShowMsg(s_,
                          "A Sub-Compartment of " + rt::NumText(lastAge) + " years of age " + "\r\n" +
                              "cannot be thinned at age " + rt::NumText(farAge),
                          48, d.MsgTitle);
            d.ThinPending = true;
            return;
        }
        line = 3;
        // RowSel is the last row by now, so a different Row means that the selection spans several
        // rows.
        if (g.Row() != last) {
            Misc::ShowMsg(s_, "FAULT - Thinning requires selection of a \n\rsingle Growth Projection row.", 48,
                          d.MsgTitle);
            return;
        }
        line = 4;
        const int r = g.Row();
        if (!d.GrowthRow(r)) {
            Misc::ShowMsg(s_, "FAULT - Thinning requires that the selected row be a Growth Projection row.", 48,
                          d.MsgTitle);
            return;
        }
        line = 5;
        // The last row already carries a removal; growing has to add a new row before another
        // thinning can start.
        if (d.StandTable(r).BaRemoved > 0) {
            Misc::ShowMsg(s_, "Please grow the Sub-Compartment  before thinning again.", 48, d.MsgTitle);
            d.ThinPending = true;
            return;
        }
        line = 6;
        // Inside the thinning loop the threshold message is left out, so it does not interrupt
        // each round.
        if (!d.InThinLoop) TrhesholdInfo();
        line = 7;
        if (!Misc::frmThinLoad(s_, g)) return;
        loaded = true;
        line = 8;
        // In the loop the window is loaded but not shown from here, and the question about
        // frequency is not asked; the caller goes on from the true result.
        if (d.InThinLoop) {
            d.ThinPending = true;
            return;
        }
        line = 9;
        frmThin& t = ThinWindow(s_);
        // Asked whenever GetFirstThin gives false, the state WriteThinLine leaves behind. With no
        // message service the answer counts as No, and loop mode is set to false.
        if (!d.GetFirstThin()) {
            const int answer =
                s_.Messages ? s_.Messages->Show("You now have the option of thinning only once\r\nOR \r\n"
                                                "to set a thinning frequency and intensity.\r\n\n"
                                                "Do you wish to set a thinning frequency and intensity ?",
                                                36, d.MsgTitle)
                            : vbNo;
            bool loop = answer == vbYes;
            SetThinLoopMode(s_, loop);
        }
        line = 10;
        Misc::CentreForm(s_, &t);
        t.show();
        t.raise();
        t.activateWindow();
        line = 11;
        // Read only after the loop question has been settled, and passed on to choose the input
        // mode.
        bool byVolume = t.fraLoop->isEnabled();
        Misc::SetThinInputMode(s_, byVolume);
        line = 12;
        d.ThinPending = true;
    });
    return loaded;
}

// Looks up the threshold by species and height. The first two letters of the model name give the
// species index, so a name starting with "DF" gives 2; a name that matches none of the five codes
// ends with a message.
void frmMain::TrhesholdInfo() {
    Declarations& d = s_.D;
    static const char* const species[5] = {"SS", "NS", "DF", "LP", "SP"};
    const std::string name = d.Model.ModelName;
    const std::string code = name.substr(0, 2);
    int sp = -1;
    for (int i = 0; i < 5; ++i)
        if (code == species[i]) sp = i;
    if (sp < 0) {
        // Shown straight, not through the shared message: the thinning window
        // loaded next takes its caption from the shared title.
        if (s_.Messages) s_.Messages->Show("Species not found! Please select a model in the Model Menu.", 64, "");
        return;
    }
    FlexGridView& g = *flxMain;
    g.SetCol(1);
    // The height comes from column 1 of the current row, which ThinCommand has already made sure
    // is the last one.
    int16_t h = WholeCell(g, g.Row(), 1);
    // Heights outside 10 to 30 use the nearest end: 8 is looked up as 10, and 34 as 30.
    h = std::clamp<int16_t>(h, 10, 30);
    const int16_t value = d.ThresholdBA(sp, h);
    std::string text = "The threshold BA for " + name + "\n\r\n";
    // Zero marks an entry without a calculated threshold. The text then quotes the entry one
    // height lower as a minimum, for example the one for 23 when the height is 24.
    if (value != 0)
        text += " is :  " + rt::NumText(value);
    else
        text += " is not calculated but would be\r\nequal or greater then :" + rt::NumText(d.ThresholdBA(sp, h - 1));
    Misc::ShowMsg(s_, text, 64, d.MsgTitle);
}

// ------------------------------------------------- the thinning window's link

FlexGridData& frmMain::StandGrid() { return *flxMain; }

bool frmMain::SetGrowFromState(float& Age, float& BasalArea, float& Stocking, float& TopHeight, float& ToAge,
                               float& ByStep) {
    return Misc::SetGrowFrom(s_, Age, BasalArea, Stocking, TopHeight, ToAge, ByStep);
}

void frmMain::WriteThinLine(int16_t& kind) { Misc::WriteThinLine(s_, kind); }

void frmMain::UpdateMAICell(int16_t& row) { Misc::UpdateMAICell(s_, row); }

void frmMain::AppendAsmtRows(std::string& modes) { Misc::AppendAsmtRows(s_, modes); }

void frmMain::SetGrowFromAfterThin() { Misc::SetGrowFromAfterThin(s_); }

// Leaves the buttons as SetCommandsForLastRow does for a thinned last row: Grow on, Thin and the
// final harvest off. FollowSummary lets a summary built earlier list the new removal.
void frmMain::ReadyToGrowOn() {
    FollowSummary();
    cmdGrow->setEnabled(true);
    cmdThin->setEnabled(false);
    // A thinning row takes no final harvest until the stand has grown on.
    cmdFinalCut->setEnabled(false);
    txtToA->setFocus();
    show();
}

void frmMain::ShowGrowFromSiteIndex() {
    // Cleared first, so that the label stays blank when GetSI gives false.
    lblSI->clear();
    float age = rt::CSng(rt::Val(TextOf(txtFromA)));
    float h = rt::CSng(rt::Val(TextOf(txtFromH)));
    if (Grow::GetSI(s_, age, h)) lblSI->setText(QString::fromStdString(rt::Format(s_.D.SiteIndex, "#.0")));
}

void frmMain::ShowMainWindow() { show(); }

std::string frmMain::GrowToText() { return TextOf(txtToA); }

std::string frmMain::GrowStepText() { return TextOf(txtByA); }

void frmMain::FocusGrowTo() { txtToA->setFocus(); }

// cmdGrow_Click returns nothing, so success is read from its effects: the table must have gained
// rows and Grow must be disabled. Going from 6 rows to 9 with Grow still enabled gives false.
bool frmMain::GrowOn() {
    const int before = flxMain->Rows();
    cmdGrow_Click();
    // A thinned model that has grown waits for its next thinning.
    return flxMain->Rows() > before && !cmdGrow->isEnabled();
}

bool frmMain::ThinLastRow() { return ThinCommand(); }

// ------------------------------------------------- the thinning line

namespace Misc {

// Only kind 1 writes to the table; other values just clear the first-thin flag. When the writing
// fails, the flag keeps its value.
void WriteThinLine(Session& s, int16_t& kind) {
    if (kind == 1) {
        frmMain& f = MainWindow(s);
        const bool written = LogAndLeave(s, loc::Misc_WriteThinLine, [&](int& line) {
            line = 0;
            frmThin& t = ThinWindow(s);
            // The figures are taken as text from the thinning window's controls, and the net area
            // from the main window, so both must still hold the accepted values at this point.
            const ThinLineTexts texts{TextOf(t.lblPostD), TextOf(t.txtPostB), TextOf(t.lblPostMV),
                                      TextOf(t.txtPostV), TextOf(f.txtNetArea)};
            WriteThinLineCells(s, *f.flxMain, texts, line);
        });
        if (!written) return;
    }
    s.D.LetFirstThin(false);
}

}  // namespace Misc
