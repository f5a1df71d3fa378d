#include "frmNPV.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "economics/Npv.h"
#include "platform/Centre.h"
#include "platform/Hourglass.h"
#include "platform/KeyBridge.h"
#include "platform/Twips.h"
#include "platform/WidgetText.h"
#include "shared/ErrorTrap.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "standtable/SummaryAndCopies.h"

namespace {

constexpr int KeyEnter = 13;
constexpr int NpvCols = 8;
// A cost or other-revenue cell holds at most the digits a 64-bit float keeps
// exactly (15 significant digits; the cell never starts with a 0).
constexpr std::size_t CellDigits = 15;
constexpr const char* RateMessage = "Please type in a value for the Interest Rate";
constexpr const char* RateTitle = "Net Present Value";

// 91: a window or control the step needs is not there.
[[noreturn]] void NoObject() { throw rt::RuntimeError(91, "Object variable or With block variable not set"); }

// The last character of a UTF-8 text removed.
void DropLastChar(std::string& t) {
    while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
    if (!t.empty()) t.pop_back();
}

// The rate box's text as a rate; nothing when it holds no number (empty, a
// lone ".") or a text its key filter would not have let through (pasted: a
// sign, an exponent, a second point), which counts as an empty box.
bool RateOf(const std::string& text, double& rate) {
    if (text.empty() || !Misc::FilterText(text, true) || !rt::IsNumeric(text)) return false;
    rate = rt::Val(text);
    return true;
}

}  // namespace

frmNPV::frmNPV(Session& s) : QWidget(nullptr), s_(s) {
    setObjectName(QStringLiteral("frmNPV"));
    setWindowTitle(QStringLiteral("Net Present  Value"));
    BuildControls();
}

frmNPV::~frmNPV() = default;

void frmNPV::BuildControls() {
    resize(TwipsToPixels(15360, this), TwipsToPixels(7200, this));

    NPV_Grid = new FlexGridView(this, 2, NpvCols);
    NPV_Grid->setObjectName(QStringLiteral("NPV_Grid"));
    NPV_Grid->SetFixedCols(1);
    // The grid's current cell is the cell that typing changes.
    NPV_Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    NPV_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    NPV_Grid->SetGeometryTwips(500, 300, 14360, 4800);
    NPV_Grid->installEventFilter(this);

    auto label = [this](const char* name, const char* caption, double left, double top, double width) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        PlaceTwips(l, left, top, width, 285);
        return l;
    };
    auto box = [this](const char* name, double left, double top) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        PlaceTwips(e, left, top, 1200, 315);
        return e;
    };
    auto button = [this](const char* name, const char* caption, double left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        PlaceTwips(b, left, 5400, 2900, 735);
        return b;
    };

    lblInterestRate = label("lblInterestRate", "Interest Rate (%)", 500, 5445, 2600);
    txtInterestRate = box("txtInterestRate", 3200, 5400);
    lblNPV = label("lblNPV", "Net Present Value (\u20ac/ha)", 500, 5865, 2600);
    txtNPV = box("txtNPV", 3200, 5820);
    cmdNPV = button("cmdNPV", "Compute", 5000);
    cmdCopyToClipboard = button("cmdCopyToClipboard", "Copy grid to Clipboard", 8200);

    // The rate: digits, Backspace, and one ".".
    InstallKeyFilter(txtInterestRate, [this](int16_t key) {
        bool allowDot = !txtInterestRate->text().contains(QLatin1Char('.'));
        return Misc::KeyFilter(key, allowDot);
    });
    txtInterestRate->installEventFilter(this);
    connect(txtInterestRate, &QLineEdit::textEdited, this, [this] { rateEdited_ = true; });
    // The net present value is shown, never typed.
    InstallKeyFilter(txtNPV, [](int16_t) -> int16_t { return 0; });
    txtNPV->setReadOnly(true);

    connect(cmdNPV, &QPushButton::clicked, this, [this] { cmdNPV_Click(); });
    connect(cmdCopyToClipboard, &QPushButton::clicked, this, [this] { CmdCopyToClipboard_Click(); });
}

// ------------------------------------------------------- the main window

QWidget* frmNPV::MainForm() const {
    if (WindowRegistry* reg = WindowRegistry::Of(s_))
        for (Form* f : reg->LoadOrder())
            if (QWidget* w = f->widget(); w && w->objectName() == QLatin1String("frmMain")) return w;
    return nullptr;
}

template <class W>
W* frmNPV::MainControl(const char* name) const {
    QWidget* m = MainForm();
    W* w = m ? m->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    if (!w) NoObject();
    return w;
}

// ---------------------------------------------------------------- load

