// A growth row dragged from the stand table onto the Grow-from area with
// Shift, Ctrl or Alt held, the drag cursors, and the grid's tool tip.
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMimeData>
#include <QWindow>

#include "MainFixture.h"
#include "platform/ManualDrag.h"

namespace {

class RowDragTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        for (const char* name : {"Drag1pg.ico", "Drop1pg.ico", "W95mbx01.ico"}) {
            std::error_code ec;
            std::filesystem::copy_file(std::filesystem::path(KELVRIN_DATA_DIR) / name, ts.dir.path() / name, ec);
        }
        ShowProjection(1);   // un-thinned: every row of a projection is a growth row
        if (HasFatalFailure()) return;
        // The boxes as a user left them before the drag.
        for (QLineEdit* b : {f->txtFromA, f->txtFromH, f->txtFromN, f->txtFromD, f->txtFromB, f->txtToA})
            b->setText("9");
        // Drags are carried out by the test.
        f->DragSource->Exec = [this](QDrag& d) {
            drags.push_back(d.dragCursor(Qt::MoveAction).toImage());
            if (onDrag) onDrag(d);
        };
    }

    QPoint RowCentre(int r) const {
        return f->flxMain->visualRect(f->flxMain->model()->index(r - 1, 1)).center();
    }
    void PressOn(int r, Qt::KeyboardModifiers mods) {
        QTest::mousePress(f->flxMain->viewport(), Qt::LeftButton, mods, RowCentre(r));
        QTest::mouseRelease(f->flxMain->viewport(), Qt::LeftButton, mods, RowCentre(r));
    }
    void Select(int r) {
        f->flxMain->SetRow(r);
        f->flxMain->Refresh();
    }

    // What the pointer makes the platform send to the window when it moves
    // over `at` (in w) and the button is released there: the drop goes only
    // where the drag was accepted.
    bool DropOn(QDrag& d, QWidget* w, QPoint at) {
        QWindow* win = f->windowHandle();
        const QPoint p = w->mapTo(f, at);
        QDragEnterEvent enter(p, Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(win, &enter);
        if (!enter.isAccepted()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(win, &leave);
            return false;
        }
        QDropEvent drop(QPointF(p), Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(win, &drop);
        return drop.isAccepted() && drop.dropAction() == Qt::MoveAction;
    }
    QImage Icon(const char* name) const { return LoadDragCursor(s.AppPath(name)).toImage(); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> t;
        for (const QLineEdit* b : {f->txtFromA, f->txtFromH, f->txtFromN, f->txtFromD, f->txtFromB, f->txtToA})
            t.push_back(Text(b));
        return t;
    }

    std::vector<QImage> drags;   // the cursor each drag started with
    std::function<void(QDrag&)> onDrag;
};

}  // namespace

TEST_F(RowDragTest, ModifierPressOnTheSelectedGrowthRowStartsTheDrag) {
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        drags.clear();
        Select(3);
        PressOn(3, m);
        ASSERT_EQ(drags.size(), 1u) << m;
        EXPECT_EQ(drags[0], Icon("Drag1pg.ico"));
        EXPECT_FALSE(drags[0].isNull());
        // The label lies over the row, as wide as the grid.
        const int top =
            f->flxMain->viewport()->mapTo(f->centralWidget(), QPoint(0, f->flxMain->rowViewportPosition(2))).y();
        EXPECT_EQ(f->lblDrag->geometry(),
                  QRect(f->flxMain->x(), top, f->flxMain->width(), f->flxMain->rowHeight(2)));
    }
    // Alt on another row: the click selects that row alone, which is dragged.
    drags.clear();
    PressOn(5, Qt::AltModifier);
    EXPECT_EQ(drags.size(), 1u);
    EXPECT_EQ(f->flxMain->Row(), 5);
}

