// A double-click on the stand table: Thin for a thinned model, Assort for an
// un-thinned one, each only while its button is enabled.
#include "MainFixture.h"
#include "operations/MiscAssort.h"
#include "operations/MiscThin.h"
#include "operations/frmAssort.h"
#include "operations/frmThin.h"

namespace {

class GridDoubleClick : public MainWindowTest {
protected:
    void Grow(int16_t model) {
        ShowProjection(model);
        Boxes().clear();
    }
    void DoubleClick(int r) {
        const QPoint at = f->flxMain->visualRect(f->flxMain->model()->index(r - 1, 1)).center();
        QTest::mouseDClick(f->flxMain->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    bool ThinShown() {
        frmThin* t = Reg().IfLoaded<frmThin>();
        return t && t->isVisible();
    }
    bool AssortShown() {
        frmAssort* a = Reg().IfLoaded<frmAssort>();
        return a && a->isVisible();
    }
};

}  // namespace

TEST_F(GridDoubleClick, ThinnedModelThinsOnlyWhileThinIsEnabled) {
    Grow(0);
    ASSERT_TRUE(f->cmdThin->isEnabled());
    DoubleClick(5);
    // The Thin command with its threshold message and its window.
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0].prompt.rfind("The threshold BA for SS - (Thinned)", 0), 0u);
    EXPECT_TRUE(ThinShown());
    EXPECT_FALSE(AssortShown());

    ThinWindow(s).hide();
    Boxes().clear();
    f->cmdThin->setEnabled(false);   // as after a final harvest
    DoubleClick(5);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(ThinShown());
    EXPECT_FALSE(AssortShown());
}

TEST_F(GridDoubleClick, UnthinnedModelAssortsOnlyWhileAssortIsEnabled) {
    Grow(1);
    ASSERT_TRUE(f->cmdAssort->isEnabled());
    DoubleClick(3);
    EXPECT_TRUE(AssortShown());
    EXPECT_FALSE(ThinShown());
    EXPECT_TRUE(Boxes().empty());

    AssortWindow(s).hide();
    f->cmdAssort->setEnabled(false);
    DoubleClick(3);
    EXPECT_FALSE(AssortShown());
    EXPECT_TRUE(Boxes().empty());
}