void frmNPV::FormLoad() {
    auto step = [&](int line, auto&& fn) { LogAndResume(s_, loc::frmNPV_Form_Load, line, fn); };
    // 1: as wide as the main window, centred.
    step(1, [&] {
        QWidget* m = MainForm();
        if (!m) NoObject();
        resize(m->width(), height());
    });
    step(1, [&] { Misc::CentreForm(s_, this); });
    // 2: the header and one row per year, from the first to the last age of
    // the stand table as it stands now (rows deleted since the offer change
    // them); a table without those ages keeps the span of the offer.
    step(2, [&] { mdlNPV::GetNpvSpan(s_, *MainControl<FlexGridView>("flxMain")); });
    step(2, [&] {
        const FlexGridView* table = MainControl<FlexGridView>("flxMain");
        const int gridWidth = Misc::SetNPVGridHeader(s_, *table, *NPV_Grid, rt::CInt(PixelsToTwips(width(), this)));
        NPV_Grid->SetWidthTwips(gridWidth);
    });
    step(3, [&] { RedimpArayNPV(); });
    step(4, [&] { mdlNPV::LoadTimberRevenues(s_); });
    step(5, [&] { SetTextOf(txtInterestRate, rt::Format(s_.D.InterestRate, "0.00##")); });
    rateEdited_ = false;
    step(6, [&] { LoadNPV_GridWithArray(); });
    step(7, [&] {
        std::string npv = TextOf(txtNPV);
        mdlNPV::ShowNPV(s_, npv);
        SetTextOf(txtNPV, npv);
    });
    step(8, [&] { cmdNPV->setText(QString::fromUtf8("Compute\r\nNet Present Value (\u20ac/ha)")); });
}

void frmNPV::RedimpArayNPV() { mdlNPV::ResizeNPVArrays(s_); }

void frmNPV::LoadNPV_GridWithArray() {
    LogAndLeave(s_, loc::frmNPV_LoadNPV_GridWithArray, [&](int& line) {
        const rt::Array2<double>& tab = s_.D.NpvTab;
        FlexGridView& g = *NPV_Grid;
        for (long i = 0; i <= tab.UBound(1); ++i) {
            line = 1;
            const int r = static_cast<int>(i) + 1;
            g.SetTextMatrix(r, 1, s_.D.OpText(i));
            line = 2;
            for (int j = 2; j < NpvCols; ++j) g.SetTextMatrix(r, j, rt::Format(tab(i, j), "#0"));
        }
        line = 3;
        // Room for the vertical scroll bar beside the last column.
        if (tab.UBound(1) >= 30) g.SetWidthTwips(mdlNPV::SumNPVColWidths(s_, g) + 350);
    });
}

// -------------------------------------------------------------- unload

void frmNPV::FormUnload(bool& cancel) {
    (void)cancel;
    unloading_ = true;
    double rate = 0;
    if (!RateOf(TextOf(txtInterestRate), rate)) rate = 0;
    s_.D.InterestRate = rate;
}

void frmNPV::closeEvent(QCloseEvent* ev) { WindowRegistry::UnloadOnClose(s_, this, ev); }

// -------------------------------------------------------------- events

bool frmNPV::event(QEvent* ev) {
    if (ev->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(ev);
}

void frmNPV::Form_Activate() {
    if (unloading_) return;
    // Back from the rate message the rate box keeps the focus it was given:
    // leaving it without a rate would only bring the message back.
    double rate = 0;
    if (focusWidget() == txtInterestRate && !RateOf(TextOf(txtInterestRate), rate)) return;
    cmdNPV->setFocus(Qt::OtherFocusReason);
}

bool frmNPV::eventFilter(QObject* watched, QEvent* ev) {
    if (watched == txtInterestRate && ev->type() == QEvent::FocusOut) {
        // Focus lost to a popup or to another window (the message box) is not
        // the user leaving the box.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(ev)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) txtInterestRate_LostFocus();
    } else if (watched == NPV_Grid && ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const int key = ke->key();
        int code = 0;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            code = KeyEnter;
        } else if (key == Qt::Key_Backspace) {
            code = KeyBackspace;
        } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Delete) {
            return false;   // moving about the grid, as before
        } else {
            const QList<uint> chars = ke->text().toUcs4();
            if (chars.isEmpty()) return false;   // arrows and the like move the current cell
            code = static_cast<int>(chars.front());
        }
        NPV_Grid_KeyPress(code);
        return true;
    }
    return QWidget::eventFilter(watched, ev);
}

// -------------------------------------------------------- cell editing

