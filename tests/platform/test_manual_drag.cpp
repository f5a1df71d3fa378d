// The manual drag of a control over Qt's own drag-and-drop, driven by the
// pointer: the drop reaches the control under it, and the drag cursor is the
// control's drag icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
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

}  // namespace

TEST(ManualDrag, PointerDragDropsOnTheControlUnderIt) {
    // The offscreen platform has no pointer drag; run this one on a display
    // (QT_QPA_PLATFORM=xcb under a virtual X server, for instance).
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "no pointer drag here";
    QWidget window;
    window.resize(400, 200);
    auto* source = new QLabel("row", &window);
    source->setGeometry(10, 10, 100, 20);
    ManualDrag drag(source);
    auto* target = new Target(&window, drag);
    target->setGeometry(200, 100, 150, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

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
