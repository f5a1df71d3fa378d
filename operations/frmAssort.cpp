/*
 * Shows the fixed-class assortment as a small table of volumes and percentages and leads the user
 * back to the window that asked for it. The constructor builds the controls with empty value
 * cells; the figures are written into the public labels from outside. The buttons and Escape share
 * one path, which hides the window but keeps it loaded, and chooses the next window from the
 * shared AssortFromMain flag. The close box takes another path and hands the window to the
 * registry to be unloaded.
 */
#include "frmAssort.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "MiscAssort.h"
#include "MiscThin.h"
#include "ThinMainLink.h"
#include "frmThin.h"
#include "platform/Centre.h"
#include "platform/NamedControl.h"
#include "shared/Session.h"

namespace {

// The window's size and the rows of the class table, twips.
constexpr double kWidth = 5460;
constexpr double kHeight = 3900;
constexpr double kHeadingTop = 720;
// Rows lie 420 twips apart and a cell is 330 high, which leaves 90 between them. These positions
// count from the corner of Frame1, the parent of the cells, not from the window's.
constexpr double kRowTop[3] = {1080, 1500, 1920};
constexpr double kVolLeft = 1800;
constexpr double kPctLeft = 3480;

QLabel* Caption(QWidget* parent, const char* name, const char* text, double left, double top, double width) {
    return NamedControl(new QLabel(QString::fromLatin1(text), parent), name, left, top, width, 330);
}

// The parent owns the label and deletes it with itself, so the raw pointers kept in the class need
// no delete.
QLabel* Value(QWidget* parent, const char* name, const char* tip, double left, double top) {
    auto* l = NamedControl(new QLabel(parent), name, left, top, 1500, 330);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setToolTip(QString::fromLatin1(tip));
    return l;
}

}  // namespace

frmAssort::frmAssort(Session& s) : QDialog(nullptr), s_(s) {
    setObjectName(QStringLiteral("frmAssort"));
    BuildControls();
}

frmAssort::~frmAssort() = default;

void frmAssort::BuildControls() {
    resize(TwipsToPixels(kWidth, this), TwipsToPixels(kHeight, this));

    Frame1 = NamedControl(new QGroupBox(QStringLiteral("Assortment details"), this), "Frame1", 120, 120, 5220, 2580);
    lblDesc = Caption(Frame1, "lblDesc", "Assortment", 180, 300, 4860);
    lblVol = Caption(Frame1, "lblVol", "Vol (m3/ha)", kVolLeft, kHeadingTop, 1500);
    lblPct = Caption(Frame1, "lblPct", "Percent (%)", kPctLeft, kHeadingTop, 1500);
    lbl20 = Caption(Frame1, "lbl20", "> 20 (cm) ", 180, kRowTop[0], 1500);
    lbl1420 = Caption(Frame1, "lbl1420", "14 - 20 (cm)", 180, kRowTop[1], 1500);
    lbl714 = Caption(Frame1, "lbl714", "7 - 13 (cm)", 180, kRowTop[2], 1500);
    for (QLabel* l : {lblVol, lblPct}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblVol20 = Value(Frame1, "lblVol20", "Volume per hectare in the > 20  (cm) log category.", kVolLeft, kRowTop[0]);
    lblPct20 = Value(Frame1, "lblPct20",
                     "Percentage of stand volume to tip exceeding 20 (cm) in diameter and exceeding 3 metres in "
                     "length.",
                     kPctLeft, kRowTop[0]);
    lblVol1420 =
        Value(Frame1, "lblVol1420", "Volume per hectare in the 14 -20  (cm) log category.", kVolLeft, kRowTop[1]);
    lblPct1420 = Value(Frame1, "lblPct1420", "Percentage of stand  volume to tip in 14-20 (cm) log category.",
                       kPctLeft, kRowTop[1]);
    lblVol714 = Value(Frame1, "lblVol714", "Volume per hectare in the 7 -14 (cm) log category.", kVolLeft, kRowTop[2]);
    lblPct714 = Value(Frame1, "lblPct714", "Percentage of stand volume to tip in 7-14 (cm) log category.", kPctLeft,
                      kRowTop[2]);

    cmdOK = NamedControl(new QPushButton(QStringLiteral("&OK"), this), "cmdOK", 240, 2880, 1500, 420);
    cmdAccept = NamedControl(new QPushButton(QStringLiteral("&Accept"), this), "cmdAccept", 1980, 2880, 1500, 420);
    cmdCancel = NamedControl(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel", 3720, 2880, 1500, 420);
    // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
    // would then take the Enter key. With it off, Enter stays with OK.
    for (QPushButton* b : {cmdAccept, cmdCancel}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmAssort::FormLoad() {
    Misc::CentreForm(s_, this);
    // The shift starts from the position CentreForm has just set, so the two calls cannot change
    // places.
    move(x(), y() - TwipsToPixels(1500, this));
}

void frmAssort::cmdOK_Click() { ReturnToCaller(); }
void frmAssort::cmdAccept_Click() { ReturnToCaller(); }
void frmAssort::cmdCancel_Click() { ReturnToCaller(); }

void frmAssort::ReturnToCaller() {
    hide();
    // The thinning window that asked, while it still holds its row; one
    // unloaded meanwhile, or loaded anew and empty by a reset, is not brought
    // back, and the main window is shown instead.
    if (!s_.D.AssortFromMain) {
        WindowRegistry* reg = WindowRegistry::Of(s_);
        // IfLoaded only looks the window up, where ThinWindow would load a new one that holds no
        // row.
        if (frmThin* t = reg ? reg->IfLoaded<frmThin>() : nullptr; t && t->LoadedRow >= 1) {
            t->show();
            t->activateWindow();
            return;
        }
    }
    // FindMainLink gives null where MainLink would raise error 91; without a main window this one
    // is simply hidden.
    if (ThinMainLink* main = FindMainLink(s_)) {
        main->ShowMainWindow();
        // ThinMainLink offers no widget, so the cast crosses over to the Form side of the same
        // window object.
        if (auto* f = dynamic_cast<Form*>(main)) f->widget()->activateWindow();
    }
}

// The dialog's own reject would only hide it and bring no other window forward.
void frmAssort::reject() { cmdCancel_Click(); }

void frmAssort::closeEvent(QCloseEvent* ev) { WindowRegistry::UnloadOnClose(s_, this, ev); }
