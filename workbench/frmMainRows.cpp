// The stand table's rows: deleting them (Edit > "&Delete Line(s)"), dragging
// a growth row into the Grow-from boxes, and the grid's other mouse handlers.
#include <QCoreApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "MiscMain.h"
#include "Resets.h"
#include "engine/Grow.h"
#include "frmMain.h"
#include "operations/MiscThin.h"
#include "operations/frmThin.h"
#include "platform/EventBoundary.h"
#include "platform/ManualDrag.h"
#include "platform/Twips.h"
#include "platform/WidgetText.h"
#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "standtable/RowDeletion.h"
#include "standtable/StandTable.h"
#include "valuation/frmNPV.h"

namespace {

// The drag cursors beside the executable.
constexpr const char* DragStartIcon = "Drag1pg.ico";
constexpr const char* DropIcon = "Drop1pg.ico";
constexpr const char* NoDropIcon = "W95mbx01.ico";

// Mouse buttons and shift state as the handlers receive them.
int ButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The mouse and drag events of the stand table and of the controls a row can
// be dragged over.
class RowEvents : public QObject {
public:
    RowEvents(Session& s, frmMain& m) : QObject(&m), s_(s), m_(m) {}

    // A control over which the drag of a row sets the drag cursor (`icon`,
    // or none) and which takes the drop or not.
    void Watch(QWidget* w, bool takesDrop, const char* icon) {
        spots_[w] = {takesDrop, icon};
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
    void WatchGrid(QWidget* viewport) {
        grid_ = viewport;
        viewport->setMouseTracking(true);
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (o == grid_ && GridEvent(ev)) return true;
        const auto spot = spots_.find(static_cast<QWidget*>(o));
        if (spot != spots_.end() && DragEvent(spot->second, ev)) return true;
        return QObject::eventFilter(o, ev);
    }

private:
    struct Spot {
        bool takesDrop;
        const char* icon;
    };

    bool GridEvent(QEvent* ev) {
        switch (ev->type()) {
        case QEvent::MouseButtonPress: {
            if (inPress_) return false;
            // The grid takes the click first (current row, selection), then
            // the handler sees it, as the grid control did.
            auto* me = static_cast<QMouseEvent*>(ev);
            inPress_ = true;
            QCoreApplication::sendEvent(grid_, ev);
            inPress_ = false;
            const QPoint at = grid_->mapTo(m_.flxMain, me->position().toPoint());
            const int button = ButtonCode(me->button()), shift = ShiftCode(me->modifiers());
            const auto x = static_cast<float>(PixelsToTwips(at.x(), m_.flxMain));
            const auto y = static_cast<float>(PixelsToTwips(at.y(), m_.flxMain));
            RunHandler(s_, [&] { m_.flxMain_MouseDown(button, shift, x, y); });
            return true;
        }
        case QEvent::MouseMove: RunHandler(s_, [&] { m_.flxMain_MouseMove(); }); return false;
        case QEvent::MouseButtonDblClick:
            RunHandler(s_, [&] { m_.flxMain_DblClick(); });
            return false;
        default: return false;
        }
    }

    bool DragEvent(const Spot& spot, QEvent* ev) {
        const auto t = ev->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop) return false;
        auto* de = static_cast<QDropEvent*>(ev);
        ManualDrag* drag = m_.DragSource;
        // Drags from elsewhere keep the controls' own handling.
        if (!drag || !drag->IsOurs(de)) return false;
        // A control that takes no drop still answers the drag, or the drag
        // would go on to the control around it, which might take it.
        de->setDropAction(spot.takesDrop ? Qt::MoveAction : Qt::IgnoreAction);
        de->accept();
        if (t == QEvent::Drop) {
            if (spot.takesDrop) RunHandler(s_, [&] { m_.UseFlxRow(); });
        } else if (spot.icon) {
            drag->SetDragIcon(LoadDragCursor(s_.AppPath(spot.icon)));
        }
        return true;
    }

    Session& s_;
    frmMain& m_;
    QWidget* grid_ = nullptr;
    bool inPress_ = false;
    std::map<QWidget*, Spot> spots_;
};

}  // namespace

