// The main window: its controls, its load and unload steps and the stand
// table's layout. The input checks, the Grow command and the input events are
// in frmMainInput.cpp.
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "MiscMain.h"
#include "ModelMenu.h"
#include "valuation/frmTimberPrices.h"
#include "operations/MiscThin.h"
#include "economics/DataFile.h"
#include "engine/Grow.h"
#include "platform/ScreenFit.h"
#include "platform/Twips.h"
#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"

namespace {

// The previous-run file and the window settings.
constexpr const char* ParameterFileName = "TSPRM1.dat";
constexpr const char* SettingsSection = "Settings";
// The window as designed, in twips.
constexpr int DesignedWidth = 15360;
// RestoreWindowRect repeats these two figures, both as numbers and as the text fallbacks "15360"
// and "11520", so a change here has to be made there too.
constexpr int DesignedHeight = 11520;


// Hands back the pointer it was given with its own type, so a control can be created, named and
// assigned to its member in one expression.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

// Builds the controls and menus before anything is connected, because the connect steps hook
// handlers to objects that these two steps create. No file or setting is read here; that waits for
// FormLoad, which needs the finished controls.
frmMain::frmMain(Session& s) : QMainWindow(nullptr), s_(s) {
    setObjectName("frmMain");
    // The object outlives the closing of its window, so Qt does not delete it under code that
    // still holds a pointer to it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildControls();
    BuildMenus();
    ConnectHandlers();
    ConnectThinHandlers();
    ConnectModelMenuAndResets(s_, *this);
    ConnectSummaryAndCopies();
    InstallPriceWindowLoader(s_);
    ConnectRowHandlers();
    ConnectFinalCutAndNpv();
}

frmMain::~frmMain() = default;

// ---------------------------------------------------------------- controls

void frmMain::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("frmMainClient");
    setCentralWidget(central);
    resize(TwipsToPixels(DesignedWidth, this), TwipsToPixels(DesignedHeight, this));

    auto label = [](QWidget* parent, const char* name, const char* caption) {
        return Named(new QLabel(QString::fromUtf8(caption), parent), name);
    };
    auto box = [](QWidget* parent, const char* name, const char* tip = nullptr) {
        auto* e = Named(new QLineEdit(parent), name);
        if (tip) e->setToolTip(QString::fromUtf8(tip));
        return e;
    };
    auto button = [](QWidget* parent, const char* name, const char* caption, const char* tip = nullptr) {
        auto* b = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
        if (tip) b->setToolTip(QString::fromUtf8(tip));
        b->setAutoDefault(false);
        return b;
    };
    auto frame = [](QWidget* parent, const char* name, const char* caption) {
        return Named(new QGroupBox(QString::fromUtf8(caption), parent), name);
    };

    // Grow from ...
    fraGrowFrom = frame(central, "fraGrowFrom", "Grow from ...");
    // The four figures are left, top, width and height in twips, counted from the parent's corner.
    // This frame ends at 210 + 4575 = 4785, which leaves 150 before the "Grow to ..." frame at
    // 4935; the controls inside count from the frame instead.
    PlaceTwips(fraGrowFrom, 210, 120, 4575, 3450);
    lblFromA = label(fraGrowFrom, "lblFromA", "Age (yrs) .....................");
    PlaceTwips(lblFromA, 150, 345, 2250, 285);
    txtFromA = box(fraGrowFrom, "txtFromA");
    PlaceTwips(txtFromA, 2475, 300, 1000, 315);
    lblTOPH = label(fraGrowFrom, "lblTOPH", "Top Height (m) .........");
    lblTOPH->setToolTip("Top height (m)");
    PlaceTwips(lblTOPH, 150, 735, 2250, 285);
    txtFromH = box(fraGrowFrom, "txtFromH", "Top height (m)");
    PlaceTwips(txtFromH, 2475, 690, 1000, 315);
    lblN = label(fraGrowFrom, "lblN", "Stocking (N/ha) ........");
    lblN->setToolTip("Stocking stems per hectare (N/ha)");
    PlaceTwips(lblN, 150, 1125, 2250, 285);
    txtFromN = box(fraGrowFrom, "txtFromN", "Stocking stems per hectare (N/ha)");
    PlaceTwips(txtFromN, 2475, 1080, 1000, 315);

