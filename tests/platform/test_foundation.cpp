// The first platform pieces: key bridge, window registry, centring, message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/Centre.h"
#include "platform/KeyBridge.h"
#include "platform/QtMessages.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "support/Fixtures.h"

// Drives the platform helpers through live Qt objects: typed keys go through a filter into a line
// edit, a registry builds, keeps and drops windows, widgets are centred on the primary screen, and
// message boxes are answered by a timer. The centring tests read their messages and error log from
// a test session, while the message box test opens actual boxes. The registry test counts loads
// and unloads in two shared counters, which it sets to zero before its first window is built.
TEST(KeyBridge, NumberBoxesTakeOnlyWhatTheFilterPasses) {
    struct Case {
        bool allowDot;
        const char* typed;
        const char* expect;
    };
    // The filter judges one character at a time, not the number as a whole: with dots allowed
    // "1..5" stays as typed, while the minus of "-5" is dropped.
    const Case cases[] = {
        {false, "12a3", "123"}, {false, "1.5", "15"},  {true, "1.5", "1.5"},
        {true, "1..5", "1..5"}, {true, "-5", "5"},     {false, "x y", ""},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        InstallNumberFilter(&box, c.allowDot);
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text().toStdString(), c.expect) << c.typed;
    }
}

TEST(KeyBridge, KeysWithoutTextPassAndBackspaceReachesTheFilter) {
    QLineEdit box;
    std::vector<int16_t> seen;
    InstallKeyFilter(&box, [&](int16_t k) {
        // Records each code and hands it back unchanged, so the box behaves as if unfiltered.
        seen.push_back(k);
        return k;
    });
    QTest::keyClicks(&box, "12");
    // Left puts the cursor between 1 and 2, Delete then takes the 2 and Backspace the 1, which
    // empties the box. Of these three only Backspace, code 8, shows up in the filter's list.
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text().toStdString(), "");
    EXPECT_EQ(seen, (std::vector<int16_t>{49, 50, 8}));
}

TEST(KeyBridge, FilterCanReplaceTheCharacter) {
    QLineEdit box;
    InstallKeyFilter(&box, [](int16_t k) -> int16_t { return k == ',' ? int16_t{'.'} : k; });
    QTest::keyClicks(&box, "1,5");
    EXPECT_EQ(box.text().toStdString(), "1.5");
}

namespace {
// Kept outside the window because the registry builds and destroys it; the counts must outlive
// each instance.
int g_loads = 0, g_unloads = 0;

class WinA : public QWidget, public Form {
public:
    explicit WinA(Session&) {}
    void FormLoad() override { ++g_loads; }
    void FormUnload(bool&) override { ++g_unloads; }
    QWidget* widget() override { return this; }
};

class WinB : public QWidget, public Form {
public:
    explicit WinB(Session&) {}
    // Setting cancel to true refuses the unload, so a test can switch the refusal on through keep.
    void FormUnload(bool& cancel) override { cancel = keep; }
    QWidget* widget() override { return this; }
    bool keep = false;
};
}  // namespace

TEST(WindowRegistry, LazyLoadUnloadAndLoadOrder) {
    Session s;
    auto* reg = new WindowRegistry(s);
    // The session owns the registry from here on; reg is only a borrowed pointer for the calls
    // below.
    s.Windows.reset(reg);
    ASSERT_EQ(WindowRegistry::Of(s), reg);
    g_loads = g_unloads = 0;
    EXPECT_FALSE(reg->IsLoaded<WinA>());
    WinA& a = reg->Get<WinA>();
    // A second Get returns the same window without loading it again, so the load count stays at 1.
    EXPECT_EQ(&reg->Get<WinA>(), &a);
    EXPECT_EQ(g_loads, 1);
    EXPECT_FALSE(a.isVisible());  // loaded, not shown
    WinB& b = reg->Get<WinB>();
    ASSERT_EQ(reg->LoadOrder().size(), 2u);
    EXPECT_EQ(reg->LoadOrder()[0], static_cast<Form*>(&a));
    EXPECT_EQ(reg->LoadOrder()[1], static_cast<Form*>(&b));

    b.keep = true;
    EXPECT_FALSE(reg->Unload<WinB>());
    EXPECT_TRUE(reg->IsLoaded<WinB>());

    // QPointer turns null when the widget is destroyed, which tells unloading apart from
    // destruction. The reference a must not be used once the deferred delete has run.
    QPointer<QWidget> gone(&a);
    EXPECT_TRUE(reg->Unload<WinA>());
    EXPECT_EQ(g_unloads, 1);
    EXPECT_FALSE(reg->IsLoaded<WinA>());
    EXPECT_TRUE(gone);  // destroyed only back in the event loop
    // Delivers the pending deletions directly, without running a whole event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gone);
    // Touching it again builds a new one and runs the load step again.
    reg->Get<WinA>();
    EXPECT_EQ(g_loads, 2);
}