void frmMain::ConnectRowHandlers() {
    auto* events = new RowEvents(s_, *this);
    events->WatchGrid(flxMain->viewport());
    DragSource = new ManualDrag(lblDrag);

    // Drop targets: the frame "Grow from ...", its frame "Basal Area", the
    // labels of stocking and top height and four of the boxes.
    events->Watch(fraGrowFrom, true, DropIcon);   // fraGrowFrom_DragDrop, _DragOver
    events->Watch(Frame5, true, DropIcon);        // Frame5_DragDrop, _DragOver
    for (QWidget* w : std::initializer_list<QWidget*>{lblN, lblTOPH, txtFromA, txtFromB, txtFromN, txtFromH})
        events->Watch(w, true, nullptr);
    // Areas that show the no-drop cursor: the grid, the window background
    // and the frame "Grow to ...".
    events->Watch(flxMain->viewport(), false, NoDropIcon);   // flxMain_DragOver
    events->Watch(centralWidget(), false, NoDropIcon);       // Form_DragOver
    events->Watch(fraGrowTo, false, NoDropIcon);             // fraGrowTo_DragOver
    // The other controls of the Grow-from area take no drop and leave the
    // cursor as it is.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblFromA, txtFromD, lblD, lblB, Label2, lblSI, Label1, txtFromVAT})
        events->Watch(w, false, nullptr);
}

// ------------------------------------------------------------- drag a row

void frmMain::flxMain_MouseDown(int Button, int Shift, float X, float Y) {
    (void)Button;   // any button
    FlexGridView& g = *flxMain;
    // The row under the pointer: 0 over the header, -1 below the last row.
    const int y = TwipsToPixels(Y, &g) - g.viewport()->y();
    int mouseRow = 0;
    if (y >= 0) {
        const int r = g.rowAt(y);
        mouseRow = r < 0 ? -1 : r + g.FixedRows();
    }
    const int row = g.Row();
    if (mouseRow <= 0) return;
    if (!s_.D.GrowthRow.InBounds(row) || !s_.D.GrowthRow(row)) return;
    if (g.RowSel() != row) return;
    if (Shift <= 0) return;

    // The label over the current row as the grid shows it, kept inside the
    // grid when the row is scrolled out of view.
    const int rowHeight = std::max(1, g.rowHeight(row - g.FixedRows()));
    const QPoint rowTop =
        g.viewport()->mapTo(lblDrag->parentWidget(), QPoint(0, g.rowViewportPosition(row - g.FixedRows())));
    const int top = std::clamp(rowTop.y(), g.y(), std::max(g.y(), g.y() + g.height() - rowHeight));
    lblDrag->setGeometry(g.x(), top, g.width(), rowHeight);

    DragSource->SetDragIcon(LoadDragCursor(s_.AppPath(DragStartIcon)));
    const QPoint pointer = g.mapTo(lblDrag->parentWidget(), QPoint(TwipsToPixels(X, &g), TwipsToPixels(Y, &g)));
    DragSource->Drag(pointer - lblDrag->pos());
}

void frmMain::flxMain_MouseMove() {
    const QString tip = QStringLiteral("Select a Growth Projection year before clicking Assort");
    flxMain->setToolTip(tip);
    flxMain->viewport()->setToolTip(tip);
}

void frmMain::flxMain_DblClick() {
    // A shortcut to the command, which runs only when its button would: after
    // a final harvest, for instance, the harvested row is never thinned.
    if (!Grow::IsUnthinnedModel(s_)) {
        if (cmdThin->isEnabled()) cmdThin_Click();
    } else if (cmdAssort->isEnabled()) {
        cmdAssort_Click();
    }
}

void frmMain::UseFlxRow() {
    int line = 0;
    try {
        const FlexGridView& g = *flxMain;
        const int row = g.Row();
        line = 1;
        txtFromA->setText(QString::fromStdString(g.TextMatrix(row, 0)));
        line = 2;
        txtFromH->setText(QString::fromStdString(g.TextMatrix(row, 1)));
        line = 3;
        txtFromN->setText(QString::fromStdString(g.TextMatrix(row, 2)));
        line = 4;
        txtFromD->clear();
        line = 5;
        txtFromB->setText(QString::fromStdString(g.TextMatrix(row, 4)));
        line = 6;
        txtToA->clear();
        line = 7;
        txtToA->setFocus(Qt::OtherFocusReason);
    } catch (const rt::RuntimeError& e) {
        Misc::ShowMsg(s_, "ERROR - difficulty in transferring data.", 49, title::Long);
        LogTrap(s_, loc::frmMain_UseFlexRow, e, line);
    }
}

