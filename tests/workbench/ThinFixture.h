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

    // The texts of the thinning window's six boxes and four labels of the
    // removal and post-thinning columns, joined by "|".
    std::string Shown() {
        frmThin& t = Thin();
        std::string out;
        for (const QLineEdit* b : {t.txtRemB, t.txtRemN, t.txtRemV}) out += Text(b) + "|";
        for (const QLabel* l : {t.lblRemD, t.lblRemMV}) out += Text(l) + "|";
        for (const QLineEdit* b : {t.txtPostB, t.txtPostN, t.txtPostV}) out += Text(b) + "|";
        for (const QLabel* l : {t.lblPostD, t.lblPostMV}) out += Text(l) + "|";
        return out;
    }

    // The texts a thinning from (G1, N1, V1) at height H to (G2, N2, V2)
    // shows, worked out with the window's patterns.
    std::string Expected(double G1, double N1, double V1, double G2, double N2, double V2) {
        auto cut = [](double dbh) { return std::trunc(dbh * 10.0) / 10.0; };
        auto dbh = [](double g, double n) { return 200.0 * std::sqrt(g / (n * 3.14159265358979)); };
        auto whole = [](double x) { return std::to_string(static_cast<long>(std::nearbyint(x))); };
        const float g1 = static_cast<float>(G1), n1 = static_cast<float>(N1), v1 = static_cast<float>(V1);
        const float g2 = static_cast<float>(G2), n2 = static_cast<float>(N2), v2 = static_cast<float>(V2);
        std::string out;
        out += rt::Format(static_cast<float>(g1 - g2), "##0.00") + "|" + whole(double(n1) - n2) + "|" +
               rt::Format(static_cast<float>(v1 - v2), "###0.00") + "|";
        out += rt::Format(cut(dbh(std::fabs(double(g1) - g2), std::fabs(double(n1) - n2))), "##0.0") + "|";
        out += rt::Format(static_cast<float>(std::fabs((double(v1) - v2) / (double(n1) - n2))), "0.000") + "|";
        out += rt::Format(g2, "##0.00") + "|" + whole(n2) + "|" + rt::Format(v2, "###0.00") + "|";
        out += rt::Format(cut(dbh(g2, n2)), "##0.0") + "|" + rt::Format(static_cast<float>(double(v2) / n2), "0.000") +
               "|";
        return out;
    }
};
