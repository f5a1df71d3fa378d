// Message boxes as the screen shows them: the real windows of the program
// open boxes through the Qt message service on a real X display, and each box
// is judged from a grab of the screen (the root window) over its rectangle,
// not from the box's own window. The test command runs these on a virtual X
// server with the xcb platform (tools/onscreen.sh); elsewhere they are skipped.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>

#include "MainFixture.h"
#include "operations/MiscThin.h"
#include "operations/frmAssortUser.h"
#include "operations/frmThin.h"
#include "platform/QtMessages.h"
#include "valuation/frmNPV.h"

namespace {

// What the screen showed of one box.
struct ScreenBox {
    std::string text;
    int spread = 0;         // brightest minus darkest grey over the box
    double textMatch = 0;   // share of the text area's pixels that are the box's own text
    int ink = 0;            // dark pixels in the text area
    std::string over;       // the window the box belongs to ("" for none)
    bool overShown = false; // and whether that window is on the screen
};

// Watches for the modal message boxes of the application. Each box, once it
// has painted itself (or after a few seconds when it never does), is grabbed
// from the screen and then answered with the next of the given buttons.
class BoxesOnScreen : public QObject {
public:
    explicit BoxesOnScreen(std::vector<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, [this] { Tick(); });
        poll_.start();
    }
    std::vector<ScreenBox> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (watched == current_ && ev->type() == QEvent::Paint) painted_ = true;
        return false;
    }

private:
    void Tick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (box != current_) {
            current_ = box;
            painted_ = false;
            clock_.start();
            box->installEventFilter(this);
            return;
        }
        const bool exposed = box->windowHandle() && box->windowHandle()->isExposed();
        // A moment after the paint, so that what was drawn has reached the
        // screen; a box that never paints is judged as it stands.
        if (!(exposed && painted_ && clock_.elapsed() >= 200) && clock_.elapsed() < 5000) return;
        seen.push_back(Look(*box));
        const std::size_t n = seen.size() - 1;
        QAbstractButton* b = n < answers_.size() ? box->button(answers_[n]) : box->escapeButton();
        if (!b) b = box->defaultButton();
        current_ = nullptr;
        if (b) b->click();
    }

    static ScreenBox Look(QMessageBox& box) {
        ScreenBox out;
        out.text = box.text().toStdString();
        if (const QWidget* p = box.parentWidget()) {
            out.over = p->window()->objectName().toStdString();
            out.overShown = p->window()->isVisible();
        }
        QScreen* screen = box.screen();
        if (!screen) return out;
        const QRect r = box.frameGeometry();
        const QImage shot =
            screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(QImage::Format_RGB32);
        int lo = 255, hi = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const int g = qGray(shot.pixel(x, y));
                lo = std::min(lo, g);
                hi = std::max(hi, g);
            }
        out.spread = hi - lo;
        // The text area: the screen against the label's own rendering.
        QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label) return out;
        const QRect area(label->mapToGlobal(QPoint(0, 0)) - r.topLeft(), label->size());
        const QImage onScreen = shot.copy(area);
        const QImage own = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (own.size() != onScreen.size()) return out;
        int same = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x) {
                const QRgb a = own.pixel(x, y), b = onScreen.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
                    std::abs(qBlue(a) - qBlue(b)) <= 24)
                    ++same;
                if (qGray(b) < 110) ++out.ink;
            }
        out.textMatch = own.isNull() ? 0 : double(same) / (own.width() * own.height());
        return out;
    }

    std::vector<QMessageBox::StandardButton> answers_;
    QTimer poll_;
    QMessageBox* current_ = nullptr;
    bool painted_ = false;
    QElapsedTimer clock_;
};

class OnScreenBoxes : public MainWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X display (tools/onscreen.sh)";
        MainWindowTest::SetUp();
        // The real boxes, not the recording ones.
        s.Messages = std::make_unique<QtMessageService>();
        ts.msgs = nullptr;
    }
    // The main window on screen with model `index` grown from age 20 (1500
    // stems, 15 m, 30 m2/ha) to `to` by 5.
    void Grown(int16_t index, const QString& to) {
        Load();
        UseModel(index);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        Stand("20", "1500", "15", "30", to, "5");
        PressGrow();
        QTest::qWait(100);
    }
    // Chooses an item of the Edit menu with the pointer, as a user does.
    void EditMenu(int item) {
        QMenuBar* bar = f->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(f->mnuEditTop->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->mnuEditTop->isVisible(); }, 3000));
        QAction* a = f->mnuEdit[static_cast<std::size_t>(item)];
        QTest::mouseClick(f->mnuEditTop, Qt::LeftButton, {}, f->mnuEditTop->actionGeometry(a).center());
    }
};

// A box that the screen shows, with its text, over a window that is on the
// screen too.
void ExpectPainted(const ScreenBox& b, const std::string& text) {
    EXPECT_EQ(b.text, text);
    EXPECT_TRUE(b.overShown) << "the box belongs to no window on the screen (\"" << b.over << "\"): " << text;
    EXPECT_GT(b.spread, 64) << "the screen over the box is one colour: " << text;
    EXPECT_GT(b.textMatch, 0.9) << "the screen does not show the box's text: " << text;
    EXPECT_GT(b.ink, 20) << "no text on the screen: " << text;
}

}  // namespace

