// The stand-table grid: projection rows, increments, yield class and the
// header rows of the two grids.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "MiscMain.h"
#include "frmMain.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Runtime.h"

namespace {

constexpr int GridCols = 26;

// Blank captions at 7, 16 and 23 part the column groups. The order is relied on elsewhere by
// number: the Grow-from refills read columns 17, 18 and 19 as stocking, DBH and basal area, so
// moving a caption means moving those numbers too.
const std::array<const char*, GridCols> MainCaptions{
    "Age",  "Top Ht", "N/ha", "DBH",      " BA",              " V/N", " V/ha", " ",     "N/ha",
    "DBH",  " BA",    " V/N", " V/ha",    " € / ha",          "Tot Vol ", " €  Tot", " ",   "N/ha",
    " DBH", " BA",    " V/N", " V/ha",    " Tot Vol",         " ",        " CAI",    " MAI"};

}  // namespace

frmMain& MainWindow(Session& s) {
    if (!s.Windows) s.Windows = std::make_unique<WindowRegistry>(s);
    return WindowRegistry::Of(s)->Get<frmMain>();
}

namespace Misc {

// SetText writes to the current cell, so row 0 is selected first. Afterwards row 0, column 25
// stays current; a caller that needs another row must select it again.
void SetMainGridHeader(Session& s) {
    FlexGridView& g = *MainWindow(s).flxMain;
    g.SetRow(0);
    g.SetCol(0);
    for (int c = 0; c < GridCols; ++c) {
        g.SetCol(c);
        g.SetText(MainCaptions[static_cast<std::size_t>(c)]);
    }
}

void ResetVolTable(Session& s) { s.D.YieldTab.ReDim(0, 4, 0, 0); }

void FormatSummaryGrid(Session& s) {
    frmMain& f = MainWindow(s);
    FlexGridView& m = *f.flxMain;
    FlexGridView& g = *f.flxSummary;
    g.SetWidthTwips(m.WidthTwips());
    for (int c = 0; c < 8; ++c) g.SetColWidth(c, m.ColWidth(c));
    const int copyOf[18] = {2, 3, 4, 5, 6, 6, 6, 6, 7, 2, 3, 4, 5, 6, 6, 7, 2, 2};
    // Each source column is below 8, so its width was set by the loop above. Column 8 takes
    // copyOf[0] = 2, the width of N/ha; column 13 takes copyOf[5] = 6.
    for (int c = 8; c < GridCols; ++c) g.SetColWidth(c, g.ColWidth(copyOf[c - 8]));
    for (int c = 0; c <= 22; ++c) g.SetColAlignment(c, 0);
}

void SetSummaryGridHeader(Session& s) {
    static const std::array<const char*, 23> captions{
        "Age",  "Top Ht", "N/ha", "DBH",  " BA",  " V/N", " V/ha",    " ",        "N/ha",  "DBH",  " BA",    " V/N",
        " V/ha", "Tot Vol ", "Tot Val", " ", "N/ha", " DBH", " BA", " V/N", " V/ha", " Tot Vol", " Tot Val"};
    FlexGridView& g = *MainWindow(s).flxSummary;
    g.SetRow(0);
    g.SetCol(0);
    for (int c = 0; c < 23; ++c) g.SetTextMatrix(0, c, captions[static_cast<std::size_t>(c)]);
}

void UpdateMAICell(Session& s, int16_t& row) { UpdateMAICell(s, *MainWindow(s).flxMain, row); }

int16_t GetTableYears(Session& s) { return GetTableYears(*MainWindow(s).flxMain); }

int16_t GridColsWidth(Session& s) {
    FlexGridView& g = *MainWindow(s).flxMain;
    int16_t sum = 0;
    for (int c = 0; c < GridCols; ++c) {
        g.SetCol(c);
        // The total must fit 16 bits: 26 columns of 1260 twips make 32760, just under the limit of
        // 32767. The walk leaves column 25 current.
        sum = rt::CInt(static_cast<double>(sum) + g.ColWidth(c));
    }
    return sum;
}

void AppendGrid(Session& s, int16_t& kind) {
    frmMain& f = MainWindow(s);
    FlexGridView& g = *f.flxMain;
    auto step = [&](int line, auto&& fn) { return LogAndResume(s, loc::Misc_AppendGrid, line, fn); };

    // The label's text and tooltip go in and come back through yc, so whatever AppendGridRows
    // leaves unchanged is written back as it was.
    YieldClassText yc{f.lblYC->text().toStdString(), f.lblYC->toolTip().toStdString()};
    AppendGridRows(s, g, kind, yc);
    f.lblYC->setText(QString::fromStdString(yc.text));
    f.lblYC->setToolTip(QString::fromStdString(yc.toolTip));

    // SetGrowFromAfterGrow reads the current row, so the last row has to be selected here. Each of
    // these four steps is trapped by itself: a failure is logged and the next one still runs.
    step(22, [&] { g.SetRow(g.Rows() - 1); });                                    // 5
    step(23, [&] {                                                                 // 6
        // Rows counts the header, so this starts with the twentieth row below it.
        if (g.Rows() >= 21) g.SetWidthTwips(GridColsWidth(s) + 350);
    });
    step(24, [&] { g.SetTabStop(true); });                                         // 7
    step(25, [&] {                                                                 // 8
        f.cmdClear->setEnabled(true);
        f.cmdClear->setVisible(true);
    });
}

}  // namespace Misc