TEST_F(RowDragTest, NoDragWithoutModifierOffAGrowthRowOrOverSeveralRows) {
    Select(3);
    PressOn(3, Qt::NoModifier);
    EXPECT_TRUE(drags.empty());
    // Shift on another row widens the selection to two rows.
    PressOn(4, Qt::ShiftModifier);
    EXPECT_EQ(f->flxMain->RowSel() - f->flxMain->Row(), 1);
    EXPECT_TRUE(drags.empty());
    // A row that is no growth row.
    Select(2);
    s.D.GrowthRow(2) = false;
    PressOn(2, Qt::ShiftModifier);
    EXPECT_TRUE(drags.empty());
    // The header row.
    Select(3);
    QTest::mousePress(f->flxMain->horizontalHeader()->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_TRUE(drags.empty());
    f->flxMain_MouseDown(1, 1, 30, 30);   // over the header, in twips
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(Boxes().empty());
}

namespace {

// Where a drop lands: a control and a point in it, by name; the point is away
// from the control's children.
struct DropCase {
    const char* name;
    const char* control;
    int x, y;   // twips inside the control; negative: its centre
    bool takes;
};

const DropCase Drops[] = {
    {"GrowFromFrame", "fraGrowFrom", 4200, 250, true},
    {"BasalAreaFrame", "Frame5", 3800, 200, true},
    {"StockingLabel", "lblN", -1, -1, true},
    {"TopHeightLabel", "lblTOPH", -1, -1, true},
    {"AgeBox", "txtFromA", -1, -1, true},
    {"BasalAreaBox", "txtFromB", -1, -1, true},
    {"StockingBox", "txtFromN", -1, -1, true},
    {"TopHeightBox", "txtFromH", -1, -1, true},
    {"MeanDbhBox", "txtFromD", -1, -1, false},
    {"AgeLabel", "lblFromA", -1, -1, false},
    {"GrowToFrame", "fraGrowTo", 2100, 1100, false},
    {"GrowToAgeBox", "txtToA", -1, -1, false},
    {"TheGrid", "flxMain", -1, -1, false},
    {"WindowBackground", "frmMainClient", 7300, 600, false},
    {"GrowButton", "cmdGrow", -1, -1, false},
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropCases : public RowDragTest, public ::testing::WithParamInterface<DropCase> {};

}  // namespace

TEST_P(DropCases, DropFillsTheBoxesOnlyOnATarget) {
    const DropCase& c = GetParam();
    QWidget* w = f->findChild<QWidget*>(c.control);
    ASSERT_NE(w, nullptr);
    if (auto* grid = qobject_cast<FlexGridView*>(w)) w = grid->viewport();
    const QPoint at = c.x < 0 ? w->rect().center() : QPoint(TwipsToPixels(c.x, w), TwipsToPixels(c.y, w));
    ASSERT_TRUE(w->rect().contains(at));
    Select(4);   // age 35
    bool dropped = false;
    onDrag = [&](QDrag& d) { dropped = DropOn(d, w, at); };
    PressOn(4, Qt::ShiftModifier);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(dropped, c.takes);
    if (c.takes)
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"35", Cell(4, 1), Cell(4, 2), "", Cell(4, 4), ""}));
    else
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>(6, "9")));
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Drag, DropCases, ::testing::ValuesIn(Drops),
                         [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

namespace {

// The drop leaves the caret in the Grow-to box. On a real display the window
// takes the keyboard focus only once the window manager has made it active.
class DropCaret : public RowDragTest {
protected:
    void DropAndCheckTheCaret() {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        Select(2);
        onDrag = [&](QDrag& d) { DropOn(d, f->txtFromA, f->txtFromA->rect().center()); };
        PressOn(2, Qt::ControlModifier);
        EXPECT_EQ(Text(f->txtFromA), "25");
        EXPECT_EQ(f->focusWidget(), f->txtToA);
        EXPECT_TRUE(f->txtToA->hasFocus());
    }
};

class OnScreenDropCaret : public DropCaret {};

}  // namespace

TEST_F(DropCaret, DropSetsTheCaretInTheGrowToBox) { DropAndCheckTheCaret(); }

TEST_F(OnScreenDropCaret, DropSetsTheCaretInTheGrowToBox) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real display";
    DropAndCheckTheCaret();
}

