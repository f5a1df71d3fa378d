/*
 * Shows the about dialog and, on request, starts the system report program. The constructor builds
 * and places the controls and paints the pictures; FormLoad then fills in the texts, some of them
 * cut from the current model title, so it has to run before the dialog is shown. OK and Escape
 * share one way out through the window registry, while closing the window has its own route to it.
 * For the report, a path is looked up through registry_, checked, and handed to StartProgram; a
 * failed lookup, check or start ends in the same notice.
 */
#include "frmAbout.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>

#include "platform/Twips.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace {

// The release of the program: the project's version, given by the build.
constexpr int kMajor = KELVRIN_VERSION_MAJOR;
constexpr int kMinor = KELVRIN_VERSION_MINOR;
constexpr int kRevision = KELVRIN_VERSION_PATCH;

// Who made the user interface.
constexpr const char* kFirm = "Larchfield Forest Software Ltd";
constexpr const char* kStreet = "14 Mill Lane";
constexpr const char* kCity = "Dunmore DM4 7QT";
constexpr const char* kContact = "interface@larchfield-forestry.example";
constexpr const char* kFunding =
    "The development of the growth models was part funded by national and regional public bodies "
    "for forestry research and rural development.";

// Where the registry says the system report program is.
constexpr const char* kInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kInfoValue = "PATH";
constexpr const char* kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kLocationValue = "MSINFO";
// Appended to the folder from the second key, which names only a directory, when the first key
// yields no path.
constexpr const char* kProgram = "MSINFO32.EXE";

constexpr const char* kCrLf = "\r\n";

QString Q(const std::string& t) { return QString::fromStdString(t); }

// Returns the widget it was given, so creating, naming and placing fit in one expression. The size
// is set on return, which the pictures below depend on.
template <class W>
W* Put(W* w, const char* name, double left, double top, double width, double height) {
    w->setObjectName(QString::fromLatin1(name));
    PlaceTwips(w, left, top, width, height);
    return w;
}

// The interface maker's mark: two letters on a green square.
QPixmap FirmMark(int size) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(36, 96, 60));
    g.setPen(QPen(QColor(20, 60, 36), 2));
    // The 2-pixel pen is centred on the edge, so the inset of 1 keeps the outline inside the
    // pixmap. At size 64 the square runs from 1 to 63 with corners of radius 8, and the letters
    // are 25 pixels high.
    g.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 8.0, size / 8.0);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(size * 2 / 5);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("LF"));
    return p;
}

// A band of three conifers.
QPixmap TreeBand(int width, int height) {
    QPixmap p(width, height);
    p.fill(QColor(214, 230, 214));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const int ground = height - height / 6;
    g.fillRect(0, ground, width, height - ground, QColor(120, 150, 90));
    for (int i = 0; i < 3; ++i) {
        // In a band of 480 by 40 the ground line is at 34 and the trunks stand at 120, 240 and
        // 360. The outer trees are 22 pixels high; the comparison adds 0.12 for the middle one,
        // making it 26.8.
        const double cx = width * (0.25 + 0.25 * i);
        const double h = height * (0.55 + 0.12 * (i == 1));
        g.fillRect(QRectF(cx - 2, ground - h * 0.15, 4, h * 0.15), QColor(100, 70, 45));
        QPainterPath crown;
        crown.moveTo(cx - h * 0.3, ground - h * 0.15);
        crown.lineTo(cx + h * 0.3, ground - h * 0.15);
        crown.lineTo(cx, ground - h);
        crown.closeSubpath();
        g.fillPath(crown, QColor(40, 100, 60));
    }
    return p;
}

// An absolute path is required so that a bare program name is not looked up in the current
// directory or the search path. An empty path fails the same test.
bool Runnable(const QString& path) {
    const QFileInfo fi(path);
    return fi.isAbsolute() && fi.isFile() && fi.isExecutable();
}

}  // namespace

frmAbout::frmAbout(Session& s) : QDialog(nullptr), s_(s), registry_(std::make_unique<MemoryRegistry>()) {
    setObjectName(QStringLiteral("frmAbout"));
    // The path is passed as the program with an empty argument list, so spaces in it do not split
    // it. The started program is detached and outlives the dialog. As a member, StartProgram can
    // be replaced or empty, hence the test before its use.
    StartProgram = [](const QString& program) { return QProcess::startDetached(program, QStringList()); };
    BuildControls();
}

frmAbout::~frmAbout() = default;