    Frame5 = frame(fraGrowFrom, "Frame5", "Basal Area");
    PlaceTwips(Frame5, 150, 1470, 4275, 1080);
    lblB = label(Frame5, "lblB", "Basal Area (m2/ha)");
    lblB->setToolTip("Basal Area (m2/ha)");
    PlaceTwips(lblB, 150, 345, 2100, 285);
    txtFromB = box(Frame5, "txtFromB", "Basal Area (m2/ha)");
    PlaceTwips(txtFromB, 2325, 300, 1000, 315);
    lblD = label(Frame5, "lblD", "Mean DBH (cm) or");
    lblD->setToolTip("Quadratic mean DBH (cm)");
    PlaceTwips(lblD, 150, 735, 2100, 285);
    txtFromD = box(Frame5, "txtFromD", "Quadratic mean DBH (cm)");
    PlaceTwips(txtFromD, 2325, 690, 1000, 315);

    Label2 = label(fraGrowFrom, "Label2", "Site Index :");
    PlaceTwips(Label2, 150, 2670, 1400, 285);
    lblSI = label(fraGrowFrom, "lblSI", "");
    PlaceTwips(lblSI, 1600, 2670, 900, 285);
    Label1 = label(fraGrowFrom, "Label1", "Volume After Thin :");
    PlaceTwips(Label1, 150, 3045, 2250, 285);
    txtFromVAT = box(fraGrowFrom, "txtFromVAT");
    // The user cannot type here, but the program can still set the text.
    txtFromVAT->setReadOnly(true);
    PlaceTwips(txtFromVAT, 2475, 3000, 1000, 315);

    // Grow to ...
    fraGrowTo = frame(central, "fraGrowTo", "Grow to ...");
    PlaceTwips(fraGrowTo, 4935, 120, 2250, 1200);
    lblToA = label(fraGrowTo, "lblToA", "Age");
    lblToA->setToolTip("Elapsed growing seasons since planting (yrs)");
    PlaceTwips(lblToA, 150, 345, 900, 285);
    txtToA = box(fraGrowTo, "txtToA", "Elapsed growing seasons since planting (yrs)");
    PlaceTwips(txtToA, 1050, 300, 1000, 315);
    lblByA = label(fraGrowTo, "lblByA", "By (yrs)");
    PlaceTwips(lblByA, 150, 735, 900, 285);
    txtByA = box(fraGrowTo, "txtByA");
    PlaceTwips(txtByA, 1050, 690, 1000, 315);

    // Commands.
    cmdGrow = button(central, "cmdGrow", "&Grow", "Project growth between initial and final ages.");
    PlaceTwips(cmdGrow, 4935, 1440, 1005, 375);
    cmdThin = button(central, "cmdThin", "&Thin", "Mark or edit thinning.");
    PlaceTwips(cmdThin, 5985, 1440, 1200, 375);
    cmdAssort = button(central, "cmdAssort", "&Assort", "Predict crop assortment in non-thin years.");
    PlaceTwips(cmdAssort, 4935, 1890, 1005, 375);
    cmdFinalCut = button(central, "cmdFinalCut", "Final Harvest");
    PlaceTwips(cmdFinalCut, 5985, 1890, 1200, 375);
    cmdClear = button(central, "cmdClear", "&Clear All", "Clear Growth Table & Grow From/To fields.");
    PlaceTwips(cmdClear, 4935, 2340, 2250, 375);
    cmdTest = button(central, "cmdTest", "Reset Grow From ...");
    PlaceTwips(cmdTest, 4935, 2790, 2250, 375);
    cmdShowTimberPrice = button(central, "cmdShowTimberPrice", "Show Timber Prices");
    PlaceTwips(cmdShowTimberPrice, 4935, 3240, 2250, 375);

    // Forest ID.
    fraForestID = frame(central, "fraForestID", "Forest ID");
    PlaceTwips(fraForestID, 7410, 120, 7500, 2895);
    struct IdRow {
        QLabel** lbl;
        const char* lblName;
        const char* caption;
        QLineEdit** txt;
        const char* txtName;
    };
    // Holds the addresses of the members, not their values, because the controls do not exist yet;
    // the loop below creates them and stores them through these pointers. The order of the entries
    // is the order on screen from top to bottom.
    const IdRow rows[] = {
        {&lblFName, "lblFName", "Forest Name : ..............", &txtFName, "txtFName"},
        {&lblFComp, "lblFComp", "Compartment : .............", &txtFComp, "txtFComp"},
        {&lblFSubC, "lblFSubC", "Sub-Compartment : ......", &txtFSubC, "txtFSubC"},
        {&lblSCArea, "lblSCArea", "Gross Area : ................", &txtSCArea, "txtSCArea"},
        {&lblRedu, "lblRedu", "Reduction (%) : ............", &txtRedu, "txtRedu"},
        {&lblNetArea, "lblNetArea", "Net Area : ...................", &txtNetArea, "txtNetArea"},
    };
    // Boxes step down by 420 twips, so the six tops are 300, 720, 1140, 1560, 1980 and 2400. The
    // last box ends at 2715, inside the frame's height of 2895; a seventh row would not fit.
    // Labels sit 45 lower to line up with the text in the boxes.
    double top = 300;
    for (const IdRow& r : rows) {
        *r.lbl = label(fraForestID, r.lblName, r.caption);
        PlaceTwips(*r.lbl, 150, top + 45, 2400, 285);
        *r.txt = box(fraForestID, r.txtName);
        PlaceTwips(*r.txt, 2625, top, 4650, 315);
        top += 420;
    }