TEST_F(RowDragTest, CursorFollowsTheDragOverHandlersAndStaysElsewhere) {
    std::vector<std::pair<std::string, QImage>> seen;
    onDrag = [&](QDrag& d) {
        QWindow* win = f->windowHandle();
        auto over = [&](const char* where, QWidget* w, QPoint at, bool first) {
            const QPoint p = w->mapTo(f, at);
            if (first) {
                QDragEnterEvent e(p, Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::ShiftModifier);
                QCoreApplication::sendEvent(win, &e);
            } else {
                QDragMoveEvent e(p, Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::ShiftModifier);
                QCoreApplication::sendEvent(win, &e);
            }
            // Whatever the control says, the cursor is the one last set.
            EXPECT_EQ(d.dragCursor(Qt::MoveAction).toImage(), d.dragCursor(Qt::IgnoreAction).toImage()) << where;
            seen.emplace_back(where, d.dragCursor(Qt::MoveAction).toImage());
        };
        const auto twips = [](QWidget* w, int x, int y) { return QPoint(TwipsToPixels(x, w), TwipsToPixels(y, w)); };
        over("grid", f->flxMain->viewport(), f->flxMain->viewport()->rect().center(), true);
        over("grow from", f->fraGrowFrom, twips(f->fraGrowFrom, 4200, 250), false);
        over("age box", f->txtFromA, f->txtFromA->rect().center(), false);
        over("grow to", f->fraGrowTo, twips(f->fraGrowTo, 2100, 1100), false);
        over("stocking label", f->lblN, f->lblN->rect().center(), false);
        over("basal area frame", f->Frame5, twips(f->Frame5, 3800, 200), false);
        over("mean DBH box", f->txtFromD, f->txtFromD->rect().center(), false);
        over("background", f->centralWidget(), twips(f->centralWidget(), 7300, 600), false);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(win, &leave);
    };
    Select(3);
    PressOn(3, Qt::ShiftModifier);
    ASSERT_EQ(drags.size(), 1u);
    const QImage start = Icon("Drag1pg.ico"), drop = Icon("Drop1pg.ico"), none = Icon("W95mbx01.ico");
    ASSERT_FALSE(drop.isNull());
    ASSERT_FALSE(none.isNull());
    ASSERT_NE(drop, none);
    const std::vector<std::pair<std::string, QImage>> expected{
        {"grid", none},           {"grow from", drop},        {"age box", drop},      {"grow to", none},
        {"stocking label", none}, {"basal area frame", drop}, {"mean DBH box", drop}, {"background", none}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].second, expected[i].second) << seen[i].first;
    EXPECT_EQ(drags[0], start);
}

