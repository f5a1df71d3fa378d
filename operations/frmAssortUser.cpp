/*
 * Shows the five user-defined products with their diameter limits and volumes, and lets the user
 * edit them in a frame laid over the table. One toggle button drives the edit: pressed, it copies
 * the stored products into the boxes; released, it checks the boxes and either stays in editing or
 * stores the products, runs the taper model again and redraws the table. The checks fill the
 * working copy work_, which replaces the session's products only once they have passed. A trapped
 * error is remembered in trapped_ and makes the Accept fail.
 */
#include "frmAssortUser.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MiscAssort.h"
#include "economics/Prices.h"
#include "platform/Centre.h"
#include "platform/KeyBridge.h"
#include "platform/NamedControl.h"
#include "platform/WidgetText.h"
#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace {

// The product table, twips: column edges, the heading row and five product rows.
constexpr double kLeft = 900, kRight = 11550, kTop = 550, kBottom = 4340;
// Six edges bound five columns, so Cell can read the edge after column 4. The row edges work the
// same way for rows 0 to 4.
constexpr double kColumn[6] = {900, 4350, 6120, 7890, 9660, 11550};
constexpr double kRowEdge[6] = {1340, 1940, 2540, 3140, 3740, 4340};
constexpr double kLineWidth = 15;

// The lines Line1 to Line13: x1, y1, x2, y2.
struct LineGeom {
    double x1, y1, x2, y2;
};
constexpr LineGeom kLines[13] = {
    {kLeft, kTop, kLeft, kBottom},               // Line1: left edge
    {kLeft, kBottom, kRight, kBottom},           // Line2: bottom edge
    {kColumn[1], kTop, kColumn[1], kBottom},     // Line3
    {kColumn[2], kTop, kColumn[2], kBottom},     // Line4
    {kColumn[3], kTop, kColumn[3], kBottom},     // Line5
    {kLeft, kTop, kRight, kTop},                 // Line6: top edge
    {kLeft, kRowEdge[0], kRight, kRowEdge[0]},   // Line7: under the headings
    {kLeft, kRowEdge[1], kRight, kRowEdge[1]},   // Line8
    {kLeft, kRowEdge[2], kRight, kRowEdge[2]},   // Line9
    {kLeft, kRowEdge[3], kRight, kRowEdge[3]},   // Line10
    {kLeft, kRowEdge[4], kRight, kRowEdge[4]},   // Line11
    {kColumn[4], kTop, kColumn[4], kBottom},     // Line12
    {kRight, kTop, kRight, kBottom},             // Line13: right edge
};

// The entry frame: its left edge lies this far right of the first name label.
constexpr double kFrameOffset = 1500;
// The frame reaches a little beyond the table: its top is 550 - 110 = 440 and its height 4340 +
// 100 - 440 = 4000, so it ends 100 twips below the bottom edge.
constexpr double kFrameTop = kTop - 110;
constexpr double kFrameWidth = 5565;
constexpr double kFrameHeight = kBottom + 100 - kFrameTop;

const QColor kTableColour(192, 255, 192);
const QColor kFrameColour(192, 208, 192);