    cmdNPV = button(central, "cmdNPV", "&NPV", "Mark or edit thinning.");
    PlaceTwips(cmdNPV, 7410, 3120, 1150, 420);
    cmdSwithcFlex = button(central, "cmdSwithcFlex", "GoTo Summary");
    PlaceTwips(cmdSwithcFlex, 12750, 3660, 2350, 420);

    // The grids and their labels.
    Label4 = label(central, "Label4", "Stand Projections");
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    PlaceTwips(Label4, 210, 3810, 3000, 315);
    LabelYC = label(central, "LabelYC", "Y C :");
    LabelYC->setMouseTracking(true);
    PlaceTwips(LabelYC, 9000, 3810, 600, 315);
    lblYC = label(central, "lblYC", "");
    lblYC->setFont(bold);
    PlaceTwips(lblYC, 9600, 3810, 900, 315);

    flxMain = Named(new FlexGridView(central, 2, 26), "flxMain");
    flxMain->SetGeometryTwips(210, 4170, 14890, 5000);
    // The summary shares the area of the stand table: its top of 6150 falls between the table's
    // 4170 and 9170. Created later, it is stacked above the table when shown, which is why the
    // load step hides it.
    flxSummary = Named(new FlexGridView(central, 2, 26), "flxSummary");
    flxSummary->SetGeometryTwips(210, 6150, 14890, 500);

    lblDrag = label(central, "lblDrag", "");
    lblDrag->hide();
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    mnuFileTop = bar->addMenu("&File");
    mnuFileTop->setObjectName("mnuFileTop");
    mnuFileExit = mnuFileTop->addAction("E&xit");
    mnuFileExit->setObjectName("mnuFileExit");

    mnuEditTop = bar->addMenu("&Edit");
    mnuEditTop->setObjectName("mnuEditTop");
    // The position in this list becomes the array index and the suffix of the object name, so
    // reordering the captions also changes which item an index stands for.
    const char* editCaptions[5] = {"&Copy Stand Projections", "&Delete Line(s)", "C&lear All",
                                   "&Summarize Stand Projections", "Copy Su&mmary"};
    for (int i = 0; i < 5; ++i) {
        mnuEdit[i] = mnuEditTop->addAction(QString::fromUtf8(editCaptions[i]));
        mnuEdit[i]->setObjectName(QString("mnuEdit_%1").arg(i));
    }

    mnuModelTop = bar->addMenu("&Model");
    mnuModelTop->setObjectName("mnuModelTop");
    // The position in this list is the model index that CheckMenuItem takes, GetCheckedMenuIndex
    // returns and the previous-run file stores. Index 4, for instance, is "DF - (Thinned)" and 5
    // its un-thinned partner. Reordering the captions would give an index in an existing file
    // another meaning.
    const char* modelCaptions[10] = {"SS - (Thinned)", "SS - (Un-Thinned)", "NS - (Thinned)", "NS - ((Un-Thinned)",
                                     "DF - (Thinned)", "DF - (Un-Thinned)", "LP - (Thinned)", "LP - (Un-Thinned)",
                                     "SP - (Thinned)", "SP - (Un-Thinned)"};
    for (int i = 0; i < 10; ++i) {
        MnuModel[i] = mnuModelTop->addAction(QString::fromUtf8(modelCaptions[i]));
        MnuModel[i]->setObjectName(QString("MnuModel_%1").arg(i));
        // No action group ties these items together; that a single model is checked rests on
        // CheckMenuItem clearing the others first.
        MnuModel[i]->setCheckable(true);
    }

    mnuHelpTop = bar->addMenu("&Info");
    mnuHelpTop->setObjectName("mnuHelpTop");
    mnuHelpWarnings = mnuHelpTop->addAction("&Warnings");
    mnuHelpWarnings->setObjectName("mnuHelpWarnings");
    mnuHelpAbout = mnuHelpTop->addAction("&About Ostan Tarven Model");
    mnuHelpAbout->setObjectName("mnuHelpAbout");
}