TEST_F(OnScreenBoxes, ThresholdMessageAfterThinAndTheThinningWindowsFault) {
    BoxesOnScreen boxes({QMessageBox::Ok, QMessageBox::Ok});
    Grown(0, "30");
    QTest::mouseClick(f->cmdThin, Qt::LeftButton);
    frmThin& t = ThinWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QTest::qWait(100);
    // Thin with every box empty.
    QTest::mouseClick(t.cmdThin, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 2u);
    ExpectPainted(boxes.seen[0], "The threshold BA for SS - (Thinned)\n\r\n is :  37");
    ExpectPainted(boxes.seen[1],
                  "FAULT - a thinning may be correctly prescribed by:\n\r\n"
                  "1) Specifying Basal area & Stocking reductions; or\n\r"
                  "2) Specifying Basal area reduction; or\n\r"
                  "3) Specifying Stocking reduction; or\n\r"
                  "4) Specifying Stand volume reduction");
}

TEST_F(OnScreenBoxes, OverlapRefusedInTheProductsWindow) {
    BoxesOnScreen boxes({QMessageBox::Ok});
    Grown(7, "40");
    f->flxMain->SetRow(3);
    f->flxMain->SetRowSel(3);
    bool shown = false;
    // The products window is modal: it is worked while it is open.
    QTimer::singleShot(0, [&] {
        frmAssortUser* u = Reg().IfLoaded<frmAssortUser>();
        if (!u) return;
        shown = QTest::qWaitForWindowExposed(u);
        QTest::mouseClick(u->tglOnOff, Qt::LeftButton);
        std::array<QString, 4> small, big;
        const char* entries[4][2] = {{"0", nullptr}, {"14", "20"}, {"0", nullptr}, {"18", "30"}};
        for (std::size_t i = 0; i < 4; ++i) {
            small[i] = u->txtSD[i]->text();
            big[i] = u->txtBD[i]->text();
            Type(u->txtSD[i], entries[i][0]);
            if (entries[i][1]) Type(u->txtBD[i], entries[i][1]);
        }
        QTest::mouseClick(u->tglOnOff, Qt::LeftButton);   // Accept: the overlap is refused
        // The stored products again, accepted, and the window closed.
        for (std::size_t i = 0; i < 4; ++i) {
            u->txtSD[i]->setText(small[i]);
            u->txtBD[i]->setText(big[i]);
        }
        QTest::mouseClick(u->tglOnOff, Qt::LeftButton);
        QTest::mouseClick(u->cmdCloseform, Qt::LeftButton);
    });
    QTest::mouseClick(f->cmdAssort, Qt::LeftButton);
    EXPECT_TRUE(shown);
    ASSERT_GE(boxes.seen.size(), 1u);
    ExpectPainted(boxes.seen[0],
                  "Overlap of dimensions between \r\nBars and Small sawlogs\r\nPlease alter the diameters in Bars and "
                  "Small sawlogs\r\nto ensure there is no overlap");
}

TEST_F(OnScreenBoxes, NpvOfferAndTheNpvWindowsCopy) {
    BoxesOnScreen boxes({QMessageBox::Yes, QMessageBox::Ok});
    Grown(1, "40");
    QTest::mouseClick(f->cmdFinalCut, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 1u);
    ASSERT_TRUE(f->cmdNPV->isEnabled());
    QTest::mouseClick(f->cmdNPV, Qt::LeftButton);
    frmNPV* w = Reg().IfLoaded<frmNPV>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(100);
    QTest::mouseClick(w->cmdCopyToClipboard, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 2u);
    ExpectPainted(boxes.seen[0],
                  "You now have the option to view the Net Present Value of this sub-compartment. If you wish "
                  "to avail of this possibility, clik Yes");
    ExpectPainted(boxes.seen[1], "Net Present Value data succesfully Copied to the Clipboard.");
}

TEST_F(OnScreenBoxes, CopiesOfTheEditMenu) {
    BoxesOnScreen boxes({QMessageBox::No, QMessageBox::Ok, QMessageBox::Ok});
    // A felled last row, so that the summary has a row to show.
    Grown(1, "40");
    QTest::mouseClick(f->cmdFinalCut, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EditMenu(0);   // Copy Stand Projections
    ASSERT_EQ(boxes.seen.size(), 2u);
    ExpectPainted(boxes.seen[1], "SUCCESS - Stand Table contents copied to Clipboard.");
    EditMenu(3);   // Summarize Stand Projections
    ASSERT_EQ(boxes.seen.size(), 2u);
    QTest::qWait(100);
    EditMenu(4);   // Copy Summary
    ASSERT_EQ(boxes.seen.size(), 3u);
    ExpectPainted(boxes.seen[2], "SUCCESS - Summary Table contents copied to Clipboard.");
}

TEST_F(OnScreenBoxes, CopyAfterTheThinningWindowWasCancelled) {
    BoxesOnScreen boxes({QMessageBox::Ok, QMessageBox::Ok});
    Grown(0, "30");
    QTest::mouseClick(f->cmdThin, Qt::LeftButton);
    frmThin& t = ThinWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QTest::mouseClick(t.cmdCancel, Qt::LeftButton);
    QTest::qWait(100);
    EditMenu(0);
    ASSERT_EQ(boxes.seen.size(), 2u);
    ExpectPainted(boxes.seen[1], "SUCCESS - Stand Table contents copied to Clipboard.");
}
