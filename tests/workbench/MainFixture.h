// A main window loaded through the window registry in a test session, with
// the shipped data files in its application folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "engine/Grow.h"
#include "platform/Media.h"
#include "platform/MediaFake.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "shared/Runtime.h"
#include "support/Fixtures.h"
#include "workbench/frmMain.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"CURPRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl", "KVMA_PRIC.qzl", "UD_Assort.qzl",
                                 "TESSOBLU.ICO"}) {
            std::error_code ec;
            std::filesystem::copy_file(std::filesystem::path(KELVRIN_DATA_DIR) / name, ts.dir.path() / name, ec);
        }
        s.Windows = std::make_unique<WindowRegistry>(s);
        InstallMedia(s, std::make_unique<FakeMediaDevice>());
    }
    void TearDown() override {
        s.Windows.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RemoveMedia(s);
    }

    WindowRegistry& Reg() { return *WindowRegistry::Of(s); }
    frmMain& Load() {
        f = &Reg().Get<frmMain>();
        return *f;
    }
    // Unloads the main window as closing it does.
    void Unload() {
        Reg().Unload<frmMain>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }

    // Types into a box as the user does, key by key.
    static void Type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    void Stand(const QString& age, const QString& n, const QString& h, const QString& ba, const QString& to,
               const QString& by, const QString& dbh = QString()) {
        Type(f->txtFromA, age);
        Type(f->txtFromN, n);
        Type(f->txtFromH, h);
        Type(f->txtFromB, ba);
        Type(f->txtFromD, dbh);
        Type(f->txtToA, to);
        Type(f->txtByA, by);
    }
    void PressGrow() { QTest::mouseClick(f->cmdGrow, Qt::LeftButton); }
    // The window loaded and on screen with model `index`'s projection from
    // age 20 to 40 in steps of 5 drawn in the stand table.
    void ShowProjection(int16_t index) {
        Load();
        UseModel(index);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        Stand("20", "1500", "15", "30", "40", "5");
        PressGrow();
        ASSERT_EQ(f->flxMain->Rows(), 6);
        f->flxMain->Refresh();
        QApplication::processEvents();
    }
    std::string Cell(int r, int c) const { return f->flxMain->TextMatrix(r, c); }
    std::string Log() const { return ts.dir.Read("ErrorLog.txt"); }
    std::vector<RecordingMessages::Box>& Boxes() { return ts.msgs->boxes; }
    static std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
    static std::string Text(const QLabel* l) { return l->text().toStdString(); }
    // Chooses a model as the Model menu does, without the menu's reset.
    void UseModel(int16_t index) {
        Grow::GetModel(s, index, 0);
        f->CheckMenuItem("mnuModel", index);
    }

    TestSession ts;
    Session& s = ts.s;
    frmMain* f = nullptr;
};

// Occurrences of a text in another.
inline int Count(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (std::size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + needle.size())) ++n;
    return n;
}