// ------------------------------------------------------------ model menu

void frmMain::EnableModelMenu() {
    for (QAction* a : MnuModel) {
        a->setEnabled(true);
        a->setVisible(true);
    }
}

// Accepts two spellings of the menu's name and throws on any other before a check mark is touched.
void frmMain::CheckMenuItem(const std::string& menuName, int16_t index) {
    if (menuName != "mnuModel" && menuName != "MnuModel") throw rt::RuntimeError(rt::ErrSubscript);
    // The marks are cleared before the index is tested, so an index outside the array throws and
    // leaves no model checked.
    for (QAction* a : MnuModel) a->setChecked(false);
    if (index < 0 || index >= static_cast<int16_t>(MnuModel.size()))
        throw rt::RuntimeError(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    MnuModel[static_cast<std::size_t>(index)]->setChecked(true);
}

// A result of 0 has three possible causes: the first model is checked, no model is checked, or the
// menu name is unknown. A caller cannot tell them apart.
int16_t frmMain::GetCheckedMenuIndex(const std::string& menuName) const {
    if (menuName != "mnuModel" && menuName != "MnuModel") return 0;
    for (std::size_t i = 0; i < MnuModel.size(); ++i)
        if (MnuModel[i]->isChecked()) return static_cast<int16_t>(i);
    return 0;
}

// ------------------------------------------------------- window rectangle

float frmMain::LeftTwips() const { return static_cast<float>(PixelsToTwips(x(), this)); }
float frmMain::TopTwips() const { return static_cast<float>(PixelsToTwips(y(), this)); }
// Width and height leave out the window's frame, as resize() expects, while x() and y() include
// it, as move() expects. The saved figures can therefore be handed straight back to those two
// calls in RestoreWindowRect.
float frmMain::WidthTwips() const { return static_cast<float>(PixelsToTwips(width(), this)); }
float frmMain::HeightTwips() const { return static_cast<float>(PixelsToTwips(height(), this)); }

void frmMain::RestoreWindowRect() {
    struct Edge {
        const char* key;
        const char* fallback;
        float value;
    };
    // Two defaults are at work. The fallback text is used when a setting is empty; the starting
    // value survives when the stored text is not a number. So a missing MainLeft gives 0, while a
    // MainLeft of "abc" keeps the window's present left edge.
    Edge edges[4] = {{"MainLeft", "0", LeftTwips()},
                     {"MainTop", "0", TopTwips()},
                     {"MainWidth", "15360", 15360},
                     {"MainHeight", "11520", 11520}};
    bool stored = false;
    for (int i = 0; i < 4; ++i) {
        // Each edge has its own trap, so one unreadable setting is logged and the other three are
        // still restored.
        LogAndResume(s_, loc::frmMain_Load, 1, [&] {
            std::string text = s_.Settings->Get(title::App, SettingsSection, edges[i].key, "");
            const bool found = !text.empty();
            if (!found) text = edges[i].fallback;
            if (!rt::IsNumeric(text)) throw rt::RuntimeError(rt::ErrTypeMismatch);
            edges[i].value = rt::CSng(rt::Val(text));
            // Reached after the conversion has succeeded, so a rectangle counts as stored when at
            // least one edge held a usable number. With none, the window is not fitted to the
            // screens here or in showEvent.
            stored = stored || found;
        });
    }
    // A stored size of zero or less would give an empty window; it becomes one pixel before the
    // fitting step sees it.
    const int w = std::max(1, TwipsToPixels(edges[2].value, this));
    const int h = std::max(1, TwipsToPixels(edges[3].value, this));
    WindowPlace place{QPoint(TwipsToPixels(edges[0].value, this), TwipsToPixels(edges[1].value, this)), QSize(w, h)};
    // A rectangle kept from an earlier run (a maximised window, a screen
    // since made smaller or removed) comes back whole on a screen's
    // available area; once the window is on screen its frame counts too.
    if (stored) place = FitToScreens(this, place);
    fitOnShow_ = stored;
    resize(place.size);
    move(place.pos);
}

// Fits the restored rectangle a second time, now that the window has a frame to measure. The flag
// set by RestoreWindowRect makes this happen once, so later shows leave the window where the user
// put it.
void frmMain::showEvent(QShowEvent* ev) {
    QMainWindow::showEvent(ev);
    // While the window is maximised, minimised or full screen the flag stays set, so the fit waits
    // for a show in the normal state.
    if (!fitOnShow_ || isMaximized() || isMinimized() || isFullScreen()) return;
    fitOnShow_ = false;
    const WindowPlace place = FitToScreens(this, {pos(), size()});
    // Size goes before position, and both are skipped when the rectangle already fits, which
    // avoids needless resize and move events.
    if (place.size != size()) resize(place.size);
    if (place.pos != pos()) move(place.pos);
}

void frmMain::resizeEvent(QResizeEvent* ev) {
    QMainWindow::resizeEvent(ev);
    StretchGrids();
}

// Works out the gain afresh from the present window size at each resize, so nothing accumulates.
// The test for null grids covers a resize that arrives before BuildControls has created them.
void frmMain::StretchGrids() {
    // What the window gains past its designed size goes to the stand table
    // and the summary; the boxes and buttons above keep their places.
    if (!flxMain || !flxSummary) return;
    // At 15 twips to the pixel the designed width is 1024 pixels: a window of 1200 passes on 176,
    // one of 900 passes on 0. The floor at zero keeps a small window from shrinking the grids
    // below their designed size.
    const int width = std::max(0, this->width() - TwipsToPixels(DesignedWidth, this));
    const int height = std::max(0, this->height() - TwipsToPixels(DesignedHeight, this));
    flxMain->SetStretch(width, height);
    flxSummary->SetStretch(width, height);
}

// ------------------------------------------------------ previous-run file

namespace {

// The previous-run file as read: one value per line.
struct ParameterLines {
    // Tells a file that could not be opened from one that is empty; ReadValue raises a different
    // error for each.
    bool opened = false;
    std::vector<std::string> lines;
    // Index of the line the next ReadValue call takes.
    std::size_t next = 0;
};

// Reads the next value as the platform's list input does: blanks around it
// and surrounding quotes are dropped; it must be a number. Every read of a
// file that could not be opened, and every read past its end, is a failure
// of its own, and its value keeps its default; so is a value that is not a
// number, and the values after it are still read.
double ReadValue(ParameterLines& f) {
    if (!f.opened) throw rt::RuntimeError(datafile::ErrBadFileNumber, "Bad file name or number");
    if (f.next >= f.lines.size()) throw rt::RuntimeError(rt::ErrPastEnd);
    // The position advances before the text is checked, so a bad line is used up and the values
    // after it stay matched to their own lines.
    std::string v = f.lines[f.next++];
    const auto first = v.find_first_not_of(" \t");
    const auto last = v.find_last_not_of(" \t");
    v = first == std::string::npos ? std::string() : v.substr(first, last - first + 1);
    // Removes one pair of quotes, so "12" in quotes reads as 12. The length test keeps a lone
    // quote character from being taken for both ends of a pair.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!rt::IsNumeric(v)) throw rt::RuntimeError(rt::ErrTypeMismatch);
    return rt::Val(v);
}

}  // namespace

// Takes the values in the order ParameterText writes them: model index, six stand inputs, interest
// rate. The file has no keys, so the order of the reads is the format, and both methods must
// change together.
void frmMain::ReadParameterFile() {
    ParameterLines f;
    // Step 3: open.
    LogAndResume(s_, loc::frmMain_Load, 3, [&] {
        const std::string path = s_.AppPath(ParameterFileName);
        // Binary mode leaves line ends untouched on every platform. The carriage return is then
        // dropped by hand below, so files with either kind of line end give the same values.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // Separates a file that is there but cannot be opened (error 75) from one that is
            // absent. The error-code form of exists() is used so that the check itself does not
            // throw a different exception.
            std::error_code ec;
            if (std::filesystem::exists(path, ec)) throw rt::RuntimeError(75, "Path/File access error");
            throw rt::RuntimeError(rt::ErrFileNotFound);
        }
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            f.lines.push_back(line);
        }
        // A last line without its line end is still a line; an empty file has none.
        f.opened = true;
    });

    // Step 4: the model index, 0 to 21 (the catalogue); anything else is model 0.
    int16_t index = 0;
    // The value goes into a local first and reaches index after the range test, so a missing,
    // non-numeric or out-of-range entry leaves model 0 in force.
    LogAndResume(s_, loc::frmMain_Load, 4, [&] {
        const int16_t i = rt::CInt(ReadValue(f));
        if (i < 0 || i > 21) throw rt::RuntimeError(rt::ErrSubscript);
        index = i;
    });
    // Setting the model, enabling the menu and marking the item are trapped apart, so a failure in
    // one still lets the others run.
    LogAndResume(s_, loc::frmMain_Load, 4, [&] { Grow::GetModel(s_, index, 0); });
    LogAndResume(s_, loc::frmMain_Load, 4, [&] { EnableModelMenu(); });
    LogAndResume(s_, loc::frmMain_Load, 4, [&] { CheckMenuItem("mnuModel", index); });

    // Step 5: the six stand inputs.
    float v[6] = {0, 0, 0, 0, 0, 0};
    // One trap for each value: if the file's fourth line is not a number, v[2] stays 0 and the
    // fifth line still goes to v[3].
    for (float& x : v)
        LogAndResume(s_, loc::frmMain_Load, 5, [&] { x = rt::CSng(ReadValue(f)); });
    // A false result from SetGrowFrom turns "Clear All" off; a true one leaves the button as it
    // was.
    LogAndResume(s_, loc::frmMain_Load, 5, [&] {
        if (!Misc::SetGrowFrom(s_, v[0], v[1], v[2], v[3], v[4], v[5])) cmdClear->setEnabled(false);
    });

    // Step 6: the interest rate.
    LogAndResume(s_, loc::frmMain_Load, 6, [&] { s_.D.InterestRate = ReadValue(f); });
    // What the run starts from, to know at exit whether it changed anything.
    parameterAtLoad_ = ParameterText(loc::frmMain_Load, 5);
}

