// The fixed-class assortment window: its texts and tooltips, its place on the
// screen, its three buttons that return to the window that asked, and its
// close box.
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "AssortFixture.h"
#include "operations/MiscAssort.h"
#include "operations/MiscThin.h"
#include "operations/frmAssort.h"
#include "operations/frmThin.h"
#include "platform/Twips.h"

namespace {

struct AssortWindowFixture : AssortFixture {
    frmAssort& A() { return AssortWindow(s); }
    // A crop assortment of 30 m2/ha, 1000 stems, 20 m under model 1.
    void Fill() {
        UseModel(1);
        s.D.AsmtMode = 0;
        float B1 = 30, N1 = 1000, H = 20, B2 = 0, N2 = 0;
        ASSERT_TRUE(Misc::frmAssortLoad(s, B1, N1, H, B2, N2));
    }
};

}  // namespace

TEST_F(AssortWindowFixture, ControlsCarryTheirTextsAndTooltips) {
    frmAssort& a = A();
    EXPECT_EQ(a.Frame1->title().toStdString(), "Assortment details");
    EXPECT_EQ(T(a.lblDesc), "Assortment");
    EXPECT_EQ(T(a.lbl20), "> 20 (cm) ");
    EXPECT_EQ(T(a.lbl1420), "14 - 20 (cm)");
    EXPECT_EQ(T(a.lbl714), "7 - 13 (cm)");   // beside tooltips that speak of 7-14
    EXPECT_EQ(T(a.lblVol), "Vol (m3/ha)");
    EXPECT_EQ(T(a.lblPct), "Percent (%)");
    const std::pair<const QLabel*, const char*> tips[] = {
        {a.lblVol20, "Volume per hectare in the > 20  (cm) log category."},
        {a.lblPct20,
         "Percentage of stand volume to tip exceeding 20 (cm) in diameter and exceeding 3 metres in length."},
        {a.lblVol1420, "Volume per hectare in the 14 -20  (cm) log category."},
        {a.lblPct1420, "Percentage of stand  volume to tip in 14-20 (cm) log category."},
        {a.lblVol714, "Volume per hectare in the 7 -14 (cm) log category."},
        {a.lblPct714, "Percentage of stand volume to tip in 7-14 (cm) log category."},
    };
    for (const auto& [label, tip] : tips) {
        EXPECT_EQ(label->toolTip().toStdString(), tip);
        EXPECT_EQ(T(label), "");
    }
    EXPECT_EQ(a.cmdOK->text().toStdString(), "&OK");
    EXPECT_EQ(a.cmdAccept->text().toStdString(), "&Accept");
    EXPECT_EQ(a.cmdCancel->text().toStdString(), "&Cancel");
}

TEST_F(AssortWindowFixture, LoadPlacesItAboveTheCentre) {
    frmAssort& a = A();
    const QRect screen = a.screen()->geometry();
    const double centredTop = (PixelsToTwips(screen.height(), &a) - PixelsToTwips(a.frameGeometry().height(), &a)) / 2;
    const double centredLeft = (PixelsToTwips(screen.width(), &a) - PixelsToTwips(a.frameGeometry().width(), &a)) / 2;
    EXPECT_NEAR(PixelsToTwips(a.y() - screen.top(), &a), centredTop - 1500, 30);
    EXPECT_NEAR(PixelsToTwips(a.x() - screen.left(), &a), centredLeft, 30);
}

TEST_F(AssortWindowFixture, EachButtonReturnsToTheWindowThatAsked) {
    Fill();
    frmThin& t = ThinWindow(s);
    // The thinning window holds the row it was loaded with.
    t.LoadedRow = 1;
    for (QPushButton* b : {A().cmdOK, A().cmdAccept, A().cmdCancel}) {
        // Asked by the thinning window, which hid itself.
        s.D.AssortFromMain = false;
        t.hide();
        main->hide();
        A().show();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(A().isVisible());
        EXPECT_TRUE(t.isVisible());
        EXPECT_FALSE(main->isVisible());
        // Asked by the main window: the thinning window stays as it was.
        s.D.AssortFromMain = true;
        t.hide();
        A().show();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(A().isVisible());
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(t.isVisible());
    }
    // Hidden, not closed: the results stay.
    EXPECT_TRUE(WindowRegistry::Of(s)->IsLoaded<frmAssort>());
    EXPECT_EQ(T(A().lblPct20), "29.8");
}

TEST_F(AssortWindowFixture, CloseBoxUnloadsAndShowsNoOtherWindow) {
    Fill();
    s.D.AssortFromMain = false;
    frmThin& t = ThinWindow(s);
    t.hide();
    A().show();
    A().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::Of(s)->IsLoaded<frmAssort>());
    EXPECT_FALSE(t.isVisible());
    // The next filling loads it again.
    Fill();
    EXPECT_EQ(T(A().lblDesc), "Crop assortment");
}

TEST_F(AssortWindowFixture, Picture) {
    Fill();
    A().show();
    QApplication::processEvents();
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath("assortment.png");
    EXPECT_TRUE(A().grab().save(shot, "PNG"));
}