TEST(CentreForm, WindowLargerThanTheScreenGetsANegativePosition) {
    TestSession t;
    QWidget w;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centring splits the excess evenly: 200 pixels too wide gives a left edge of -100, and 100
    // too tall gives a top of -50, each give or take a pixel of rounding.
    w.resize(screen.width() + 200, screen.height() + 100);
    Misc::CentreForm(t.s, &w);
    EXPECT_LT(w.frameGeometry().left(), screen.left());
    EXPECT_NEAR(w.frameGeometry().left() - screen.left(), -100, 1);
    EXPECT_NEAR(w.frameGeometry().top() - screen.top(), -50, 1);
    EXPECT_TRUE(t.msgs->boxes.empty());

    QWidget small;
    small.resize(200, 100);
    Misc::CentreForm(t.s, &small);
    EXPECT_NEAR(small.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(small.frameGeometry().center().y(), screen.center().y(), 2);
}

TEST(CentreForm, FailureIsLoggedAndShown) {
    TestSession t;
    // A null window forces the error path, which must end in one message and a log entry instead
    // of a crash.
    Misc::CentreForm(t.s, nullptr);
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].prompt,
              "Unable to complete centering form. Reason: Invalid procedure call or argument.");
    EXPECT_EQ(t.msgs->boxes[0].style, 48);
    EXPECT_EQ(t.msgs->boxes[0].title, "KELVRIN");
    EXPECT_NE(t.dir.Read("ErrorLog.txt").find(" in misc.CentreForm ()"), std::string::npos);
}

TEST(Twips, FifteenPerPixelAtNinetySixDpi) {
    const double tpp = TwipsPerPixel();
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    EXPECT_DOUBLE_EQ(tpp, 1440.0 / dpi);
    // Scaling by 96 / dpi keeps the answer at 100 on any screen: at 120 dpi it is 1200 twips at 12
    // per pixel.
    EXPECT_EQ(TwipsToPixels(15 * 100 * 96.0 / dpi), 100);
}

// Presses a button of the message box as soon as it is open.
static void PressWhenOpen(QMessageBox::StandardButton which, QString* seenTitle, int* seenIcon) {
    // Show blocks until the box is answered, so the click has to be queued beforehand and runs in
    // the box's own event loop. The copied pointers stay valid because the caller's variables live
    // until Show returns.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *seenTitle = box->windowTitle();
        *seenIcon = box->icon();
        box->button(which)->click();
    });
}

TEST(QtMessages, StylesMapToButtonsAndIcons) {
    struct Case {
        int style;
        QMessageBox::StandardButton press;
        int expect;
        QMessageBox::Icon icon;
    };
    // Styles are sums: 49 is 48 plus 1 and offers Cancel, 52 is 48 plus 4 and offers No, 36 is 32
    // plus 4.
    const Case cases[] = {
        {0, QMessageBox::Ok, vbOK, QMessageBox::NoIcon},
        {48, QMessageBox::Ok, vbOK, QMessageBox::Warning},
        {49, QMessageBox::Cancel, vbCancel, QMessageBox::Warning},
        {52, QMessageBox::No, vbNo, QMessageBox::Warning},
        {36, QMessageBox::Yes, vbYes, QMessageBox::Question},
        {4, QMessageBox::Yes, vbYes, QMessageBox::NoIcon},
        {64, QMessageBox::Ok, vbOK, QMessageBox::Information},
    };
    QtMessageService svc;
    for (const auto& c : cases) {
        QString title;
        // No icon has the value -1, so a timer that never reached the box cannot pass for NoIcon.
        int icon = -1;
        PressWhenOpen(c.press, &title, &icon);
        EXPECT_EQ(svc.Show("text", c.style, ""), c.expect) << c.style;
        EXPECT_EQ(title, "KELVRIN");
        EXPECT_EQ(icon, c.icon) << c.style;
    }
}