// Builds the file's text from the menu, the boxes and the session, not from what was read.
// ReadParameterFile keeps one such text at load and WriteParameterFile compares a new one with it
// at exit, so a damaged file does not by itself count as a change made in the run. Both must come
// from this method, or a mere difference in number format would look like a change.
std::string frmMain::ParameterText(const TrapSite& site, int line) {
    const int16_t index = GetCheckedMenuIndex("mnuModel");
    float v[6] = {0, 0, 0, 0, 0, 0};
    // The argument order fixes lines two to seven of the file: age, basal area, stocking, top
    // height, target age and step. If reading the boxes fails, values not yet filled stay 0 and
    // the text still has its eight lines.
    LogAndResume(s_, site, line, [&] { GetGrowFrom(v[0], v[1], v[2], v[3], v[4], v[5]); });
    std::string text = rt::NumText(index) + "\r\n";
    for (float x : v) text += rt::NumText(x) + "\r\n";
    return text + rt::NumText(s_.D.InterestRate) + "\r\n";
}

// An empty result means either that the file was written or that the failed write lost nothing,
// because the text equals the one kept at load. The caller gets an entry for its exit message when
// a write failed and the text differs.
std::optional<Misc::UnsavedEdit> frmMain::WriteParameterFile() {
    const std::string text = ParameterText(loc::frmMain_Unload, 3);
    std::string why;
    LogAndResume(s_, loc::frmMain_Unload, 4, [&] {
        // Written whole beside the old file and renamed over it.
        QSaveFile out(QString::fromStdString(s_.AppPath(ParameterFileName)));
        const QByteArray bytes = QByteArray::fromStdString(text);
        // The steps run from left to right and stop at the first failure. Nothing replaces the old
        // file until commit() succeeds; without it the new content is discarded when out is
        // destroyed.
        const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
        if (written) return;
        // Saved outside the trap before the throw, because out is gone once the trap has logged
        // the error. A non-empty text is also what marks the write as failed below.
        why = out.errorString().toStdString();
        throw rt::RuntimeError(75, "Path/File access error");
    });
    // What this run changed is lost with it: the exit tells so.
    if (why.empty() || text == parameterAtLoad_) return std::nullopt;
    return Misc::UnsavedEdit{ParameterFileName,
                             "the model, the stand inputs and the interest rate of this run could not be written (" +
                                 why + ")"};
}

