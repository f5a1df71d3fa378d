// The settings store on QSettings and the clipboard on the system clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QDir>
#include <QSettings>

#include "platform/QtClipboard.h"
#include "platform/QtSettings.h"
#include "support/Fixtures.h"

TEST(QtSettingsStore, SavesUnderApplicationSectionAndKey) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.str());
    {
        QtSettingsStore st(folder);
        EXPECT_EQ(st.Get("KELVRIN", "Settings", "MainLeft", "0"), "0");   // absent: the fallback
        st.Save("KELVRIN", "Settings", "MainLeft", "1234.5");
        st.Save("KELVRIN", "Settings", "MainTop", "15");
        st.Save("OTHER", "Settings", "MainLeft", "7");
    }
    QtSettingsStore again(folder);
    EXPECT_EQ(again.Get("KELVRIN", "Settings", "MainLeft", "0"), "1234.5");
    EXPECT_EQ(again.Get("KELVRIN", "Settings", "MainTop", "0"), "15");
    EXPECT_EQ(again.Get("OTHER", "Settings", "MainLeft", "0"), "7");
    EXPECT_EQ(again.Get("KELVRIN", "Other", "MainLeft", "x"), "x");
    // One file per application, keys grouped by section.
    QSettings raw(QDir(folder).filePath("KELVRIN.ini"), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Settings/MainLeft").toString(), "1234.5");
}

TEST(QtClipboardService, SetsReadsAndEmpties) {
    QtClipboardService c;
    c.SetText("Age\t20\r\n");
    EXPECT_EQ(c.Text(), "Age\t20\r\n");
    c.Clear();
    EXPECT_EQ(c.Text(), "");
}

// On an X display the program owns the clipboard after a copy and the
// selection after text is selected in a box. When the service goes at the
// end of the program it gives both up, so that nothing is left to hand over
// to a clipboard manager while the process ends (the clipboard is emptied at
// shut-down anyway).
TEST(OnScreenClipboard, NothingIsLeftToHandOverWhenTheProgramEnds) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real X display";
    QClipboard* cb = QGuiApplication::clipboard();
    ASSERT_TRUE(cb->supportsSelection());
    QLineEdit box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    {
        QtClipboardService service;
        service.SetText("copied");
        QTest::keyClicks(&box, "1500");
        QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
        ASSERT_TRUE(cb->ownsClipboard());
        ASSERT_TRUE(cb->ownsSelection());
        EXPECT_EQ(cb->text(QClipboard::Selection).toStdString(), "1500");
    }
    EXPECT_FALSE(cb->ownsClipboard());
    EXPECT_FALSE(cb->ownsSelection());
    EXPECT_EQ(box.text().toStdString(), "1500");
}
