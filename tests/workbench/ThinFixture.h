// The main window with a projection of a thinned model, and the thinning
// window reached through its Thin button.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <cmath>

#include "MainFixture.h"
#include "engine/MiscEngine.h"
#include "operations/MiscThin.h"
#include "operations/frmThin.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "support/ThinShown.h"

class ThinRoadTest : public MainWindowTest {
protected:
    // Model 0 from age 20, 1500 stems, 15 m, 30 m2/ha, grown to `to` by 5.
    void GrowModel0(const QString& to) {
        Load();
        UseModel(0);
        Stand("20", "1500", "15", "30", to, "5");
        PressGrow();
    }
    frmThin& Thin() { return ThinWindow(s); }
    void PressThin() { QTest::mouseClick(f->cmdThin, Qt::LeftButton); }
    void Press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    int LastRow() const { return f->flxMain->Rows() - 1; }
    const StandRecord& Rec(long r) { return s.D.StandTable(r); }

    std::string Shown() { return ThinShown(Thin()); }
};