// ------------------------------------------------------------- load step

void frmMain::FormLoad() {
    // The numbers passed to the traps name the load step in the log. Steps are trapped apart, so a
    // missing file or a failed call costs its own step and the window still finishes loading.
    const TrapSite& site = loc::frmMain_Load;
    RestoreWindowRect();                                                     // 1
    LogAndResume(s_, site, 2, [&] { FormFmt(); });                           // 2
    LogAndResume(s_, site, 2, [&] { Misc::FormatSummaryGrid(s_); });
    ReadParameterFile();                                                     // 3-6
    LogAndResume(s_, site, 7, [&] {
        // A file not read completely is named to the user, once, at start.
        const std::string notice = Misc::StartupNotice(Misc::GetPricesFromFiles(s_, 3));
        if (!notice.empty() && s_.Messages) s_.Messages->Show(notice, 48, "");
    });
    LogAndResume(s_, site, 7, [&] { Misc::InitPriceEdit(s_); });
    LogAndResume(s_, site, 8, [&] { Grow::GetVCF(s_); });                    // 8
    LogAndResume(s_, site, 9, [&] { s_.D.StandTable.ReDim(0, 0); });         // 9
    // Follows the reading of the previous-run file, which has set the model the title is made for.
    LogAndResume(s_, site, 10, [&] { setWindowTitle(QString::fromStdString(Misc::ModelTitle(s_))); });
    LogAndResume(s_, site, 11, [&] { cmdAssort->setEnabled(false); });
    LogAndResume(s_, site, 12, [&] { s_.D.LetFirstThin(true); });
    LogAndResume(s_, site, 13, [&] {
        flxMain->SetRows(1);
        Misc::SetMainGridHeader(s_);
    });
    LogAndResume(s_, site, 13, [&] {
        flxSummary->SetRows(1);
        Misc::SetSummaryGridHeader(s_);
    });
    LogAndResume(s_, site, 14, [&] { Grow::LoadThresholdBA(s_); });
    LogAndResume(s_, site, 15, [&] {
        s_.D.GrowFlags[0] = true;
        s_.D.GrowFlags[1] = true;
        s_.D.InThinLoop = false;
    });
    LogAndResume(s_, site, 16, [&] {
        bool single = false;
        SetThinLoopMode(s_, single);
    });
    LogAndResume(s_, site, 17, [&] {
        Misc::ClearForestID(s_);
        txtNetArea->setEnabled(false);
    });
    LogAndResume(s_, site, 18, [&] { ClearThinLoopBoxes(s_); });
    // The caption names the view the button leads to, so it has to be set together with the hiding
    // of the summary.
    LogAndResume(s_, site, 19, [&] {
        cmdSwithcFlex->setText("GoTo Summary");
        flxSummary->hide();
    });
    LogAndResume(s_, site, 20, [&] {
        // Beside the "Grow to ..." frame, in line with the NPV button.
        const int left = fraGrowTo->x() + fraGrowTo->width() + TwipsToPixels(225, this);
        fraForestID->move(left, fraForestID->y());
        cmdNPV->move(fraForestID->x(), cmdNPV->y());
    });
    // The table holds no stand rows yet. SetCommandsForLastRow decides on Thin and Final Harvest
    // again once there is a last row to judge by.
    LogAndResume(s_, site, 21, [&] {
        cmdThin->setEnabled(false);
        cmdFinalCut->setEnabled(false);
        cmdNPV->setEnabled(false);
    });
    LogAndResume(s_, site, 22, [&] {
        const QString icon = QString::fromStdString(s_.AppPath("TESSOBLU.ICO"));
        // Tested before the icon is loaded, so that an absent file is logged as not found and not
        // as an invalid picture. Either failure leaves the window's icon unchanged.
        if (!QFileInfo::exists(icon)) throw rt::RuntimeError(rt::ErrFileNotFound);
        QIcon ic(icon);
        if (ic.isNull()) throw rt::RuntimeError(481, "Invalid picture");
        setWindowIcon(ic);
    });
    // 23: the main window is hidden and the model-choice window shown.
    LogAndResume(s_, site, 23, [&] { ShowModelChoice(s_); });
    LogAndResume(s_, site, 24, [&] { s_.D.PriceList = 0; });
}