// A child widget does not fill itself with its Window colour unless autoFillBackground is on, so
// the palette alone would show nothing.
void SetBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A cell of the table: a label inside column c, in the heading row (row -1)
// or in product row r.
QLabel* Cell(QWidget* parent, const QString& name, int c, int r) {
    // The label starts right of the ruled line and stops at the next one: column 1 begins at 4350
    // + 15 = 4365 and is 6120 - 4350 - 15 = 1755 wide.
    const double left = kColumn[c] + kLineWidth, width = kColumn[c + 1] - kColumn[c] - kLineWidth;
    const double top = (r < 0 ? kTop : kRowEdge[r]) + kLineWidth;
    const double height = (r < 0 ? kRowEdge[0] - kTop : kRowEdge[r + 1] - kRowEdge[r]) - kLineWidth;
    auto* l = NamedControl(new QLabel(parent), name, left, top, width, height);
    l->setAlignment(c == 0 && r >= 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    l->setWordWrap(r < 0);
    l->setIndent(TwipsToPixels(60, l));
    return l;
}

// A box's text read as a 16-bit whole number; false when it is not one the
// box's key filter lets through (digits only: a pasted "7.6", "-3" or "1e2"
// is no diameter) or too large for one.
bool AsInteger(const std::string& text, int16_t& value) {
    if (text.empty() || !Misc::FilterText(text, false)) return false;
    try {
        // CInt raises for a number beyond 16 bits, such as 40000, before the assignment takes
        // place, so value then keeps what the caller put in it.
        value = rt::CInt(rt::Val(text));
        return true;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

// A diameter box the reading can take: empty (0) or digits for a whole
// number from 0 to 32767.
bool ReadableDiameter(const std::string& text) {
    int16_t v = 0;
    return text.empty() || AsInteger(text, v);
}

}  // namespace

frmAssortUser::frmAssortUser(Session& s) : QDialog(nullptr), s_(s) {
    setObjectName(QStringLiteral("frmAssortUser"));
    setModal(true);
    BuildControls();
}

frmAssortUser::~frmAssortUser() = default;

void frmAssortUser::BuildControls() {
    resize(TwipsToPixels(12450, this), TwipsToPixels(5850, this));

    Label2 = Cell(this, "Label2", 0, -1);
    Label2->setText(QStringLiteral("Product name"));
    Label3 = Cell(this, "Label3", 1, -1);
    Label3->setText(QStringLiteral("Small End Diameter (cm)"));
    Label4 = Cell(this, "Label4", 2, -1);
    Label4->setText(QStringLiteral("Big End Diameter (cm)"));
    Label5 = Cell(this, "Label5", 3, -1);
    Label6 = Cell(this, "Label6", 4, -1);
    Label6->setText(QStringLiteral("Volume (%)"));

    // The arrays count from 0 and the stored products from 1: index 0 here is Product(1).
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const QString n = QString::number(i + 1);
        lblUA[k] = Cell(this, "lblUA_" + n, 0, i);
        lblUAsd[k] = Cell(this, "lblUA_" + n + "sd", 1, i);
        lblUAbd[k] = Cell(this, "lblUA_" + n + "bd", 2, i);
        lblVol_UA[k] = Cell(this, "lblVol_UA", 3, i);
        lblVol_UA[k]->setProperty("Index", i);
        lblVolPerCent[k] = Cell(this, "lblVolPerCent", 4, i);
        lblVolPerCent[k]->setProperty("Index", i);
    }
    // The lines get no place here; LayoutTableLines gives them theirs when the form loads.
    for (std::size_t i = 0; i < Line.size(); ++i) {
        Line[i] = new QFrame(this);
        Line[i]->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        SetBackground(Line[i], Qt::black);
    }

    lblUA_Desc = NamedControl(new QLabel(this), "lblUA_Desc", kLeft, 4470, kRight - kLeft, 360);
    tglOnOff = NamedControl(new QPushButton(QStringLiteral("Edit Assortment Category"), this), "tglOnOff", kLeft, 4980, 3600,
                   450);
    tglOnOff->setCheckable(true);
    // With auto-default left on, Enter typed in one of the edit boxes could press this button or
    // the close button.
    tglOnOff->setAutoDefault(false);
    cmdCloseform = NamedControl(new QPushButton(QStringLiteral("Close Assortments"), this), "cmdCloseform", kRight - 3600,
                       4980, 3600, 450);
    cmdCloseform->setAutoDefault(false);

    // The entry frame, over the table while editing.
    fraModifAssort = NamedControl(new QGroupBox(this), "fraModifAssort", kColumn[0] + 45 + kFrameOffset, kFrameTop,
                         kFrameWidth, kFrameHeight);
    static const char* const kHeadings[3] = {"Product Name", "Small End Diameter", "Big End Diameter"};
    const double boxLeft[3] = {120, 2760, 4170};
    const double boxWidth[3] = {2520, 1290, 1290};
    for (int c = 0; c < 3; ++c) {
        auto* h = NamedControl(new QLabel(QString::fromLatin1(kHeadings[c]), fraModifAssort), "Label1", boxLeft[c], 200,
                      boxWidth[c], 600);
        h->setProperty("Index", c);
        h->setAlignment(Qt::AlignCenter);
        h->setWordWrap(true);
        Label1[static_cast<std::size_t>(c)] = h;
    }
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Counted from the frame's top, so each box lines up with its table row: the first is at
        // 1340 + 120 - 440 = 1020. A box 360 high in a row of 600 leaves 120 above and below.
        const double top = kRowEdge[i] + 120 - kFrameTop;
        txtUA_prodTXT[k] = NamedControl(new QLineEdit(fraModifAssort), "txtUA_prodTXT", boxLeft[0], top, boxWidth[0], 360);
        txtSD[k] = NamedControl(new QLineEdit(fraModifAssort), "txtSD", boxLeft[1], top, boxWidth[1], 360);
        txtBD[k] = NamedControl(new QLineEdit(fraModifAssort), "txtBD", boxLeft[2], top, boxWidth[2], 360);
        for (QLineEdit* b : {txtUA_prodTXT[k], txtSD[k], txtBD[k]}) b->setProperty("Index", i);
        // Whole centimetres only: digits and Backspace.
        InstallNumberFilter(txtSD[k], false);
        InstallNumberFilter(txtBD[k], false);
        // The window watches the diameter boxes itself because it needs the reason for which they
        // lose the focus. The name boxes take any text and are not watched.
        txtSD[k]->installEventFilter(this);
        txtBD[k]->installEventFilter(this);
    }

    connect(tglOnOff, &QPushButton::clicked, this, [this] { tglOnOff_Click(); });
    connect(cmdCloseform, &QPushButton::clicked, this, [this] { cmdCloseform_Click(); });
}

