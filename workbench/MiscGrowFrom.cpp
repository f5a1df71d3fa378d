// The Grow-from boxes: written from a stand state, refilled from the stand
// table, compared with it; and the Forest ID boxes.
#include <QLineEdit>

#include "MiscMain.h"
#include "operations/MiscThin.h"
#include "frmMain.h"
#include "platform/WidgetText.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Runtime.h"

namespace {

void Put(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

// A text read as a 16-bit integer; one that is not a number is a type mismatch.
int16_t IntOf(const std::string& text) {
    if (!rt::IsNumeric(text)) throw rt::RuntimeError(rt::ErrTypeMismatch);
    return rt::CInt(rt::Val(text));
}

// One refill: each box gets the text of a column of grid row `row`.
struct Fill {
    QLineEdit* box;
    int col;
};
void FillFromRow(const FlexGridData& g, int row, std::initializer_list<Fill> fills) {
    for (const Fill& f : fills) Put(f.box, g.TextMatrix(row, f.col));
}

// The stand a thinned row leaves: its age and top height, and the stocking,
// mean DBH and basal area after its thinning.
void FillAfterThinning(frmMain& f, const FlexGridData& g, int row) {
    FillFromRow(g, row, {{f.txtFromA, 0}, {f.txtFromH, 1}, {f.txtFromN, 17}, {f.txtFromD, 18}, {f.txtFromB, 19}});
}

}  // namespace

namespace Misc {

bool SetGrowFrom(Session& s, float& Age, float& BasalArea, float& Stocking, float& TopHeight, float& ToAgeV,
                 float& ByStep) {
    frmMain& f = MainWindow(s);
    bool wrote = false;
    LogAndLeave(s, loc::Misc_SetGrowFrom, [&](int& line) {
        line = 1;
        s.D.ToAge = TextOf(f.txtToA);
        // Each box is written when its value is positive, emptied otherwise
        // (a write replaces the whole text, so it needs no emptying first).
        auto write = [&](QLineEdit* box, float value, const char* pattern) {
            if (value > 0) {
                Put(box, rt::Format(value, pattern));
                wrote = true;
            } else {
                box->clear();
            }
        };
        line = 2;
        write(f.txtFromA, Age, "##0");
        line = 3;
        f.txtFromD->clear();
        write(f.txtFromB, BasalArea, "##0.00");
        line = 4;
        write(f.txtFromN, Stocking, "#####0");
        line = 5;
        write(f.txtFromH, TopHeight, "##0.0");
        line = 6;
        write(f.txtToA, ToAgeV, "##0");
        line = 7;
        if (ByStep >= 0) {
            Put(f.txtByA, rt::Format(ByStep, "##0"));
            wrote = true;
        }
    });
    return wrote;
}

void SetGrowFromAfterThin(Session& s) {
    frmMain& f = MainWindow(s);
    LogAndLeave(s, loc::Misc_SetGrowFromAfterThin, [&](int& line) {
        const FlexGridView& g = *f.flxMain;
        const int row = g.Row();
        // The thinned row is the last one projected: the next projection
        // starts at its age, in a loop too.
        line = 1;
        Put(f.txtFromA, g.TextMatrix(row, 0));
        line = 2;
        Put(f.txtFromH, g.TextMatrix(row, 1));
        line = 3;
        Put(f.txtFromN, ThinPostNText(s));
        line = 4;
        Put(f.txtFromD, g.TextMatrix(row, 18));
        line = 5;
        Put(f.txtFromB, g.TextMatrix(row, 19));
        line = 6;
        Put(f.txtFromVAT, g.TextMatrix(row, 21));
        line = 7;
        const std::string freq = ThinFreqText(s);
        if (!freq.empty())
            Put(f.txtToA, rt::NumText(rt::CInt(static_cast<double>(IntOf(s.D.ToAge)) + IntOf(freq))));
        else
            f.txtToA->clear();
    });
}

void SetGrowFromAfterGrow(Session& s) {
    frmMain& f = MainWindow(s);
    const FlexGridView& g = *f.flxMain;
    // The next projection starts where this one ended: the age of the last
    // row written, which may lie short of the Grow-to age typed.
    FillFromRow(g, g.Row(),
                {{f.txtFromA, 0}, {f.txtFromH, 1}, {f.txtFromN, 2}, {f.txtFromD, 3}, {f.txtFromB, 4}, {f.txtFromVAT, 21}});
    f.txtToA->clear();
}

void SetGrowFromRow(Session& s) {
    frmMain& f = MainWindow(s);
    const FlexGridView& g = *f.flxMain;
    const int row = g.Row();
    // A thinned row is grown on from the stand its thinning left, as the
    // refill after an accepted thinning has it.
    if (s.D.ThinRow.InBounds(row) && s.D.ThinRow(row))
        FillAfterThinning(f, g, row);
    else
        FillFromRow(g, row, {{f.txtFromA, 0}, {f.txtFromH, 1}, {f.txtFromN, 2}, {f.txtFromD, 3}, {f.txtFromB, 4}});
}

void RestoreGrowFromRow(Session& s) {
    frmMain& f = MainWindow(s);
    const FlexGridView& g = *f.flxMain;
    // The projection goes on from the last row, whichever row is selected.
    FillAfterThinning(f, g, g.Rows() - 1);
}

bool GrowFromChanged(Session& s) {
    frmMain& f = MainWindow(s);
    const FlexGridView& g = *f.flxMain;
    if (g.Rows() <= 1) return false;
    const int row = g.Rows() - 1;
    const Fill compared[] = {{f.txtFromA, 0}, {f.txtFromN, 17}, {f.txtFromH, 1}, {f.txtFromB, 19}};
    for (const Fill& c : compared)
        if (TextOf(c.box) != g.TextMatrix(row, c.col)) return true;
    return false;
}

void ClearForestID(Session& s) {
    frmMain& f = MainWindow(s);
    for (QLineEdit* box : {f.txtFName, f.txtFComp, f.txtFSubC, f.txtSCArea, f.txtRedu, f.txtNetArea}) box->clear();
}

}  // namespace Misc