// ----------------------------------------------------------- unload step

void frmMain::FormUnload(bool& cancel) {
    (void)cancel;
    // The unload step can be reached through the registry and through closeEvent. The flag is set
    // before any work starts, so a call that comes back in while other windows are being unloaded
    // returns at once and the files are not written twice. The cancel argument is left untouched,
    // so this window does not refuse to close.
    if (unloaded_) return;
    unloaded_ = true;
    const TrapSite& site = loc::frmMain_Unload;
    // 1: every other window, the most recently loaded first.
    LogAndResume(s_, site, 1, [&] {
        if (WindowRegistry* reg = WindowRegistry::Of(s_)) {
            // A copy of the list is walked, since unloading a window may change what the registry
            // holds. With windows loaded as main, A, B the order is B, then A; the main window
            // skips itself because its own unload is already running.
            const std::vector<Form*> order = reg->LoadOrder();
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                if (*it != this) reg->UnloadForm(*it);
        }
    });
    // 2: the window rectangle, unless minimised.
    LogAndResume(s_, site, 2, [&] {
        // A minimised window has no useful rectangle to keep, so the settings from an earlier save
        // stay as they are.
        if (isMinimized()) return;
        // The four saves share one trap, so a failure skips those that follow it.
        s_.Settings->Save(title::App, SettingsSection, "MainLeft", rt::NumText(LeftTwips()));
        s_.Settings->Save(title::App, SettingsSection, "MainTop", rt::NumText(TopTwips()));
        s_.Settings->Save(title::App, SettingsSection, "MainWidth", rt::NumText(WidthTwips()));
        s_.Settings->Save(title::App, SettingsSection, "MainHeight", rt::NumText(HeightTwips()));
    });
    // 3-4: the previous-run file; 5: the data files as the start-up reading
    // left its record of them. What the user changed and could not be
    // written is told before the program ends.
    std::vector<Misc::UnsavedEdit> unsaved;
    // The losses are gathered in one list, which lets the user see a single message after the
    // writes have been tried.
    if (std::optional<Misc::UnsavedEdit> lost = WriteParameterFile()) unsaved.push_back(*lost);
    // When there is no record of the data files, neither of the two writes below is attempted.
    const Misc::DataFileState* files = Misc::DataFiles(s_);
    LogAndResume(s_, site, 5, [&] {
        if (files)
            for (Misc::UnsavedEdit& u : Misc::WritePricesInFiles(s_, 3, *files)) unsaved.push_back(u);
    });
    // Trapped apart from the price files, so a failure there does not keep the assortments from
    // being written.
    LogAndResume(s_, site, 5, [&] {
        if (files)
            for (Misc::UnsavedEdit& u : Misc::WriteUserDefinedAssortmentsInFile(s_, *files)) unsaved.push_back(u);
    });
    // Comes after the last write, so the list is complete, and is skipped when nothing was lost or
    // no message service is set.
    LogAndResume(s_, site, 5, [&] {
        if (!unsaved.empty() && s_.Messages) s_.Messages->Show(Misc::UnsavedNotice(unsaved), 48, "");
    });
    LogAndResume(s_, site, 6, [&] { s_.Clipboard->Clear(); });
}