// Runs on controls that the constructor has already built. The frame is disabled as well as
// hidden, the state in which an accepted edit leaves it too.
void frmAssortUser::FormLoad() {
    Misc::CentreForm(s_, this);
    move(x(), y() + TwipsToPixels(500, this));
    setWindowTitle(QStringLiteral("User Defined Assortments"));
    fraModifAssort->hide();
    fraModifAssort->setEnabled(false);
    ShowAssortTable();
    LayoutTableLines();
    Label5->setText(QStringLiteral("Volume\r\n(m3 / ha)"));
    SetTableColours();
}

void frmAssortUser::LayoutTableLines() {
    for (std::size_t i = 0; i < Line.size(); ++i) {
        const LineGeom& g = kLines[i];
        // An upright line has x1 = x2 and a level one y1 = y2; the maximum turns that zero extent
        // into the line's thickness. Line7 becomes 10650 wide and 15 high.
        PlaceTwips(Line[i], g.x1, g.y1, std::max(g.x2 - g.x1, kLineWidth), std::max(g.y2 - g.y1, kLineWidth));
    }
}

void frmAssortUser::SetTableColours() {
    for (QLabel* l : {lblUA_Desc, Label2, Label3, Label4, Label5, Label6}) SetBackground(l, kTableColour);
    for (std::size_t i = 0; i < 5; ++i)
        for (QLabel* l : {lblUA[i], lblUAsd[i], lblUAbd[i], lblVol_UA[i], lblVolPerCent[i]}) SetBackground(l, kTableColour);
    SetBackground(fraModifAssort, kFrameColour);
    for (QLabel* l : Label1) SetBackground(l, kFrameColour);
}

void frmAssortUser::cmdCloseform_Click() {
    if (WindowRegistry* reg = WindowRegistry::Of(s_))
        reg->UnloadForm(this);
    else
        close();
}

// Closing sends Escape through closeEvent, the same way as the close box, where the dialog's own
// reject would only hide the window.
void frmAssortUser::reject() { close(); }

void frmAssortUser::closeEvent(QCloseEvent* ev) { WindowRegistry::UnloadOnClose(s_, this, ev); }

// ------------------------------------------------------------ the table

