// A user price changed and accepted in the price window values the next
// thinning row of the stand table.
#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include "valuation/frmTimberPrices.h"
#include "workbench/ThinFixture.h"

namespace {

// The class of a mean tree volume as shown (three decimals), from the class
// captions' limits.
int ClassOf(double v) {
    const double upper[] = {0.074, 0.124, 0.174, 0.224, 0.274, 0.424, 0.499, 0.599, 0.699, 0.799, 0.899, 0.999};
    for (int i = 0; i < 12; ++i)
        if (v <= upper[i] + 1e-9) return i;
    return 12;
}

TEST_F(ThinRoadTest, AnAcceptedUserPriceValuesTheNextThinningRow) {
    GrowModel0("30");
    ASSERT_EQ(LastRow(), 3);
    // The first Grow loaded the price window unseen; the user opens it,
    // chooses the user list, types a price for every class and accepts.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmTimberPrices*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        QTest::mouseClick(w->OptUserPrices, Qt::LeftButton);
        QTest::mouseClick(w->cmdChangePrices, Qt::LeftButton);
        for (int c = 0; c < 13; ++c) {
            QLineEdit* box = w->txtTimbVal[static_cast<std::size_t>(13 + c)];
            box->clear();
            QTest::keyClicks(box, QString("%1.25").arg(60 + c));
        }
        QTest::mouseClick(w->cmdChangePrices, Qt::LeftButton);
        QTest::mouseClick(w->cmdClosePricesList, Qt::LeftButton);
    });
    Press(f->cmdShowTimberPrice);
    ASSERT_TRUE(seen);
    EXPECT_EQ(s.D.PriceList, 1);
    EXPECT_EQ(s.D.UsrPrices(4), 64.25);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    PressThin();
    frmThin& t = Thin();
    QTest::keyClicks(t.txtRemB, "10");
    Press(t.cmdThin);
    Press(t.cmdAccept);
    ASSERT_EQ(Cell(3, 8).empty(), false);

    const double meanVol = rt::Val(Cell(3, 11));
    const int cls = ClassOf(meanVol);
    const double price = 60 + cls + 0.25;
    const long removed = std::lround(Rec(3).VRemoved);
    EXPECT_EQ(s.D.ActivePrices(cls), price);
    EXPECT_EQ(Cell(3, 13), std::to_string(std::lround(removed * price)));
    // The current list would have valued it otherwise.
    EXPECT_NE(std::fabs(s.D.CurPrices(cls)), price);
}

}  // namespace