// The close is accepted before the unload step runs, so no failure in that step can keep the
// window open.
void frmMain::closeEvent(QCloseEvent* ev) {
    ev->accept();
    // An unload already begun elsewhere may itself close the window; this return keeps that close
    // from starting a second one.
    if (unloaded_) return;
    // The registry does the unloading when this very object is the main window it has loaded. With
    // no registry, or with another instance registered, the window runs its own unload step so
    // that the settings and files are still saved.
    if (WindowRegistry* reg = WindowRegistry::Of(s_); reg && reg->IfLoaded<frmMain>() == this) {
        reg->UnloadForm(this);
    } else {
        bool cancel = false;
        FormUnload(cancel);
    }
}

// ------------------------------------------------------ stand-table layout

void frmMain::FormFmt() {
    // Unlike the load step, this routine is left at the first failure, because later statements
    // build on earlier ones. The line variable is set ahead of each group so that the log can name
    // the one that failed.
    LogAndLeave(s_, loc::frmMain_FormFmt, [&](int& line) {
        line = 1;
        flxMain->SetRows(1);
        line = 2;
        s_.D.GrowthRow.ReDim(0, 0);
        s_.D.ThinRow.ReDim(0, 0);
        s_.D.AsmtRow.ReDim(0, 0);
        // After the resets the table keeps one row and the row flags start again from element 0.
        s_.D.GrowthRow(0) = false;
        line = 3;
        const int base[8] = {370, 630, 530, 540, 620, 690, 750, 115};
        for (int c = 0; c < 8; ++c) flxMain->SetColWidth(c, base[c]);
        // The removal and after-thinning columns repeat the widths of the
        // stand columns.
        const int copyOf[18] = {2, 3, 4, 5, 6, 12, 12, 12, 7, 2, 3, 4, 5, 6, 6, 7, 2, 2};
        // The columns must be set from left to right, because some copy a width set earlier in
        // this same loop: column 12 takes 750 from column 6, and columns 13 to 15 then copy column
        // 12.
        for (int c = 8; c < 26; ++c) flxMain->SetColWidth(c, flxMain->ColWidth(copyOf[c - 8]));
        line = 4;
        for (int c = 0; c < 26; ++c) flxMain->SetColAlignment(c, 0);
        line = 5;
        // The widths add up to 14795 twips; with the 95 added below the grid becomes 14890 wide,
        // the width BuildControls gave it. A change to a base width or to the copy list therefore
        // changes the grid's width as well.
        int16_t sum = 0;
        // The addition is done in double and then converted, so the 16-bit total is not formed by
        // integer arithmetic that could wrap.
        for (int c = 0; c < 26; ++c) sum = rt::CInt(static_cast<double>(sum) + flxMain->ColWidth(c));
        flxMain->SetWidthTwips(rt::CInt(static_cast<double>(sum) + 95));
    });
}