TEST_F(RowDragTest, MissingOrUnreadableCursorFilesGiveTheDefaultCursor) {
    std::filesystem::remove(ts.dir.path() / "Drag1pg.ico");
    ts.dir.Write("Drop1pg.ico", "not a picture");
    QImage overFrame(1, 1, QImage::Format_ARGB32);
    onDrag = [&](QDrag& d) {
        QWindow* win = f->windowHandle();
        QDragEnterEvent e(f->fraGrowFrom->mapTo(f, QPoint(TwipsToPixels(4200, f), TwipsToPixels(250, f))),
                          Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(win, &e);
        overFrame = d.dragCursor(Qt::MoveAction).toImage();
        QDropEvent drop(e.position(), Qt::MoveAction, d.mimeData(), Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(win, &drop);
    };
    const std::string logBefore = Log();
    Select(2);
    PressOn(2, Qt::ShiftModifier);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_TRUE(drags[0].isNull());   // a null cursor pixmap: the platform's own drag cursor
    EXPECT_TRUE(overFrame.isNull());
    EXPECT_EQ(Text(f->txtFromA), "25");   // the drop still works
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Log(), logBefore);
    EXPECT_TRUE(LoadDragCursor(s.AppPath("no such file.ico")).isNull());
}

TEST_F(RowDragTest, DragLabelStaysOnTheGridWhateverTheLengthOfTheTable) {
    // A table far longer than 32767 twips of rows.
    FlexGridView& g = *f->flxMain;
    const int rows = 3000;
    g.SetRows(rows + 1);
    s.D.GrowthRow.ReDimPreserve(rows);
    for (int r = 1; r <= rows; ++r) {
        g.SetTextMatrix(r, 0, std::to_string(r));
        s.D.GrowthRow(r) = true;
    }
    g.Refresh();
    QApplication::processEvents();
    for (int r : {rows, 1500, 1}) {
        drags.clear();
        Select(r);
        QApplication::processEvents();
        PressOn(r, Qt::AltModifier);
        ASSERT_EQ(drags.size(), 1u) << r;
        const QRect label = f->lblDrag->geometry();
        EXPECT_GE(label.top(), g.y()) << r;
        EXPECT_LE(label.bottom(), g.geometry().bottom()) << r;
        EXPECT_EQ(label.height(), g.rowHeight(r - 1)) << r;
        // Over the row as the grid shows it.
        const int rowTop = g.viewport()->mapTo(f->centralWidget(), QPoint(0, g.rowViewportPosition(r - 1))).y();
        EXPECT_EQ(label.top(), rowTop) << r;
    }
}

TEST_F(RowDragTest, GridToolTipOnMouseMove) {
    EXPECT_TRUE(f->flxMain->toolTip().isEmpty());
    QTest::mouseMove(f->flxMain->viewport(), RowCentre(2));
    const QPointF at(RowCentre(2));
    QMouseEvent move(QEvent::MouseMove, at, f->flxMain->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f->flxMain->viewport(), &move);
    EXPECT_EQ(f->flxMain->toolTip().toStdString(), "Select a Growth Projection year before clicking Assort");
    EXPECT_EQ(f->flxMain->viewport()->toolTip(), f->flxMain->toolTip());
}

namespace {

// A message box the user answers with the mouse: the press and release on its
// button end the press that opened it.
class MouseAnsweredMessages : public RecordingMessages {
public:
    explicit MouseAnsweredMessages(QWidget* box) : box_(box) {}
    int Show(const std::string& prompt, int style, const std::string& title) override {
        const int answer = RecordingMessages::Show(prompt, style, title);
        QTest::mouseClick(box_, Qt::LeftButton);
        return answer;
    }

private:
    QWidget* box_;
};

}  // namespace

// A height of 55 typed, then Shift pressed on the selected growth row: the
// press takes the focus from the height box, whose check shows "Maximum height
// alowed is 49". Answered with the mouse, the box takes the release, and no
// drag is left running after it; answered with the keyboard, the button is
// still held and the drag goes on as the user asks.
TEST_F(RowDragTest, AMessageBoxOpenedByThePressEndsTheDrag) {
    QWidget box;
    box.show();
    for (bool mouse : {true, false}) {
        if (mouse)
            s.Messages = std::make_unique<MouseAnsweredMessages>(&box);
        else
            s.Messages = std::make_unique<RecordingMessages>();
        auto* msgs = static_cast<RecordingMessages*>(s.Messages.get());
        drags.clear();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        Select(3);
        QTest::mouseClick(f->txtFromH, Qt::LeftButton);
        ASSERT_TRUE(f->txtFromH->hasFocus());
        Type(f->txtFromH, "55");
        QTest::mousePress(f->flxMain->viewport(), Qt::LeftButton, Qt::ShiftModifier, RowCentre(3));
        ASSERT_EQ(msgs->boxes.size(), 1u) << mouse;
        EXPECT_EQ(msgs->boxes[0].prompt, "Maximum height alowed is 49");
        EXPECT_EQ(drags.size(), mouse ? 0u : 1u) << mouse;
        EXPECT_FALSE(f->DragSource->Dragging());
        if (!mouse) QTest::mouseRelease(f->flxMain->viewport(), Qt::LeftButton, Qt::ShiftModifier, RowCentre(3));
    }
}