// Positions are in twips; at 15 to the pixel the dialog is 512 by 384. Each picture is made after
// its label is placed, because it takes its size from the label.
void frmAbout::BuildControls() {
    resize(TwipsToPixels(7680, this), TwipsToPixels(5760, this));
    picIcon = Put(new QLabel(this), "picIcon", 240, 240, 720, 720);
    const QPixmap icon(Q(s_.AppPath("TESSOBLU.ICO")));
    // If the icon file cannot be read, the label stays empty.
    if (!icon.isNull())
        picIcon->setPixmap(icon.scaled(picIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblTitle = Put(new QLabel(this), "lblTitle", 1200, 240, 6240, 1080);
    QFont big = lblTitle->font();
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = Put(new QLabel(this), "lblVersion", 1200, 1380, 6240, 300);
    Picture1 = Put(new QLabel(this), "Picture1", 240, 1800, 7200, 600);
    Picture1->setPixmap(TreeBand(Picture1->width(), Picture1->height()));
    QZLimag = Put(new QLabel(this), "QZLimag", 240, 2580, 960, 960);
    QZLimag->setPixmap(FirmMark(QZLimag->width()));
    lblQZL = Put(new QLabel(this), "lblQZL", 1440, 2520, 6000, 1500);
    lblEU = Put(new QLabel(QString::fromLatin1(kFunding), this), "lblEU", 240, 4140, 5280, 900);
    lblEU->setWordWrap(true);
    cmdOK = Put(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 5880, 4200, 1560, 420);
    cmdOK->setDefault(true);
    cmdSysInfo = Put(new QPushButton(QStringLiteral("&System Info..."), this), "cmdSysInfo", 5880, 4740, 1560, 420);
    // Otherwise the button would become the default when it gets the focus, and Enter would start
    // the report instead of pressing OK.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::FormLoad() {
    // Each title text also leaves the model title in MsgTitle.
    const std::string product = Misc::ModelTitle(s_).substr(0, 7);
    // substr throws when its start lies beyond the end, so the model title must have at least 12
    // characters. A title of exactly 12 gives an empty short title; the count of 40 is only an
    // upper limit.
    const std::string shortTitle = Misc::ModelTitle(s_).substr(12, 40);
    lblTitle->setText(Q(product + "    by Tolmar" + kCrLf + kCrLf + shortTitle));
    setWindowTitle(Q("About " + Misc::ModelTitle(s_).substr(0, 8)));
    lblVersion->setText(Q("Release " + std::to_string(kMajor) + "." + std::to_string(kMinor) + "." +
                          std::to_string(kRevision)));
    // The leading std::string is needed: two plain character pointers cannot be joined with +.
    lblQZL->setText(Q(std::string("Interface produced by:") + kCrLf + kCrLf + kFirm + kCrLf + kStreet + kCrLf +
                      kCity + kCrLf + "e-mail: " + kContact));
}

// Without a registry the dialog is only hidden and stays with its owner. Nothing here touches the
// dialog after UnloadForm.
void frmAbout::cmdOK_Click() {
    if (WindowRegistry* reg = WindowRegistry::Of(s_)) {
        reg->UnloadForm(this);
    } else {
        hide();
    }
}

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

// QDialog calls this on Escape; sending it to the OK handler unloads the form instead of just
// hiding it.
void frmAbout::reject() { cmdOK_Click(); }

// QDialog's own handler, which would call reject, is not run; the registry decides what becomes of
// the event.
void frmAbout::closeEvent(QCloseEvent* ev) {
    WindowRegistry::UnloadOnClose(s_, this, ev);
}

// The second key is tried only if the first lookup fails. A first value that is found but cannot
// be run leads straight to the notice.
void frmAbout::StartSysInfo() {
    try {
        std::string path;
        if (!GetKeyValue(reg::HKEY_LOCAL_MACHINE, kInfoKey, kInfoValue, path)) {
            std::string folder;
            if (GetKeyValue(reg::HKEY_LOCAL_MACHINE, kLocationKey, kLocationValue, folder)) {
                // An empty folder value gives a relative path here, which Runnable then refuses.
                const QString candidate = QDir(Q(folder)).filePath(QString::fromLatin1(kProgram));
                if (QFileInfo(candidate).isFile()) path = candidate.toStdString();
            }
        }
        // Only a program named by its full path, that exists and may be run,
        // is started, and never through a shell.
        const QString program = Q(path);
        // The return on a successful start is the only way past the notice. A RuntimeError from
        // the lookup is swallowed and reaches the notice too.
        if (!path.empty() && Runnable(program) && StartProgram && StartProgram(program)) return;
    } catch (const rt::RuntimeError&) {
    }
    if (s_.Messages) s_.Messages->Show("System Information Is Unavailable At This Time.", 0, title::App);
}

// False means the key or value could not be read, and KeyVal is then empty. Once opened, the key
// is closed on both the failing and the normal return. A type other than the two handled leaves
// KeyVal as the caller passed it, though the result is true.
bool frmAbout::GetKeyValue(reg::HKEY KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                           std::string& KeyVal) {
    RegistryAccess& r = *registry_;
    reg::HKEY key = 0;
    // Reading needs no more than the right to read.
    if (r.OpenKeyEx(KeyRoot, KeyName, 0, reg::KEY_READ, key) != reg::ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    std::string buffer(1024, '\0');
    // Goes in as the room in the buffer and comes back as the length of the data.
    uint32_t size = 1024;
    uint32_t type = 0;
    if (r.QueryValueEx(key, SubKeyRef, type, buffer, size) != reg::ERROR_SUCCESS) {
        KeyVal.clear();
        r.CloseKey(key);
        return false;
    }
    // Cuts the unused rest of the 1024 bytes; the minimum keeps a larger reported size within the
    // buffer.
    std::string value = buffer.substr(0, std::min<std::size_t>(size, buffer.size()));
    // The stored length of a string may count its terminator: five bytes for "C:\T" become four
    // characters. Left in, the zero would end up inside the path.
    if (!value.empty() && value.back() == '\0') value.pop_back();
    if (type == reg::REG_SZ) {
        KeyVal = value;
    } else if (type == reg::REG_DWORD) {
        static const char* const digits = "0123456789ABCDEF";
        std::string hex = "&h";
        for (auto it = value.rbegin(); it != value.rend(); ++it) {
            const unsigned code = static_cast<unsigned char>(*it);
            if (code >= 16) hex += digits[code >> 4];
            hex += digits[code & 15];
        }
        KeyVal = hex;
    }
    r.CloseKey(key);
    return true;
}
