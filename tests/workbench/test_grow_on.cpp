// Growing on: the yield class of a long projection as a number, and the
// un-thinned models, which take edited inputs for the next request.
#include "MainFixture.h"
#include "TableRules.h"

// Model 1 from age 20 (1500 stems, 15 m, 30 m2/ha) to 60 by 5. The stand
// table shows the standing volumes 1081 at 50, 1198 at 55 and 1305 at 60, so
// the MAI rises to 1198 / 55 = 21.78 and falls to 1305 / 60 = 21.75 at the
// last row. The largest MAI, 21.78, rounds to 22, which is even: yield class 22.
TEST_F(MainWindowTest, YieldClassOfALongProjectionIsTheEvenRoundedLargestMai) {
    Load();
    UseModel(1);
    Stand("20", "1500", "15", "30", "60", "5");
    PressGrow();
    ASSERT_EQ(f->flxMain->Rows(), 10);
    EXPECT_EQ(Cell(7, 6), "1081");
    EXPECT_EQ(Cell(8, 6), "1198");
    EXPECT_EQ(Cell(9, 6), "1305");
    EXPECT_EQ(Cell(8, 25), "22");
    EXPECT_EQ(Cell(9, 25), "22");
    EXPECT_EQ(Text(f->lblYC), "22");
    EXPECT_EQ(f->lblYC->toolTip().toStdString(), "");
}

// An un-thinned model grows on from whatever the boxes hold: an edited input
// is never refused, whichever row is selected.
TEST_F(MainWindowTest, UnthinnedModelGrownOnFromEditedInputsIsNeverRefused) {
    Load();
    UseModel(1);
    Stand("20", "1500", "15", "30", "30", "5");
    PressGrow();
    ASSERT_EQ(f->flxMain->Rows(), 4);
    struct Edit {
        QLineEdit* box;
        const char* text;
        const char* to;
        int selected;   // the row selected before Grow
    } edits[] = {
        {f->txtFromN, "1400", "35", 3},
        {f->txtFromH, "19", "40", 1},
        {f->txtFromB, "40", "45", 2},
        {f->txtFromA, "46", "50", 1},
    };
    for (const Edit& e : edits) {
        const int rows = f->flxMain->Rows();
        Type(e.box, e.text);
        Type(f->txtToA, e.to);
        f->flxMain->SetRow(e.selected);
        PressGrow();
        EXPECT_TRUE(Boxes().empty()) << e.box->objectName().toStdString() << ": " << Boxes().front().prompt;
        Boxes().clear();
        EXPECT_GT(f->flxMain->Rows(), rows) << e.box->objectName().toStdString();
        EXPECT_EQ(Cell(f->flxMain->Rows() - 1, 0), e.to) << e.box->objectName().toStdString();
        // Each row keeps its own record: a projection from an edited stand
        // starts a row of its own.
        EXPECT_EQ(table_rules::Broken(s, *f), "") << e.box->objectName().toStdString();
    }
}
