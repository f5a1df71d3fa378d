// The video device: the fake the window tests use, and the Qt Multimedia
// device on the files we ship.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVideoWidget>
#include <QWidget>
#include <filesystem>

#include "platform/MediaFake.h"
#include "platform/MediaQt.h"
#include "support/Fixtures.h"

namespace fs = std::filesystem;

namespace {
// Shipped files for the Qt device tests; the fake's tests write a one-byte file instead, since the
// fake plays nothing.
const std::string kVideo = std::string(KELVRIN_DATA_DIR) + "/Spruce.avi";
const std::string kPicture = std::string(KELVRIN_DATA_DIR) + "/Spruce_Complete.jpg";
}  // namespace

TEST(FakeMedia, RecordsCommandsAndAnswersAsTold) {
    TempDir dir;
    const auto video = dir.Write("Spruce.avi", "x").string();
    QWidget parent;
    FakeMediaDevice m;
    EXPECT_EQ(m.Open(video, "video1", &parent), media::Ok);
    // An alias names one open video at a time, so opening it again is refused until it is closed.
    EXPECT_EQ(m.Open(video, "video1", &parent), media::ErrDuplicateAlias);
    EXPECT_EQ(m.PutWindow("video1", 300, 130, 400, 430), media::Ok);
    std::string reply;
    EXPECT_EQ(m.StatusMode("video1", reply), media::Ok);
    EXPECT_EQ(reply, "stopped");
    EXPECT_EQ(m.Play("video1", 0, 100), media::Ok);
    EXPECT_EQ(m.StatusMode("video1", reply), media::Ok);
    EXPECT_EQ(reply, "playing");
    EXPECT_EQ(m.Close("video1"), media::Ok);
    EXPECT_FALSE(m.IsOpen("video1"));
    // The reply still holds "playing" from the call before; a failed status has to empty it, so
    // that no caller reads a stale mode.
    EXPECT_EQ(m.StatusMode("video1", reply), media::ErrInvalidAlias);
    EXPECT_EQ(reply, "");
    // Refused commands are recorded too: index 0 is the first open, 1 the refused duplicate, 2 the
    // put, 3 a status and 4 the play.
    EXPECT_EQ(m.Commands[2], "put video1 window at 300 130 400 430");
    EXPECT_EQ(m.Commands[4], "play video1 from 0 to 100");
    // The count includes the status that failed after the close.
    EXPECT_EQ(m.Count("status"), 3);
}

TEST(FakeMedia, OpenFailsWithoutFileOrDevice) {
    TempDir dir;
    QWidget parent;
    FakeMediaDevice m;
    // Runs before the file is written. Once it exists, switching the device off gives a different
    // error, so the two causes can be told apart.
    EXPECT_EQ(m.Open(dir.str() + "/Spruce.avi", "video1", &parent), media::ErrFileNotFound);
    const auto video = dir.Write("Spruce.avi", "x").string();
    m.DeviceAvailable = false;
    EXPECT_EQ(m.Open(video, "video1", &parent), media::ErrCannotLoad);
    std::string reply = "old";
    EXPECT_NE(m.StatusMode("video1", reply), media::Ok);
    EXPECT_EQ(reply, "");
}

TEST(MediaOfSession, InstalledDeviceIsTheSessionsUntilRemoved) {
    TestSession t;
    auto fake = std::make_unique<FakeMediaDevice>();
    // Taken before the move, which leaves fake empty; later it serves only to compare addresses.
    FakeMediaDevice* raw = fake.get();
    {
        // Leaving the block removes the fake again, after which MediaOf answers with the Qt
        // device.
        ScopedMedia scoped(t.s, std::move(fake));
        EXPECT_EQ(&MediaOf(t.s), raw);
    }
    EXPECT_NE(dynamic_cast<QtMediaDevice*>(&MediaOf(t.s)), nullptr);
    RemoveMedia(t.s);
}