// ----------------------------------------------------------- delete rows

void frmMain::DropEmptyRow() {
    FlexGridView& g = *flxMain;
    if (g.Rows() == 2 && s_.D.StandTable.UBound() == 0 && g.TextMatrix(1, 0).empty()) g.SetRows(1);
}

void frmMain::DelGrid() {
    // The rows deleted are those the user sees: with the summary on show the
    // stand table comes back first, and nothing is deleted yet.
    if (flxMain->isHidden()) {
        int16_t table = 1;
        Misc::SwitchGrid(s_, table);
        return;
    }
    LogAndLeave(s_, loc::frmMain_DelGrid, [&](int& line) {
        const bool lastGoes = std::max(flxMain->Row(), flxMain->RowSel()) == flxMain->Rows() - 1;
        const Misc::Deletion done = Misc::DeleteSelectedRows(s_, *flxMain, line);
        if (done.what == Misc::Deleted::SomeRows) {
            line = 11;
            Misc::SetGrowFromRow(s_);
            // A thinning started on the last row goes with that row: its
            // window would write it into the row that is last now.
            WindowRegistry* reg = WindowRegistry::Of(s_);
            if (lastGoes) {
                line = 12;
                if (reg) reg->Unload<frmThin>();
                s_.D.ThinPending = false;
            }
            // The cash flow follows the rows it was built from: its window
            // closes when they change, and it ends with the clearfell.
            line = 15;
            if (done.TouchesCashFlow() && reg) reg->Unload<frmNPV>();
            if (done.harvestRow)
                cmdNPV->setEnabled(false);
            else if (done.TouchesCashFlow())
                Misc::MoveCashFlowAfterDelete(s_, done.oldFirstAge, done.newFirstAge);
            line = 16;
            SetCommandsForLastRow();
            // The yield class of the rows left: at clearfell age while the
            // clearfell stays, otherwise as a Grow ending at the last row
            // shows it.
            line = 17;
            if (Misc::HarvestRow(s_, *flxMain) > 0) {
                ShowClearfellYieldClass();
            } else {
                Misc::YieldClassText yc{TextOf(lblYC), lblYC->toolTip().toStdString()};
                yc = Misc::YieldClassOfTable(s_, yc);
                lblYC->setText(QString::fromStdString(yc.text));
                lblYC->setToolTip(QString::fromStdString(yc.toolTip));
            }
        } else if (done.what == Misc::Deleted::AllRows) {
            // No window stays on a projection that has gone, and only Grow
            // can follow, as after a reset.
            line = 13;
            Misc::UnloadThinAndNPV(s_);
            bool single = false;
            SetThinLoopMode(s_, single);
            line = 14;
            cmdAssort->setEnabled(false);
            cmdThin->setEnabled(false);
            cmdFinalCut->setEnabled(false);
            cmdNPV->setEnabled(false);
            cmdGrow->setEnabled(true);
            lblYC->clear();
        }
    });
    FollowSummary();
}

void frmMain::SetCommandsForLastRow() {
    const FlexGridView& g = *flxMain;
    const int last = g.Rows() - 1;
    const Declarations& d = s_.D;
    // The commands the table had when its last row ended it: after a Grow,
    // a thinning to accept for a thinned model, another Grow for an un-thinned
    // one; after an accepted thinning, a Grow; after the clearfell, none.
    const bool harvested = Misc::HarvestRow(s_, g) > 0;
    const bool lastThinned = d.ThinRow.InBounds(last) && d.ThinRow(last);
    const bool unthinned = Grow::IsUnthinnedModel(s_);
    const bool thin = !harvested && !unthinned && !lastThinned;
    cmdAssort->setEnabled(true);
    cmdGrow->setEnabled(!harvested && (unthinned || lastThinned));
    if (thin) cmdThin->setVisible(true);
    cmdThin->setEnabled(thin);
    cmdFinalCut->setEnabled(!harvested && !lastThinned);
}