void frmAssortUser::ShowAssortTable() {
    tglOnOff->setText(QStringLiteral("Edit Assortment Category"));
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        AssortCategory& p = s_.D.UA.Product(k);
        lblUA[i]->setText(QString::fromStdString(p.Name));
        // This is more than display: Used in the session's product is brought into line with its
        // small end, so a product with small end 0 is out of use whatever the flag held before.
        if (p.SmallEnd == 0) {
            lblUAsd[i]->clear();
            p.Used = false;
        } else {
            lblUAsd[i]->setText(QString::fromStdString(rt::NumText(p.SmallEnd)));
            p.Used = true;
        }
        if (p.BigEnd == 0)
            lblUAbd[i]->clear();
        else
            lblUAbd[i]->setText(QString::fromStdString(rt::NumText(p.BigEnd)));
    }
}

// A limit of 0 is written as "0" here, while the table leaves its cell empty.
void frmAssortUser::FillAssortInputs() {
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const AssortCategory& p = s_.D.UA.Product(k);
        SetTextOf(txtUA_prodTXT[i], p.Name);
        SetTextOf(txtSD[i], rt::NumText(p.SmallEnd));
        SetTextOf(txtBD[i], rt::NumText(p.BigEnd));
    }
}

// Needs work_ as a successful ProductLimitsOK left it: the checked diameters are already there and
// only the names are still taken from the boxes.
void frmAssortUser::StoreAssortInputs() {
    for (int k = 1; k <= 5; ++k) work_.Product(k).Name = TextOf(txtUA_prodTXT[static_cast<std::size_t>(k - 1)]);
    // Before the first edit of products whose file held a value that could
    // not be read, the user learns how that file is kept.
    bool edited = false;
    for (int k = 1; k <= 5; ++k) {
        const AssortCategory &now = s_.D.UA.Product(k), &next = work_.Product(k);
        // Stays true once one product differs in name or limits; an Accept that changes nothing
        // gives no notice.
        edited = edited || now.Name != next.Name || now.SmallEnd != next.SmallEnd || now.BigEnd != next.BigEnd;
    }
    if (edited) Misc::NoticeBeforeEdit(s_, Misc::AssortmentFileName);
    s_.D.UA.Product = work_.Product;
}

void frmAssortUser::PlaceEditFrame(bool& open) {
    if (!open) return;
    // Measured from where the first name label really stands: 900 + 15 + 1500 = 2415 twips, apart
    // from pixel rounding. Raising the frame then puts it over the table's labels and lines.
    const double left = PixelsToTwips(lblUA[0]->x(), this) + kFrameOffset;
    PlaceTwips(fraModifAssort, left, kFrameTop, kFrameWidth, kFrameHeight);
    fraModifAssort->raise();
}

// ------------------------------------------------------------ editing

void frmAssortUser::tglOnOff_Click() {
    // A checkable button changes its state before it emits clicked, so checked here means that
    // editing has just been asked for.
    if (tglOnOff->isChecked()) {
        FillAssortInputs();
        tglOnOff->setText(QStringLiteral("Accept Assortment Category"));
        editing_ = true;
        fraModifAssort->setEnabled(true);
        fraModifAssort->show();
        cmdCloseform->setEnabled(false);
        bool open = true;
        PlaceEditFrame(open);
        return;
    }
    // The check changes the button's caption, so a refusal puts back both the caption and the
    // pressed state. setChecked does not emit clicked, so this handler is not entered again.
    if (!ProductLimitsOK()) {
        // Still editing; the boxes keep what the user typed.
        tglOnOff->setChecked(true);
        tglOnOff->setText(QStringLiteral("Accept Assortment Category"));
        return;
    }
    // The order matters: the model must find the new products in the session, and the table is
    // redrawn from them afterwards.
    StoreAssortInputs();
    Declarations& d = s_.D;
    Misc::frmAssortLoadMod(s_, d.PreB, d.PreN, d.TopH, d.PostB, d.PostN);
    ShowAssortTable();
    tglOnOff->setText(QStringLiteral("Edit Assortment Category"));
    // Lowered before the frame is disabled and hidden, because a box that has the focus loses it
    // then, and eventFilter must not check it any more.
    editing_ = false;
    fraModifAssort->setEnabled(false);
    fraModifAssort->hide();
    cmdCloseform->setEnabled(true);
    bool open = false;
    PlaceEditFrame(open);
}

