// The manual drag of a control over Qt's own drag-and-drop, driven by the
// pointer: the drop reaches the control under it, and the drag cursor is the
// control's drag icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/ManualDrag.h"
#include "support/Fixtures.h"

namespace {

// A control that takes the drags of one ManualDrag and counts the drops.
class Target : public QLabel {
public:
    Target(QWidget* parent, ManualDrag& from) : QLabel(parent), from_(from) { setAcceptDrops(true); }
    int drops = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (from_.IsOurs(e)) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        if (!from_.IsOurs(e)) return;
        ++drops;
        e->acceptProposedAction();
    }

private:
    ManualDrag& from_;
};

// A window with a control to drag at its top left and a drop target lower
// down, on screen.
struct DragScene {
    QWidget window;
    QLabel* source = new QLabel("row", &window);
    ManualDrag drag{source};
    Target* target = new Target(&window, drag);
    DragScene() {
        window.resize(400, 200);
        source->setGeometry(10, 10, 100, 20);
        target->setGeometry(200, 100, 150, 60);
        window.show();
    }
};

}  // namespace

TEST(OnScreenManualDrag, PointerDragDropsOnTheControlUnderIt) {
    // The offscreen platform has no pointer drag; the test command runs this
    // one on a virtual X server with the xcb platform (tools/onscreen.sh).
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real X display";
    DragScene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    ManualDrag& drag = scene.drag;
    QLabel* source = scene.source;
    Target* target = scene.target;

    const QPixmap icon = LoadDragCursor((std::filesystem::path(KELVRIN_DATA_DIR) / "Drop1pg.ico").string());
    ASSERT_FALSE(icon.isNull());
    drag.SetDragIcon(icon);
    bool during = false;
    QImage cursor;
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The pointer moves onto the target and lets go, once the drag runs.
    QTimer::singleShot(0, [&] {
        during = drag.Dragging();
        if (drag.Current()) cursor = drag.Current()->dragCursor(Qt::MoveAction).toImage();
        const QPoint at = target->rect().center();
        QTest::mouseMove(target, at);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    });
    drag.Drag(QPoint(5, 5));
    EXPECT_TRUE(during);
    EXPECT_EQ(cursor, icon.toImage());
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(target->drops, 1);
}

TEST(ManualDrag, FilesThatAreNoPicturesGiveNoCursor) {
    TempDir dir;
    EXPECT_TRUE(LoadDragCursor(dir.Write("garbled.ico", std::string("\0\0\1\0garbage", 11)).string()).isNull());
    EXPECT_TRUE(LoadDragCursor(dir.str()).isNull());   // a folder
    EXPECT_TRUE(LoadDragCursor((dir.path() / "missing.ico").string()).isNull());
}

// A drag asked for when the press has already ended (a message box opened by
// the press took the release) does not start: it would run with no button held.
TEST(ManualDrag, NoDragOnceThePressHasEnded) {
    DragScene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    ManualDrag& drag = scene.drag;
    QLabel* source = scene.source;
    int runs = 0;
    drag.Exec = [&](QDrag&) { ++runs; };
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    drag.Drag(QPoint(5, 5));
    EXPECT_EQ(runs, 0);
    // With the button held it starts.
    QTest::mousePress(source, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    drag.Drag(QPoint(5, 5));
    QTest::mouseRelease(source, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(runs, 1);
}

// A modal window that opens while the drag runs ends the drag; a window that
// is not modal leaves it running.
TEST(ManualDrag, AModalWindowEndsARunningDrag) {
    DragScene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    ManualDrag& drag = scene.drag;
    QLabel* source = scene.source;
    int cancels = 0;
    drag.Cancel = [&] { ++cancels; };
    bool afterPlain = false, afterModal = true;
    drag.Exec = [&](QDrag&) {
        QWidget plain;
        plain.show();
        afterPlain = drag.Dragging();
        QDialog box;
        box.setModal(true);
        box.show();
        afterModal = drag.Dragging();
    };
    QTest::mousePress(source, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    drag.Drag(QPoint(5, 5));
    QTest::mouseRelease(source, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_TRUE(afterPlain);
    EXPECT_FALSE(afterModal);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(drag.Dragging());
}

// On a display, with the platform's own drag: a message box opened during the
// drag ends it at once, with the button still held and nothing dropped.
TEST(OnScreenManualDrag, AMessageBoxEndsTheDrag) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    DragScene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    ManualDrag& drag = scene.drag;
    QLabel* source = scene.source;
    Target* target = scene.target;

    bool released = false;
    QMessageBox* box = nullptr;
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTimer::singleShot(0, [&] {
        QTest::mouseMove(target, target->rect().center());
        box = new QMessageBox(QMessageBox::Warning, "KELVRIN", "Maximum height alowed is 49", QMessageBox::Ok,
                              &scene.window);
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    });
    // Only if the drag were still running: the pointer lets go over the target.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] {
        released = true;
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    });
    safety.start(10000);
    drag.Drag(QPoint(5, 5));
    safety.stop();
    EXPECT_FALSE(released) << "the drag ran on until the button was released";
    EXPECT_FALSE(drag.Dragging());
    EXPECT_EQ(target->drops, 0);
    ASSERT_NE(box, nullptr);
    delete box;
    QTest::mouseRelease(source, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}
