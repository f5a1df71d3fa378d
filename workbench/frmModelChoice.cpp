#include "frmModelChoice.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "ModelMenu.h"
#include "frmMain.h"
#include "platform/Centre.h"
#include "platform/EventBoundary.h"
#include "platform/Media.h"
#include "shared/ErrorTrap.h"
#include "shared/Misc.h"
#include "shared/Session.h"

namespace {

constexpr const char* kAlias = "video1";
constexpr const char* kVideoFile = "Spruce.avi";
constexpr const char* kPictureFile = "Spruce_Complete.jpg";
constexpr int kVideoMs = 4000;     // the video plays about four seconds
constexpr int kNoVideoMs = 1500;

// Lets pending window events run, as the load step and Accept do.
void Yield() { QCoreApplication::processEvents(); }

frmMain& MainWindow(Session& s) {
    WindowRegistry* reg = WindowRegistry::Of(s);
    if (!reg) rt::Raise(91);
    return reg->Get<frmMain>();
}

// The window's own banner: the product word over a row of young conifers.
QPixmap Banner(int width, int height) {
    QPixmap p(width, height);
    p.fill(QColor(28, 70, 150));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
        const double cx = 20 + i * (width - 40) / 8.0;
        const double h = height * (0.35 + 0.05 * (i % 3));
        QPainterPath crown;
        crown.moveTo(cx - h * 0.3, height - 4);
        crown.lineTo(cx + h * 0.3, height - 4);
        crown.lineTo(cx, height - 4 - h);
        crown.closeSubpath();
        g.fillPath(crown, QColor(70, 160, 105));
    }
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(height / 3);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 6, width, height / 2), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("KELVRIN"));
    return p;
}

}  // namespace

frmModelChoice::frmModelChoice(Session& s) : QWidget(nullptr), s_(s) {
    setObjectName(QStringLiteral("frmModelChoice"));
    BuildControls();
}

frmModelChoice::~frmModelChoice() = default;

void frmModelChoice::BuildControls() {
    resize(VideoLeft + VideoWidth + 20, VideoTop + VideoHeight + 20);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(VideoLeft, 10, VideoWidth, VideoTop - 20);
    Image1->setPixmap(Banner(Image1->width(), Image1->height()));

    frameModelChoice = new QGroupBox(QStringLiteral("Model Options:"), this);
    frameModelChoice->setObjectName(QStringLiteral("frameModelChoice"));
    frameModelChoice->setGeometry(15, VideoTop, VideoLeft - 30, 330);
    for (int i = 0; i < 10; ++i) {
        auto* o = new QRadioButton(frameModelChoice);
        o->setObjectName(QStringLiteral("optModelChoice"));
        o->setProperty("Index", i);
        o->setGeometry(15, 25 + 30 * i, VideoLeft - 60, 26);
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optModelChoice_Click(static_cast<int16_t>(i));
        });
        optModelChoice[static_cast<std::size_t>(i)] = o;
    }

    cmdGoToMain = new QPushButton(this);
    cmdGoToMain->setObjectName(QStringLiteral("cmdGoToMain"));
    cmdGoToMain->setGeometry(15, VideoTop + 350, VideoLeft - 30, 44);
    connect(cmdGoToMain, &QPushButton::clicked, this, [this] { cmdGoToMain_Click(); });

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(VideoLeft, VideoTop, VideoWidth, VideoHeight);
    Image2->setScaledContents(true);

    // Fires once per acceptance.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { RunHandler(s_, [this] { Timer1_Timer(); }); });
}

void frmModelChoice::FormLoad() {
    const TrapSite& site = loc::frmModelChoice_Form_Load;
    loading_ = true;
    LogAndResume(s_, site, 1, [&] { setWindowTitle(QString::fromStdString(Misc::ModelTitle(s_))); });
    LogAndResume(s_, site, 2, [&] { InitModelChoiceForm(); });
    LogAndResume(s_, site, 3, [&] { Misc::CentreForm(s_, this); });
    LogAndResume(s_, site, 4, [&] { Timer1->stop(); });

    // The video is opened once the window is on screen (OpenVideo), so that
    // the window does not wait for the media framework to come up.
    videoPending_ = true;
    loading_ = false;
    FinishPendingUnload();
}

void frmModelChoice::FinishPendingUnload() {
    // A close asked for while the load step or the video's open ran is
    // carried out now that it has finished.
    if (!unloadPending_) return;
    unloadPending_ = false;
    userClosing_ = pendingByUser_;
    pendingByUser_ = false;
    if (WindowRegistry* reg = WindowRegistry::Of(s_)) reg->UnloadForm(this);
    userClosing_ = false;
}

void frmModelChoice::paintEvent(QPaintEvent* ev) {
    QWidget::paintEvent(ev);
    // The window has been drawn: its video opens as soon as the drawing has
    // reached the screen.
    if (videoPending_ && !openQueued_) {
        openQueued_ = true;
        QTimer::singleShot(0, this, [this] { RunHandler(s_, [this] { OpenVideo(); }); });
    }
}

