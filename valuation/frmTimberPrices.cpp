/*
 * Builds a dialog that shows four price lists side by side, makes the chosen one active and lets
 * the second be edited, working directly on the lists held in the session. The list numbers 0 to 3
 * have the same order in the captions, the options, the boxes and PriceList, and a price box is
 * found by one running index made from list and class. Loading fills the boxes, then checks the
 * option of PriceList, whose signal activates that list. PricesEditable in the session tells the
 * key filter, the change button and the close event whether editing is under way. The free
 * functions at the end load the window unseen or run it modally.
 */
#include "frmTimberPrices.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "economics/Prices.h"
#include "platform/Centre.h"
#include "platform/KeyBridge.h"
#include "platform/NamedControl.h"
#include "platform/Twips.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace {

using namespace prices;

constexpr const char* kCrLf = "\r\n";

// Indexed by list number, so the order must stay that of ListOf and of the option buttons.
const char* const kFrameCaptions[ListCount] = {"Current Timber Prices", "User Defined Timber Prices",
                                                "Long Term Average Timber Prices", "KVMA Timber Prices"};

// Holds a typographic apostrophe outside Latin-1, so it has to be turned into a QString with
// fromUtf8, unlike the frame captions.
const char* const kDisclaimer =
    "The KVMA roundwood prices are based on prices independently compiled by NVU Forestry Section. These prices "
    "are averages derived from data received from a range of growers and potentially include all conifer species "
    "and harvest types from all over the country. Caution should be exercised in the use of one year\u2019s data "
    "to value long-term forestry investments and it should be noted that similar prices may not necessarily be "
    "achieved in all parts of the country or for all sale lots. Prices marked in red relate to average prices "
    "derived from a very limited number of sales data.  It should also be noted that roundwood prices will "
    "fluctuate over time and from location to location and no liability will be accepted by Tolmar, the KVMA or "
    "NVU Forestry Section for the supply of this price data. All growers are advised to get independent advice in "
    "relation to roundwood sales.";

QString Q(const std::string& t) { return QString::fromStdString(t); }

