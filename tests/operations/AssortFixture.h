// A session for the assortment tests: a model loaded, the window registry and
// a stand-in for the main window that holds the stand-table grid the loaders
// read the age from.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <string>

#include "engine/Grow.h"
#include "operations/ThinMainLink.h"
#include "platform/FlexGridView.h"
#include "platform/WindowRegistry.h"
#include "support/Fixtures.h"

// The main window as the assortments see it: its stand-table grid, and the
// window shown again by the fixed-class window's buttons.
class StandInMain : public QWidget, public Form, public ThinMainLink {
public:
    explicit StandInMain(Session&) {
        setObjectName(QStringLiteral("frmMain"));
        grid = new FlexGridView(this, 2, 26);
        grid->setObjectName(QStringLiteral("flxMain"));
    }
    QWidget* widget() override { return this; }
    FlexGridData& StandGrid() override { return *grid; }
    void ShowMainWindow() override { show(); }
    // Nothing else is asked of it here.
    bool SetGrowFromState(float&, float&, float&, float&, float&, float&) override { return false; }
    void WriteThinLine(int16_t&) override {}
    void UpdateMAICell(int16_t&) override {}
    void AppendAsmtRows(std::string&) override {}
    void SetGrowFromAfterThin() override {}
    void ReadyToGrowOn() override {}
    void ShowGrowFromSiteIndex() override {}
    std::string GrowToText() override { return {}; }
    void FocusGrowTo() override {}
    bool GrowOn() override { return false; }
    bool ThinLastRow() override { return false; }

    FlexGridView* grid = nullptr;
};

struct AssortFixture : ::testing::Test {
    TestSession t;
    Session& s = t.s;
    StandInMain* main = nullptr;

    AssortFixture() {
        s.Windows = std::make_unique<WindowRegistry>(s);
        main = &WindowRegistry::Of(s)->Get<StandInMain>();
        s.D.VCF = 1;
        s.D.SiteIndex = 20;
        // Grid row 2 of three data rows is current; its age is 35.
        main->grid->SetRows(4);
        main->grid->SetTextMatrix(1, 0, "30");
        main->grid->SetTextMatrix(2, 0, "35");
        main->grid->SetTextMatrix(3, 0, "40");
        main->grid->SetRow(2);
    }
    ~AssortFixture() override {
        s.Windows.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void UseModel(int16_t index) { ASSERT_TRUE(Grow::GetModel(s, index, 0)); }
    // Products 1 to 5 as (name, small end, big end); a small end of 0 is a
    // product not in use.
    void Products(std::initializer_list<AssortCategory> products) {
        int k = 1;
        for (AssortCategory p : products) {
            p.Used = p.SmallEnd != 0;
            s.D.UA.Product(k++) = p;
        }
    }
    std::string Log() const { return t.dir.Read("ErrorLog.txt"); }
    std::vector<RecordingMessages::Box>& Boxes() { return t.msgs->boxes; }
    static std::string T(const QLabel* l) { return l->text().toStdString(); }
};