// The focus moves only after Show has returned, to the box the user has to correct; null leaves it
// where it is.
void frmAssortUser::Refuse(const std::string& text, int style, QLineEdit* focus) {
    s_.Messages->Show(text, style, "");
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

namespace {

// The name comes from the edit box, so the message uses what the user has typed and not the stored
// name.
std::string SmallEndFault(const QLineEdit* name) {
    return "Unacceptable value for " + TextOf(name) + ".\r\nAccepted values are either 0 or Range from 7 to 70";
}

std::string BigEndFault(const QLineEdit* name) {
    return "The Small End Diameter has to be smaler than the Big End Diameter for " + TextOf(name);
}

}  // namespace

// The checks build on each other: the boxes are read into work_, then each product in use must
// have its big end above its small end, and only then are neighbours compared. Comparing
// neighbours says little while a single product's limits are still the wrong way round.
bool frmAssortUser::ProductLimitsOK() {
    trapped_ = false;
    const TrapSite& site = loc::frmAssortUser_ProductLimitsOK;
    // Each statement is trapped on its own; a trapped error ends the checks
    // and refuses the Accept.
    auto step = [&](auto&& statement) {
        // trapped_ is lowered only at the start of a check, so after one trapped error each later
        // step also reports false. An ordinary refusal does not show here; it comes back through
        // ok or ordered.
        if (!LogAndResume(s_, site, 0, statement)) trapped_ = true;
        return !trapped_;
    };
    if (!step([&] { tglOnOff->setText(QStringLiteral("Assortment Category")); })) return false;
    // A fresh copy each time, so nothing from an earlier refused attempt stays in work_.
    if (!step([&] { work_ = s_.D.UA; })) return false;

    bool ok = true;
    if (!step([&] { ReadDiameters(ok); }) || !ok) return false;

    std::array<bool, 5> flags{};
    FillTablo(flags);
    if (trapped_) return false;

    bool ordered = true;
    for (std::size_t i = 0; i < 5 && ordered; ++i) {
        if (!step([&] {
                // Equal ends are refused too: 20 to 20 fails and 20 to 21 passes. An empty big end
                // counts as 0 and so fails for a product in use; one out of use is skipped.
                if (flags[i] && rt::Val(TextOf(txtBD[i])) <= rt::Val(TextOf(txtSD[i]))) {
                    Refuse(BigEndFault(txtUA_prodTXT[i]), 64, txtSD[i]);
                    ordered = false;
                }
            }))
            return false;
    }
    if (!ordered) return false;

    return VerifOverlap() && !trapped_;
}

// ok is only ever lowered here, so the caller must pass it in as true. Reading stops at the first
// refused box and leaves work_ partly filled, which does no harm because the refusal keeps it from
// being stored.
void frmAssortUser::ReadDiameters(bool& ok) {
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        AssortCategory& p = work_.Product(k);
        const std::string sd = TextOf(txtSD[i]);
        if (!ReadableDiameter(sd)) {
            Refuse(SmallEndFault(txtUA_prodTXT[i]), 64, txtSD[i]);
            ok = false;
            return;
        }
        // An empty small end counts as 0 and takes the product out of use. Its big end is not read
        // but set to 0, in the box as well, so that box and working copy agree.
        if (rt::Val(sd) == 0) {
            p.SmallEnd = 0;
            p.BigEnd = 0;
            txtBD[i]->setText(QStringLiteral("0"));
            p.Used = false;
            continue;
        }
        if (k == 1 && rt::Val(sd) < 4) {
            Refuse("4 cm. is the minimum value accepted, else 0.", 64, txtSD[i]);
            ok = false;
            return;
        }
        const std::string bd = TextOf(txtBD[i]);
        if (!ReadableDiameter(bd)) {
            Refuse(BigEndFault(txtUA_prodTXT[i]), 64, txtBD[i]);
            ok = false;
            return;
        }
        // Both texts have passed ReadableDiameter, so the conversion stays within 16 bits. An
        // empty big end becomes 0 here and is refused later by ProductLimitsOK.
        p.SmallEnd = rt::CInt(rt::Val(sd));
        p.BigEnd = rt::CInt(rt::Val(bd));
        p.Used = true;
    }
}

