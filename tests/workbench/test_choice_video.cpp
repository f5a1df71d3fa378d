// The shipped video playing in the model-choice window on a real X display.
// Runs only on the xcb platform (the test command starts it on a virtual X
// server through tools/onscreen.sh, as does tools/check_video.sh);
// elsewhere it is skipped. With KELVRIN_SCREENSHOT set, the window is saved
// there as a PNG while the video plays.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVideoWidget>
#include <QWindow>
#include <cstdlib>

#include "MainFixture.h"
#include "platform/MediaQt.h"
#include "workbench/ModelMenu.h"
#include "workbench/frmModelChoice.h"

namespace fs = std::filesystem;

class OnScreenVideo : public MainWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X display (tools/onscreen.sh)";
        MainWindowTest::SetUp();
        for (const char* name : {"Spruce.avi", "Spruce_Complete.jpg"})
            fs::copy_file(fs::path(KELVRIN_DATA_DIR) / name, ts.dir.path() / name);
        // The real device, not the recording one.
        InstallMedia(s, std::make_unique<QtMediaDevice>(15000));
    }
};

// The colour on screen at a point of the model-choice window.
static QColor OnScreen(QWidget& w, QPoint at) {
    QScreen* screen = w.screen();
    if (!screen) return {};
    const QPoint p = w.mapToGlobal(at);
    return screen->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
}

TEST_F(OnScreenVideo, TheFirstFrameShowsBeforeAccept) {
    Load();
    ShowModelChoice(s);
    frmModelChoice& c = *Reg().IfLoaded<frmModelChoice>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.VideoOpenPending(); }, 15000));
    ASSERT_TRUE(c.VideoOK) << "the video did not open";
    auto* device = dynamic_cast<QtMediaDevice*>(&MediaOf(s));
    ASSERT_NE(device, nullptr);
    QVideoWidget* video = device->VideoWindow("video1");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isVisible());
    EXPECT_EQ(video->geometry(), QRect(300, 130, 400, 430));
    EXPECT_TRUE(QTest::qWaitFor([&] { return device->FramesShown("video1") >= 1; }, 3000));
    QTest::qWait(300);
    // The sky of the first frame, not an empty rectangle; nothing plays yet.
    const QColor sky = OnScreen(c, QPoint(300 + 200, 130 + 60));
    EXPECT_GT(sky.blue(), sky.red() + 30) << "sky pixel " << sky.name().toStdString();
    std::string mode;
    device->StatusMode("video1", mode);
    EXPECT_EQ(mode, "stopped");
    EXPECT_FALSE(c.Timer1->isActive());
    EXPECT_LE(device->FramesShown("video1"), 3);
}

TEST_F(OnScreenVideo, FramesArriveInTheModelChoiceWindow) {
    Load();
    ShowModelChoice(s);
    frmModelChoice& c = *Reg().IfLoaded<frmModelChoice>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.VideoOpenPending(); }, 15000));
    auto* device = dynamic_cast<QtMediaDevice*>(&MediaOf(s));
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(c.VideoOK) << "the video did not open";
    c.raise();
    c.activateWindow();
    QTest::qWait(300);

    c.cmdGoToMain->click();
    ASSERT_EQ(c.Timer1->interval(), 4000);
    QVideoWidget* video = device->VideoWindow("video1");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->geometry(), QRect(300, 130, 400, 430));

    // Well into the four seconds, before the hand-over.
    QTest::qWait(2600);
    const int frames = device->FramesShown("video1");
    EXPECT_GT(frames, 20) << "frames shown: " << frames;
    EXPECT_TRUE(video->isVisible());

    // What the screen shows: the sky of the video, not an empty rectangle.
    QScreen* screen = c.screen();
    ASSERT_NE(screen, nullptr);
    const QPoint origin = c.mapToGlobal(QPoint(0, 0));
    const QRect frame = c.frameGeometry();
    const QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QImage img = shot.toImage();
    const QPoint sky = origin - frame.topLeft() + QPoint(300 + 200, 130 + 60);
    const QColor colour = img.pixelColor(sky);
    EXPECT_GT(colour.blue(), colour.red() + 30) << "sky pixel " << colour.name().toStdString();
    if (const char* path = std::getenv("KELVRIN_SCREENSHOT")) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path), "PNG"));
    }

    // The hand-over follows the tick.
    QTest::qWait(2000);
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Count(Boxes().empty() ? "" : Boxes().back().prompt, "Please note"), 1);
}