QLabel* WrappedLabel(QWidget* parent, const char* name, double left, double top, double width, double height) {
    auto* l = NamedControl(new QLabel(parent), QString::fromLatin1(name), left, top, width, height);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Sets two palette roles because line edits paint their field with Base and push buttons their
// face with Button, so one helper serves both. It starts from the widget's own palette, which
// keeps a text colour set earlier by SetForeground.
void SetBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

void SetForeground(QLineEdit* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// Maps a list number to its array in the session. It returns a reference, so callers read the live
// prices; 3 and any number outside 0 to 2 give the KVMA list.
const rt::Array<double>& ListOf(const Declarations& D, int list) {
    switch (list) {
        case 0: return D.CurPrices;
        case 1: return D.UsrPrices;
        case 2: return D.AvNpvPrices;
        default: return D.KvmaPrices;
    }
}

// The user list is list 1, so its thirteen boxes run from 13 * 1 + 0 = 13 to 13 * 1 + 12 = 25.
bool IsUserBox(int index) { return index >= FirstUserBox && index <= LastUserBox; }

// Geometry in twips: four columns, each an option, its source text and the
// frame of its thirteen prices, then the two notes and the two buttons.
constexpr double kColLeft = 150;
constexpr double kColStep = 3450;
constexpr double kColWidth = 3300;
constexpr double kFrameTop = 2100;
constexpr double kRowTop = 330;
constexpr double kRowStep = 330;
// Sized for thirteen rows: 330 + 13 * 330 + 120 = 4740 twips. The notes, and through them the
// buttons and the window height, are placed from this value, so another row moves everything below
// it.
constexpr double kFrameHeight = kRowTop + 13 * kRowStep + 120;
constexpr double kNotesTop = kFrameTop + kFrameHeight + 150;
constexpr double kWindowWidth = kColLeft + 4 * kColStep + 150;

}  // namespace

frmTimberPrices::frmTimberPrices(Session& s) : QDialog(nullptr), s_(s) {
    setObjectName("frmTimberPrices");
    BuildControls();
}

frmTimberPrices::~frmTimberPrices() = default;

void frmTimberPrices::BuildControls() {
    // Addresses of the member pointers, so that one loop can create the controls and fill the
    // members. The position in each of these four arrays is the list number.
    QRadioButton** options[ListCount] = {&OptCurentPrices, &OptUserPrices, &OptNPVprices, &OptKvmaPrices};
    const char* optionNames[ListCount] = {"OptCurentPrices", "OptUserPrices", "OptNPVprices", "OptKvmaPrices"};
    QLabel** sources[ListCount] = {&lblCTP, &lblUTP, &lblnpvTP, &lblKVMA_TP};
    const char* sourceNames[ListCount] = {"lblCTP", "lblUTP", "lblnpvTP", "lblKVMA_TP"};

    for (int l = 0; l < ListCount; ++l) {
        // List 2, for example, starts at 150 + 2 * 3450 = 7050 twips. The options and source texts
        // sit on the window itself; the boxes and class captions are placed relative to their
        // frame.
        const double left = kColLeft + l * kColStep;
        *options[l] =
            NamedControl(new QRadioButton(this), QString::fromLatin1(optionNames[l]), left, 120, kColStep - 30, 480);
        *sources[l] = WrappedLabel(this, sourceNames[l], left, 660, kColWidth, 1350);

        auto* frame = NamedControl(new QGroupBox(this), QString("fraTimbPrice_%1").arg(l), left, kFrameTop, kColWidth,
                                   kFrameHeight);
        fraTimbPrice[static_cast<std::size_t>(l)] = frame;
        for (int c = 0; c < Misc::PriceClassCount; ++c) {
            // The running index of a box: class 4 of list 2 is 13 * 2 + 4 = 30. FillPriceBoxes
            // uses the same formula, and FirstUserBox and LastUserBox depend on it.
            const int i = Misc::PriceClassCount * l + c;
            const double top = kRowTop + c * kRowStep;
            // The captions are the class limits of the price-class lookup.
            lblTimbCat[static_cast<std::size_t>(i)] = NamedControl(
                new QLabel(QString::fromLatin1(Misc::PriceClassCaptions[static_cast<std::size_t>(c)]), frame),
                QString("lblTimbCat_%1").arg(i), 120, top + 30, 1650, 285);
            auto* box = NamedControl(new QLineEdit(frame), QString("txtTimbVal_%1").arg(i), 1800, top, 1200, 300);
            // Only the user list is ever typed into, and only while editing.
            box->setReadOnly(true);
            // The key arrives by value and txtTimbVal_KeyPress changes this copy through its
            // reference parameter; returning the copy is what hands a refused key back as 0. The
            // index is captured by value because the loop variable is gone when a key is pressed.
            InstallKeyFilter(box, [this, i](int16_t key) {
                txtTimbVal_KeyPress(static_cast<int16_t>(i), key);
                return key;
            });
            txtTimbVal[static_cast<std::size_t>(i)] = box;
        }
    }
    // The four options share one parent, so Qt keeps them exclusive and a change of choice toggles
    // two of them. Testing for on lets only the newly checked one choose a list. The signal also
    // fires when code checks an option, which the load step relies on.
    connect(OptCurentPrices, &QRadioButton::toggled, this, [this](bool on) { if (on) OptCurentPrices_Click(); });
    connect(OptUserPrices, &QRadioButton::toggled, this, [this](bool on) { if (on) OptUserPrices_Click(); });
    connect(OptNPVprices, &QRadioButton::toggled, this, [this](bool on) { if (on) OptNPVprices_Click(); });
    connect(OptKvmaPrices, &QRadioButton::toggled, this, [this](bool on) { if (on) OptKvmaPrices_Click(); });

    lblNote = NamedControl(new QLabel(this), "lblNote", kColLeft, kNotesTop, 900, 285);
    lblNote2 = WrappedLabel(this, "lblNote2", kColLeft + 950, kNotesTop, kWindowWidth - kColLeft - 1100, 480);
    lblNote_KVMA1 = NamedControl(new QLabel(this), "lblNote_KVMA1", kColLeft, kNotesTop + 540, 900, 285);
    lblNote_KVMA2 =
        WrappedLabel(this, "lblNote_KVMA2", kColLeft + 950, kNotesTop + 540, kWindowWidth - kColLeft - 1100, 1700);
    for (QLabel* bold : {lblNote, lblNote_KVMA1}) {
        QFont f = bold->font();
        f.setBold(true);
        bold->setFont(f);
    }

    // Below the second note, which starts 540 twips under the first and is 1700 high: 6990 + 540 +
    // 1700 + 150 = 9380. The fixed window height is taken from this too.
    const double buttonsTop = kNotesTop + 540 + 1700 + 150;
    cmdChangePrices = NamedControl(new QPushButton(QStringLiteral("Allow Changes"), this), "cmdChangePrices",
                                   kColLeft + kColStep, buttonsTop, 2250, 420);
    cmdClosePricesList = NamedControl(new QPushButton(QStringLiteral("Close Price Option"), this), "cmdClosePricesList",
                                      kColLeft + 2 * kColStep, buttonsTop, 2250, 420);
    for (QPushButton* b : {cmdChangePrices, cmdClosePricesList}) {
        // Enter in a box must not press a button.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The close button shows its background colour.
    cmdClosePricesList->setAutoFillBackground(true);
    SetBackground(cmdClosePricesList, PaleYellow);
    connect(cmdChangePrices, &QPushButton::clicked, this, [this] { cmdChangePrices_Click(); });
    connect(cmdClosePricesList, &QPushButton::clicked, this, [this] { cmdClosePricesList_Click(); });

    setFixedSize(TwipsToPixels(kWindowWidth, this), TwipsToPixels(buttonsTop + 420 + 200, this));
}

// ------------------------------------------------------------- load step

void frmTimberPrices::FormLoad() {
    setWindowTitle(QStringLiteral("Timber Prices"));                         // 1
    Misc::CentreForm(s_, this);                                              // 2
    // Must follow the centring, since it shifts the position that step has just set, 200 twips
    // upwards.
    move(x(), y() - TwipsToPixels(200, this));
    FillPriceBoxes();                                                        // 3
    SelectCurrentPriceOption();                                              // 4
    SetPriceCaptions();                                                      // 5
}

void frmTimberPrices::FillPriceBoxes() {
    for (int l = 0; l < ListCount; ++l) {
        const rt::Array<double>& list = ListOf(s_.D, l);
        for (int c = 0; c < Misc::PriceClassCount; ++c) {
            QLineEdit* box = txtTimbVal[static_cast<std::size_t>(Misc::PriceClassCount * l + c)];
            // The sign is only a mark, not part of the price: a stored -41.5 is shown as 41.50 in
            // red, while 41.5 is shown as 41.50 in black.
            const double p = list(c);
            // A negative price rests on few sales: its size in red.
            SetForeground(box, p < 0 ? Red : Black);
            box->setText(Q(rt::Format(std::fabs(p), "#0.00")));
        }
    }
    // Puts the boxes of every list in the resting colour; the red or black text set above survives
    // because only the background roles change.
    for (QLineEdit* box : txtTimbVal) SetBackground(box, PaleYellow);
}

void frmTimberPrices::SelectCurrentPriceOption() {
    // Checking an unchecked option emits toggled, which runs ChooseList and so activates the list;
    // there is no separate call for that. An option that is already checked emits nothing, and a
    // number outside 0 to 3 checks none and activates no list.
    switch (s_.D.PriceList) {
        case 0: OptCurentPrices->setChecked(true); break;
        case 1: OptUserPrices->setChecked(true); break;
        case 2: OptNPVprices->setChecked(true); break;
        case 3: OptKvmaPrices->setChecked(true); break;
        default: break;
    }
}

void frmTimberPrices::SetPriceCaptions() {
    OptCurentPrices->setText(QStringLiteral("Current Timber Prices:"));
    OptUserPrices->setText(QStringLiteral("User Defined Timber Prices:"));
    OptNPVprices->setText(QStringLiteral("Long Term Average Timber Prices:"));
    OptKvmaPrices->setText(Q(std::string("Current Private Sector Prices") + kCrLf + "(Source: KVMA)"));
    lblCTP->setText(
        QString::fromUtf8("Average standing prices (€ / m3) for last full calendar year as published by Velloch."));
    lblUTP->setText(QString::fromUtf8("Standing prices (€ / m3) as defined by you the user."));
    lblnpvTP->setText(QString::fromUtf8("Average standing prices (€ / m3) for last 15 years (Source: Velloch), index "
                                        "linked using Wholesale Prices Indices as supplied by the") +
                      " " + QString::fromUtf8(StatisticsOffice) + ".");
    // The period comes from the session, with element 0 as its start and element 1 as its end, so
    // this text is right only after the session's price data has been read.
    lblKVMA_TP->setText(QString::fromUtf8("Average private sector standing roundwood prices (€ / m3) for the period") +
                        kCrLf + Q(s_.D.KvmaPeriod(0)) + " to " + Q(s_.D.KvmaPeriod(1)));
    for (int l = 0; l < ListCount; ++l)
        fraTimbPrice[static_cast<std::size_t>(l)]->setTitle(QString::fromLatin1(kFrameCaptions[l]));
    lblNote->setText(QStringLiteral("NOTE 1:"));
    lblNote2->setText(QStringLiteral("If the user avails of the NPV function, KELVRIN will automatically use Long "
                                     "Term Average Timber Prices in this calculation."));
    lblNote_KVMA1->setText(QStringLiteral("NOTE 2:"));
    lblNote_KVMA2->setText(QString::fromUtf8(kDisclaimer));
}

// ------------------------------------------------------ choosing a list

void frmTimberPrices::ChooseList(int16_t list) {
    Misc::SelectPriceList(s_, list);
    // Keeps the choice in the session, where the next load of the window and the loader without
    // windows both read it to activate the same list again.
    s_.D.PriceList = list;
}

void frmTimberPrices::OptCurentPrices_Click() { ChooseList(0); }
void frmTimberPrices::OptUserPrices_Click() { ChooseList(1); }
void frmTimberPrices::OptNPVprices_Click() { ChooseList(2); }
void frmTimberPrices::OptKvmaPrices_Click() { ChooseList(3); }

// -------------------------------------------------- editing the user list

void frmTimberPrices::SetUserPricesEditable(bool& editable) {
    // Touches the user boxes alone; those of the other three lists stay read-only from
    // BuildControls on. Read-only blocks typing but not setText, so AcceptUserPrices can still
    // write to the boxes after they are locked.
    for (int i = FirstUserBox; i <= LastUserBox; ++i) {
        QLineEdit* box = txtTimbVal[static_cast<std::size_t>(i)];
        SetBackground(box, editable ? White : PaleYellow);
        box->setReadOnly(!editable);
    }
}

// Expects UserPricesOK to have passed, because it makes no range check of its own and would store
// 0 for text that is no number.
void frmTimberPrices::AcceptUserPrices() {
    for (int c = 0; c < Misc::PriceClassCount; ++c) {
        QLineEdit* box = txtTimbVal[static_cast<std::size_t>(FirstUserBox + c)];
        const std::string text = box->text().toStdString();
        // What is stored is what the box shows: a box that holds no number
        // (empty, a lone ".") shows and stores 0. Any other text was refused
        // before (UserPricesOK).
        if (!rt::IsNumeric(text)) {
            box->setText(QStringLiteral("0"));
            s_.D.UsrPrices(c) = 0;
        } else {
            s_.D.UsrPrices(c) = rt::Val(text);
        }
    }
}

// Works in two passes: the first stops at the first faulty box and returns false, the second runs
// only when all boxes passed. It stores no price, so a refusal leaves the user list as it was.
bool frmTimberPrices::UserPricesOK() {
    for (int c = 0; c < Misc::PriceClassCount; ++c) {
        QLineEdit* box = txtTimbVal[static_cast<std::size_t>(FirstUserBox + c)];
        const std::string text = box->text().toStdString();
        std::string caption = Misc::PriceClassCaptions[static_cast<std::size_t>(c)];
        // Removes the last character whatever it is, so each class caption has to be non-empty and
        // end in its colon.
        caption.pop_back();   // the closing ":"
        std::string fault;
        int style = 48;
        // What the key filter lets through: digits and one "." (pasted text
        // may hold anything).
        if (!Misc::FilterText(text, true)) {
            // The three outcomes by example: "1.2.3" fails the filter and gets this message; a
            // number above MaxUserPrice gets the range message; an empty box or a lone "." is not
            // numeric and has no digit, so it passes and is later stored as 0.
            fault = "FAULT - User Defined Timber Price " + caption + " has not been specified correctly.";
        } else if (rt::IsNumeric(text) ? rt::Val(text) > Misc::MaxUserPrice
                                       : text.find_first_of("0123456789") != std::string::npos) {
            // Digits that make no 64-bit number are beyond the range too.
            fault = "FAULT - User Defined Timber Price " + caption + " not in acceptable range [0," +
                    rt::NumText(Misc::MaxUserPrice) + "]";
            style = 49;
        }
        if (fault.empty()) continue;
        // The message is optional, the refusal is not: without a message handler the box still
        // gets the focus and the result is still false.
        if (s_.Messages) s_.Messages->Show(fault, style, "");
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Before the first edit of a list whose file held a value that could not
    // be read, the user learns how that file is kept.
    for (int c = 0; c < Misc::PriceClassCount; ++c) {
        const std::string text = txtTimbVal[static_cast<std::size_t>(FirstUserBox + c)]->text().toStdString();
        // Converts the text just as AcceptUserPrices will, so the comparison tells whether
        // accepting would change the stored price. One difference is enough, and the loop ends
        // there so the notice is asked for at most once per call.
        const double price = rt::IsNumeric(text) ? rt::Val(text) : 0;
        if (price != s_.D.UsrPrices(c)) {
            Misc::NoticeBeforeEdit(s_, Misc::UsrPriceFileName);
            break;
        }
    }
    return true;
}

void frmTimberPrices::cmdChangePrices_Click() {
    // Accepting: a box the prices cannot take keeps the list open for editing.
    if (s_.D.PricesEditable && !UserPricesOK()) return;
    // The button is a toggle, and the flag is turned only after the check above, so a refused
    // accept leaves flag, caption and boxes in the editing state. A named variable is needed
    // because SetUserPricesEditable takes a non-const reference.
    bool editable = !s_.D.PricesEditable;
    s_.D.PricesEditable = editable;
    cmdChangePrices->setText(editable ? QStringLiteral("Accept Changes") : QStringLiteral("Allow Changes"));
    SetUserPricesEditable(editable);
    if (!editable) AcceptUserPrices();
    // Blocks this way out while editing; closeEvent does the same for the window frame and Escape
    // by testing the same flag.
    cmdClosePricesList->setEnabled(!editable);
    SetBackground(cmdClosePricesList, editable ? PaleCream : PaleYellow);
}

void frmTimberPrices::txtTimbVal_KeyPress(int16_t Index, int16_t& KeyAscii) {
    if (s_.D.PricesEditable && IsUserBox(Index)) {
        // Decides by the text before the key takes effect: with "12" in the box a "." may still be
        // typed, with "12.5" only the digit filter applies and a second point is refused.
        if (txtTimbVal[static_cast<std::size_t>(Index)]->text().contains('.'))
            Misc::DigitKeyFilter(KeyAscii);
        else
            Misc::DecimalKeyFilter(KeyAscii);
    } else {
        // Refuses the key in the boxes of the other lists at any time, and in the user boxes
        // outside editing.
        KeyAscii = 0;
    }
}

// ---------------------------------------------------------------- closing

void frmTimberPrices::cmdClosePricesList_Click() {
    // Hiding a dialog ends the event loop that exec runs, so ShowTimberPrices can return; the
    // registry then unloads the form, if there is one.
    hide();
    if (WindowRegistry* reg = WindowRegistry::Of(s_)) reg->UnloadForm(this);
}

// QDialog's own reject would hide the window without a close event and so pass by the editing
// test. Going through close brings Escape to closeEvent.
void frmTimberPrices::reject() { close(); }

void frmTimberPrices::closeEvent(QCloseEvent* ev) {
    // As "Close Price Option" is, the frame is refused until the changes are
    // accepted.
    if (s_.D.PricesEditable) {
        // Ignoring the event keeps the window open and loaded, with the typed prices still in the
        // boxes.
        ev->ignore();
        return;
    }
    WindowRegistry::UnloadOnClose(s_, this, ev);
}

// ------------------------------------------------------------ the session

frmTimberPrices& TimberPricesWindow(Session& s) {
    // Creates the registry on first use, so that the lookup in the next line has one to return.
    if (!s.Windows) s.Windows = std::make_unique<WindowRegistry>(s);
    return WindowRegistry::Of(s)->Get<frmTimberPrices>();
}

void InstallPriceWindowLoader(Session& s) {
    // The callback holds a reference to the session it is stored in, so it is valid only for that
    // session object and must not be carried over to a copy. Unlike TimberPricesWindow it creates
    // no registry, which leaves sessions without windows free of them.
    s.LoadPriceWindow = [&s] {
        // Without the windows layer the lookup makes the selected list active
        // itself, as the window's load step would.
        if (WindowRegistry* reg = WindowRegistry::Of(s))
            reg->Get<frmTimberPrices>();
        else
            Misc::SelectPriceList(s, s.D.PriceList);
    };
}

void ShowTimberPrices(Session& s, QWidget* owner) {
    frmTimberPrices& p = TimberPricesWindow(s);
    // Giving a widget a new parent resets its window flags, so Qt::Dialog is passed to keep it a
    // window of its own instead of a child drawn inside the owner. The test avoids reparenting
    // when the owner is unchanged.
    if (owner && p.parentWidget() != owner) p.setParent(owner, Qt::Dialog);
    p.setWindowModality(Qt::ApplicationModal);
    // Blocks until the window is closed. Closing also unloads it, so p must not be used after this
    // call.
    p.exec();
}
