// The main window enlarged past its designed size: the stand table and the
// summary take what it gains, the boxes and buttons above stay.
#include <QGroupBox>

#include "MainFixture.h"

namespace {

class MainResize : public MainWindowTest {
protected:
    QSize Designed() const { return {TwipsToPixels(15360, f), TwipsToPixels(11520, f)}; }
    void Shown() {
        Load();
        f->show();
        QCoreApplication::processEvents();
    }
    // The window resized as the user does, once the window system has done it.
    void ResizeTo(QSize size) {
        f->resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(f->size(), size);
    }
    // Where the controls above the grids are.
    std::vector<QRect> Above() const {
        std::vector<QRect> r;
        for (QWidget* w : std::initializer_list<QWidget*>{f->fraGrowFrom, f->fraGrowTo, f->fraForestID, f->cmdGrow,
                                                          f->cmdThin, f->cmdNPV, f->cmdSwithcFlex, f->Label4, f->lblYC})
            r.push_back(w->geometry());
        return r;
    }
};

TEST_F(MainResize, AtTheDesignedSizeEverythingStaysWhereItWas) {
    Shown();
    ASSERT_EQ(f->size(), Designed());
    EXPECT_EQ(f->flxMain->geometry(),
              QRect(TwipsToPixels(210, f), TwipsToPixels(4170, f), TwipsToPixels(14890, f), TwipsToPixels(5000, f)));
    EXPECT_NEAR(f->flxMain->WidthTwips(), 14890, 15);
    const QRect summary = f->flxSummary->geometry();
    const std::vector<QRect> above = Above();
    // Larger and back again.
    ResizeTo(Designed() + QSize(200, 150));
    ResizeTo(Designed());
    EXPECT_EQ(f->flxSummary->geometry(), summary);
    EXPECT_EQ(Above(), above);
    EXPECT_NEAR(f->flxMain->WidthTwips(), 14890, 15);
}

TEST_F(MainResize, EnlargedTheGridsGrowAndTheRestStays) {
    Shown();
    const QRect table = f->flxMain->geometry();
    const QRect summary = f->flxSummary->geometry();
    const std::vector<QRect> above = Above();

    ResizeTo(Designed() + QSize(300, 200));
    EXPECT_EQ(f->flxMain->geometry(), table.adjusted(0, 0, 300, 200));
    EXPECT_EQ(f->flxSummary->geometry(), summary.adjusted(0, 0, 300, 200));
    EXPECT_EQ(Above(), above);
    // The widths set in twips read back as set.
    EXPECT_NEAR(f->flxMain->WidthTwips(), 14890, 15);

    // The stand table laid out anew (Clear All) keeps the stretch.
    f->FormFmt();
    EXPECT_EQ(f->flxMain->geometry(), table.adjusted(0, 0, 300, 200));
    // A grid placed anew in twips keeps it as well.
    f->flxSummary->SetGeometryTwips(210, 4170, 14890, 5000);
    EXPECT_EQ(f->flxSummary->geometry(), table.adjusted(0, 0, 300, 200));

    // Narrower than designed: the grids keep their designed size.
    ResizeTo(Designed() - QSize(100, 100));
    EXPECT_EQ(f->flxMain->geometry(), table);
    EXPECT_EQ(Above(), above);
}

}  // namespace