void frmNPV::NPV_Grid_KeyPress(int KeyAscii) {
    LogAndLeave(s_, loc::frmNPV_NPV_Grid_KeyPress, [&](int& line) {
        FlexGridView& g = *NPV_Grid;
        line = 1;
        const int k = g.Row();
        const int j = g.Col();
        if (KeyAscii == KeyEnter) {
            line = 2;
            cmdNPV_Click();
            g.SetCol(j);
            g.SetRow(k + 1 < g.Rows() ? k + 1 : k);
            return;
        }
        if (k < 1) return;
        if (j == 1) {
            // The operation: any character as typed, except those that would
            // break the lines and fields of the clipboard copy.
            line = 3;
            std::string t = g.TextMatrix(k, 1);
            if (KeyAscii == KeyBackspace)
                DropLastChar(t);
            else if (KeyAscii != 9 && KeyAscii != 10 && KeyAscii != 13)
            {
                const char32_t ch = static_cast<char32_t>(KeyAscii);
                t += QString::fromUcs4(&ch, 1).toStdString();
            }
            g.SetTextMatrix(k, 1, t);
            line = 4;
            s_.D.OpText(k - 1) = t;
        } else if (j == 2 || j == 4) {
            // Cost and other revenues: whole euros.
            line = 5;
            if (KeyAscii == KeyDot) return;
            std::string t = g.TextMatrix(k, j);
            if (t == "0") t.clear();
            if (KeyAscii >= '0' && KeyAscii <= '9') {
                if (t.size() < CellDigits) t += static_cast<char>(KeyAscii);
            }
            else if (KeyAscii == KeyBackspace && !t.empty())
                t.pop_back();
            line = 6;
            double value = 0;
            if (t.empty())
                t.assign(1, '0');
            else
                value = rt::Val(t);
            g.SetTextMatrix(k, j, t);
            line = 7;
            s_.D.NpvTab(k - 1, j) = value;
        }
        // The year, the timber revenue and the computed columns take no keys.
    });
}

// ------------------------------------------------------------ the rate

bool frmNPV::StoreRate() {
    rateEdited_ = false;
    double rate = 0;
    if (RateOf(TextOf(txtInterestRate), rate)) {
        s_.D.InterestRate = rate;
        return true;
    }
    // One message per loss of focus: the box's own check does not run again
    // while its message is open.
    checkingRate_ = true;
    if (s_.Messages) s_.Messages->Show(RateMessage, 64, RateTitle);
    checkingRate_ = false;
    txtInterestRate->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmNPV::txtInterestRate_LostFocus() {
    if (unloading_ || checkingRate_) return;
    StoreRate();
}

// ------------------------------------------------------------ commands

void frmNPV::cmdNPV_Click() {
    // A rate typed since it was last stored counts, as leaving its box does.
    if (rateEdited_ && !StoreRate()) return;
    // A rate box refused on losing the focus (the click on this button took
    // it) computes nothing until it holds a rate.
    double rate = 0;
    if (!RateOf(TextOf(txtInterestRate), rate)) return;
    std::string npv = TextOf(txtNPV);
    mdlNPV::ComputeCashFlow(s_, *NPV_Grid, npv);
    SetTextOf(txtNPV, npv);
}

void frmNPV::CmdCopyToClipboard_Click() {
    Declarations& d = s_.D;
    d.MsgTitle = title::Long;
    d.MsgStyle = 49;
    bool copied = false;
    {
        Hourglass busy(this);
        copied = LogAndLeave(s_, loc::frmNPV_CmdCopyToClipboard_Click, [&](int& line) {
            line = 1;
            // The date of the copy is today's, whatever an earlier copy left.
            d.DateText = Misc::DateText(s_);
            line = 2;
            // The stand table's Forest ID heading, ending right after the date.
            const Misc::ForestId id{Misc::OneLine(TextOf(MainControl<QLineEdit>("txtFName"))),
                                    Misc::OneLine(TextOf(MainControl<QLineEdit>("txtFComp"))),
                                    Misc::OneLine(TextOf(MainControl<QLineEdit>("txtFSubC")))};
            std::string t = Misc::ForestIdHeading(id, d.DateText);
            const std::size_t dateEnd = t.find_last_not_of("\t\r\n") + 1;
            t = t.substr(0, dateEnd) + "\r\n";
            line = 3;
            t += TextOf(lblInterestRate) + "\t\t" + TextOf(txtInterestRate) + "\r\n";
            t += TextOf(lblNPV) + "\t\t" + TextOf(txtNPV) + "\r\n";
            line = 4;
            const FlexGridView& g = *NPV_Grid;
            for (int r = 0; r < g.Rows(); ++r) {
                for (int c = 0; c < g.Cols(); ++c) t += g.TextMatrix(r, c) + "\t";
                t += "\r\n";
            }
            NpvTableText = t;
            line = 5;
            if (!s_.Clipboard) NoObject();
            Misc::PutOnClipboard(s_, NpvTableText);
        });
    }
    d.MsgText = copied ? "Net Present Value data succesfully Copied to the Clipboard."
                       : "ERROR - difficulty in transferring Net Present Value data.";
    Misc::ShowMsg(s_);
}