// Each flag is read under its own trap. A failed read leaves the flag false and sets trapped_, on
// which ProductLimitsOK gives up.
void frmAssortUser::FillTablo(std::array<bool, 5>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (!LogAndResume(s_, loc::frmAssortUser_FillTablo, 1,
                          [&] { flags[i] = work_.Product(static_cast<long>(i) + 1).Used; }))
            trapped_ = true;
}

// Each product in use is compared only with the next one in use, as the break ends the inner loop
// there. That is enough: if 1 ends below the start of 2 and 2 below the start of 3, then 1 and 3
// cannot meet. It also means that the products in use must be listed from small to large.
bool frmAssortUser::VerifOverlap() {
    bool result = true;
    const bool completed = LogAndResume(s_, loc::frmAssortUser_VerifOverlap, 1, [&] {
        for (int i = 1; i <= 4 && result; ++i) {
            const AssortCategory& a = work_.Product(i);
            if (!a.Used) continue;
            for (int j = i + 1; j <= 5; ++j) {
                const AssortCategory& b = work_.Product(j);
                if (!b.Used) continue;
                // A shared limit counts as overlap: 7 to 14 followed by 14 to 20 is refused, 7 to
                // 13 followed by 14 to 20 passes.
                if (a.BigEnd >= b.SmallEnd) {
                    Refuse("Overlap of dimensions between \r\n" + a.Name + " and " + b.Name +
                               "\r\nPlease alter the diameters in " + a.Name + " and " + b.Name +
                               "\r\nto ensure there is no overlap",
                           0, nullptr);
                    result = false;
                }
                break;
            }
        }
    });
    if (!completed) trapped_ = true;
    return completed && result;
}

// ------------------------------------------------------------ box checks

void frmAssortUser::SmallEndInRange(int16_t& value, bool& ok) { ok = value == 0 || (value >= 7 && value <= 70); }

void frmAssortUser::txtSD_LostFocus(int Index) {
    QLineEdit* box = txtSD[static_cast<std::size_t>(Index)];
    const std::string text = TextOf(box);
    if (text.empty()) {
        box->setText(QStringLiteral("0"));
        return;
    }
    int16_t value = 0;
    // Starts false so that text which is no whole number gets the same message as one outside the
    // range: 5 and 71 are refused, while 0, 7 and 70 pass.
    bool ok = false;
    if (AsInteger(text, value)) SmallEndInRange(value, ok);
    if (!ok) Refuse(SmallEndFault(txtUA_prodTXT[static_cast<std::size_t>(Index)]), 64, box);
}

void frmAssortUser::txtBD_LostFocus(int Index) {
    QLineEdit* box = txtBD[static_cast<std::size_t>(Index)];
    // Only an empty box is mended here; whether the big end exceeds the small one is checked on
    // Accept.
    if (TextOf(box).empty()) box->setText(QStringLiteral("0"));
}

bool frmAssortUser::eventFilter(QObject* watched, QEvent* ev) {
    if (ev->type() == QEvent::FocusOut && editing_) {
        // Focus lost to a popup or another window (a message box) is not the
        // user leaving the box.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(ev)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) {
            for (int i = 0; i < 5; ++i) {
                if (watched == txtSD[static_cast<std::size_t>(i)]) txtSD_LostFocus(i);
                if (watched == txtBD[static_cast<std::size_t>(i)]) txtBD_LostFocus(i);
            }
        }
    }
    // The event is passed on in each case, so the box still loses the focus and redraws as usual.
    return QDialog::eventFilter(watched, ev);
}