void frmModelChoice::OpenVideo() {
    if (!videoPending_ || loading_) return;
    videoPending_ = false;
    const TrapSite& site = loc::frmModelChoice_Form_Load;
    loading_ = true;
    // The video plays in a child window of this one. Its path is handed over
    // whole, blanks and all.
    const std::string video = s_.AppPath(kVideoFile);
    const std::string picture = s_.AppPath(kPictureFile);
    MediaDevice& media = MediaOf(s_);
    LogAndResume(s_, site, 6, [&] { Yield(); });
    LogAndResume(s_, site, 8, [&] {
        Yield();
        Yield();
    });
    LogAndResume(s_, site, 9, [&] {
        media.Open(video, kAlias, this);
        media.PutWindow(kAlias, VideoLeft, VideoTop, VideoWidth, VideoHeight);
    });
    LogAndResume(s_, site, 10, [&] { VideoOK = true; });
    LogAndResume(s_, site, 11, [&] { Yield(); });
    LogAndResume(s_, site, 12, [&] {
        std::string mode;
        media.StatusMode(kAlias, mode);
        if (mode.find("stopped") == std::string::npos) {
            VideoOK = false;
            const QString file = QString::fromStdString(picture);
            if (!QFileInfo(file).isFile()) throw rt::RuntimeError(rt::ErrFileNotFound);
            const QPixmap still(file);
            if (still.isNull()) throw rt::RuntimeError(481, "Invalid picture");
            Image2->setPixmap(still);
        }
    });
    loading_ = false;
    if (unloadPending_) {
        acceptPending_ = false;
        FinishPendingUnload();
        return;
    }
    // "Accept   Choice" pressed while the video opened takes effect now.
    if (acceptPending_) {
        acceptPending_ = false;
        cmdGoToMain_Click();
    }
}

void frmModelChoice::InitModelChoiceForm() {
    const TrapSite& site = loc::frmModelChoice_InitModelChoiceForm;
    for (int i = 0; i < 10; ++i) {
        LogAndResume(s_, site, 1, [&] {
            // Reading the menu loads the main window when it is not loaded.
            optModelChoice[static_cast<std::size_t>(i)]->setText(
                MainWindow(s_).MnuModel[static_cast<std::size_t>(i)]->text());
        });
    }
    LogAndResume(s_, site, 2, [&] { cmdGoToMain->setText(QStringLiteral("Accept   Choice")); });
    LogAndResume(s_, site, 3, [&] {
        const int16_t index = s_.D.Model.ModelIndex;
        if (index < 0 || index > 9)
            throw rt::RuntimeError(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
        optModelChoice[static_cast<std::size_t>(index)]->setChecked(true);   // runs its click handler
    });
    LogAndResume(s_, site, 4, [&] { ChosenModel = s_.D.Model.ModelIndex; });
}

void frmModelChoice::optModelChoice_Click(int16_t Index) { ChosenModel = Index; }

void frmModelChoice::cmdGoToMain_Click() {
    // The video is played only once it has been opened.
    if (loading_) {
        acceptPending_ = true;
        return;
    }
    if (videoPending_) {
        QPointer<frmModelChoice> self(this);
        OpenVideo();
        if (!self || unloadPending_ || !WindowRegistry::Of(s_) ||
            WindowRegistry::Of(s_)->IfLoaded<frmModelChoice>() != this)
            return;
    }
    const TrapSite& site = loc::frmModelChoice_cmdGoToMain_Click;
    LogAndResume(s_, site, 1, [&] { MediaOf(s_).Play(kAlias, 0, 100); });
    QPointer<frmModelChoice> self(this);
    LogAndResume(s_, site, 2, [&] { Yield(); });
    // The window may have been closed while events ran; then nothing is
    // handed over.
    if (!self || !WindowRegistry::Of(s_) || WindowRegistry::Of(s_)->IfLoaded<frmModelChoice>() != this) return;
    LogAndResume(s_, site, 3, [&] { Timer1->start(VideoOK ? kVideoMs : kNoVideoMs); });
}

void frmModelChoice::Timer1_Timer() {
    Timer1->stop();
    hide();
    frmMain& m = MainWindow(s_);
    SetModelFromfrmModelChoice(s_, m, ChosenModel);
    Warn(s_, m);
    m.show();
}

void frmModelChoice::FormUnload(bool& cancel) {
    if (loading_) {
        cancel = true;
        unloadPending_ = true;
        pendingByUser_ = pendingByUser_ || userClosing_;
        return;
    }
    videoPending_ = false;
    acceptPending_ = false;
    const TrapSite& site = loc::frmModelChoice_Form_Unload;
    LogAndResume(s_, site, 1, [&] { MediaOf(s_).Close(kAlias); });
    LogAndResume(s_, site, 2, [&] { Timer1->stop(); });
    // The user closed the window before the hand-over: the main window comes
    // up with the model it has. At shut-down it is not shown again.
    LogAndResume(s_, site, 3, [&] {
        if (!userClosing_) return;
        if (WindowRegistry* reg = WindowRegistry::Of(s_))
            if (frmMain* m = reg->IfLoaded<frmMain>()) m->show();
    });
}

void frmModelChoice::closeEvent(QCloseEvent* ev) {
    userClosing_ = true;
    WindowRegistry::UnloadOnClose(s_, this, ev);
    userClosing_ = false;
}