TEST(QtMedia, MissingFileAndUnknownAliasAreErrors) {
    TempDir dir;
    QWidget parent;
    QtMediaDevice m(2000);
    EXPECT_EQ(m.Open(dir.str() + "/Spruce.avi", "video1", &parent), media::ErrFileNotFound);
    std::string reply = "old";
    EXPECT_EQ(m.StatusMode("video1", reply), media::ErrInvalidAlias);
    EXPECT_EQ(reply, "");
    EXPECT_EQ(m.Play("video1", 0, 100), media::ErrInvalidAlias);
    EXPECT_EQ(m.Close("video1"), media::ErrInvalidAlias);
    // The file exists here, so it is the missing parent window that makes the open fail.
    EXPECT_EQ(m.Open(kVideo, "video1", nullptr), media::ErrCannotLoad);
}

TEST(QtMedia, APictureIsNoVideo) {
    TempDir dir;
    // The picture gets the video's name, so the open must fail on the content and not on the
    // extension.
    fs::copy_file(kPicture, dir.path() / "Spruce.avi");
    QWidget parent;
    QtMediaDevice m(5000);
    EXPECT_NE(m.Open(dir.str() + "/Spruce.avi", "video1", &parent), media::Ok);
    // A failed open must not leave its video widget behind in the parent.
    EXPECT_EQ(parent.findChildren<QVideoWidget*>().size(), 0);
}

// The shipped video opens from a folder whose name has blanks, sits in its
// child window where it was put and closes again.
TEST(QtMedia, ShippedVideoOpensFromAFolderWithBlanks) {
    TempDir dir;
    const fs::path folder = dir.path() / "Forest Models 2" / "my data";
    fs::create_directories(folder);
    fs::copy_file(kVideo, folder / "Spruce.avi");
    QWidget parent;
    parent.resize(720, 580);
    QtMediaDevice m(10000);
    ASSERT_EQ(m.Open((folder / "Spruce.avi").string(), "video1", &parent), media::Ok);
    // The numbers are left, top, width and height in the parent: 300 + 400 = 700 and 130 + 430 =
    // 560 fit its 720 by 580.
    EXPECT_EQ(m.PutWindow("video1", 300, 130, 400, 430), media::Ok);
    QVideoWidget* w = m.VideoWindow("video1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &parent);
    EXPECT_EQ(w->geometry(), QRect(300, 130, 400, 430));
    std::string reply;
    EXPECT_EQ(m.StatusMode("video1", reply), media::Ok);
    // Opening does not start playback; the video stands still until Play.
    EXPECT_EQ(reply, "stopped");
    EXPECT_EQ(m.Open((folder / "Spruce.avi").string(), "video1", &parent), media::ErrDuplicateAlias);
    EXPECT_EQ(m.Close("video1"), media::Ok);
    // Closing takes the video window away, so w must not be used from here on.
    EXPECT_EQ(m.VideoWindow("video1"), nullptr);
    EXPECT_EQ(m.StatusMode("video1", reply), media::ErrInvalidAlias);
}

// The window the video was to play in goes away while the device waits for
// the player's answer: the open fails and nothing of the gone window is used.
TEST(QtMedia, ParentGoneWhileOpening) {
    // On the heap, because the timer deletes it; a local widget would be destroyed a second time
    // at the end of the test.
    auto* parent = new QWidget;
    QPointer<QWidget> watch(parent);
    // Fires only when Open runs the event loop while it waits, so the parent is still alive when
    // Open is called.
    QTimer::singleShot(0, [&] { delete parent; });
    QtMediaDevice m(10000);
    EXPECT_NE(m.Open(kVideo, "video1", parent), media::Ok);
    // Shows that the deletion really happened during Open; otherwise the failure above could have
    // had another cause.
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(m.VideoWindow("video1"), nullptr);
    std::string reply;
    EXPECT_EQ(m.StatusMode("video1", reply), media::ErrInvalidAlias);
}
