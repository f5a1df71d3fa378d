// The model catalogue: every set's caption, kind and blocks, and the relations
// between its coefficients that catch a mistyped value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Grow.h"
#include "support/Fixtures.h"

namespace {

// One expected row per set. The flags are written out and not derived from the caption, because
// captions repeat and do not settle them: sets 5 and 11 share a caption but differ in unthinned.
struct SetRow {
    int index;
    const char* caption;
    bool unthinned;
    bool userAssort;
    bool thinResponse;   // non-zero thinning response
    double hmax;         // to two decimals
};

// The unthinned flag holds for 1, 3, 5, 7 and 9 alone, and userAssort for 6 to 9. A set can also
// be captioned as thinned and have a zero response, as 15 and 20 do.
const SetRow kSets[] = {
    {0, "SS - (Thinned)", false, false, true, 49.35},
    {1, "SS - (Un-thinned)", true, false, false, 49.35},
    {2, "NS - (Thinned)", false, false, true, 33.59},
    {3, "NS - (UnThinned)", true, false, false, 33.59},
    {4, "DF - (Thinned)", false, false, true, 34.14},
    {5, "DF - (Un-thinned)", true, false, false, 34.14},
    {6, "LPC - (Thinned)", false, true, true, 25.50},
    {7, "LPC - (Un-Thinned)", true, true, false, 25.50},
    {8, "SP - (Thinned)", false, true, true, 44.66},
    {9, "SP - (UnThinned)", true, true, false, 44.66},
    {10, "DF - (Thinned)", false, false, true, 34.14},
    {11, "DF - (Un-thinned)", false, false, false, 34.14},
    {12, "SP - (Thinned)", false, false, true, 44.66},
    {13, "SP - (UnThinned)", false, false, false, 44.66},
    {14, "LPC - (Thinned)", false, false, true, 24.40},
    {15, "LPC - (Thinned)", false, false, false, 24.40},
    {16, "SS - (Thinned)", false, false, true, 47.02},
    {17, "SS - (Un-thinned)", false, false, false, 47.02},
    {18, "SS - (Un-thinned)", false, false, false, 47.42},
    {19, "SS - (Thinned)", false, false, true, 47.42},
    {20, "LPC - (Thinned)", false, false, false, 25.50},
    {21, "LPC - (Thinned)", false, false, true, 25.50},
};

// Agreement to 32-bit precision (a few units in the last place), relative to
// the size of the terms that form the value.
void ExpectClose(double stored, double computed, double scale, const std::string& what) {
    // 4e-7 is between three and four times the relative step of a 32-bit float. With a scale of
    // 1000 a difference of 0.0004 is accepted.
    EXPECT_NEAR(stored, computed, 4e-7 * scale) << what;
}

}  // namespace

TEST(Catalogue, EverySetAsOneTable) {
    for (const SetRow& row : kSets) {
        // A fresh session for each set, because some sets leave elements of the one loaded before
        // in place.
        TestSession t;
        SCOPED_TRACE("set " + std::to_string(row.index));
        ASSERT_TRUE(Grow::GetModel(t.s, static_cast<int16_t>(row.index), 0));
        const ModelParams& m = t.s.D.Model;
        EXPECT_EQ(m.ModelIndex, row.index);
        EXPECT_EQ(m.ModelName, row.caption);
        EXPECT_EQ(Grow::IsUnthinnedModel(t.s), row.unthinned);
        EXPECT_EQ(t.s.D.UserAssort, row.userAssort);
        bool anyThin = false;
        // One non-zero element is enough to count as a thinning response.
        for (int i = 0; i <= 3; ++i) anyThin = anyThin || m.ThinResp(i) != 0.0;
        EXPECT_EQ(anyThin, row.thinResponse);
        // Half a unit of the second decimal, as the table gives the height to two.
        EXPECT_NEAR(Grow::HMax(t.s), row.hmax, 0.005);
        EXPECT_EQ(t.s.D.MsgTitle, "MODEL SELECTION");
        EXPECT_TRUE(t.msgs->boxes.empty());

        // ExpInv: rows 1 and 2 of the inverse of ((E11 E12 E13) (E21 E22 E23) (0 0 a)).
        const double e11 = m.ExpFwd(1, 1), e12 = m.ExpFwd(1, 2), e13 = m.ExpFwd(1, 3);
        const double e21 = m.ExpFwd(2, 1), e22 = m.ExpFwd(2, 2), e23 = m.ExpFwd(2, 3);
        const double a = m.HExp;
        // Because the third row is (0 0 a), the upper left 2 x 2 block can be inverted by itself
        // with this determinant. Just the third column also needs the division by a.
        const double det2 = e11 * e22 - e12 * e21;
        const double inv[2][3] = {
            {e22 / det2, -e12 / det2, (e12 * e23 - e13 * e22) / (det2 * a)},
            {-e21 / det2, e11 / det2, (e13 * e21 - e11 * e23) / (det2 * a)},
        };
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 3; ++j)
                ExpectClose(m.ExpInv(i, j), inv[i - 1][j - 1], std::fabs(inv[i - 1][j - 1]),
                            "ExpInv(" + std::to_string(i) + "," + std::to_string(j) + ")");

        // QMat inverts ((1 R12) (R21 1)); SVec = -QMat (R13, R23).
        EXPECT_EQ(m.RMat(1, 1), 1.0f);
        EXPECT_EQ(m.RMat(2, 2), 1.0f);
        EXPECT_EQ(m.QMat(1, 1), m.QMat(2, 2));
        const double r12 = m.RMat(1, 2), r21 = m.RMat(2, 1), r13 = m.RMat(1, 3), r23 = m.RMat(2, 3);
        // With ones on the diagonal, checked above, the determinant reduces to 1 - R12 R21, and
        // both diagonal elements of the inverse are 1 / det.
        const double det = 1.0 - r12 * r21;
        const double q[2][2] = {{1.0 / det, -r12 / det}, {-r21 / det, 1.0 / det}};
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j)
                ExpectClose(m.QMat(i, j), q[i - 1][j - 1], std::fabs(q[i - 1][j - 1]),
                            "QMat(" + std::to_string(i) + "," + std::to_string(j) + ")");
        // Built from the stored QMat and not from q, so the check tests SVec against the values
        // used with it and does not add the rounding of QMat twice.
        const double s1 = -(m.QMat(1, 1) * r13 + m.QMat(1, 2) * r23);
        const double s2 = -(m.QMat(2, 1) * r13 + m.QMat(2, 2) * r23);
        // The two products may nearly cancel. The tolerance is therefore taken from their sizes
        // and not from the small result, which would make the check too strict.
        ExpectClose(m.SVec(1), s1, std::fabs(m.QMat(1, 1) * r13) + std::fabs(m.QMat(1, 2) * r23), "SVec(1)");
        ExpectClose(m.SVec(2), s2, std::fabs(m.QMat(2, 1) * r13) + std::fabs(m.QMat(2, 2) * r23), "SVec(2)");
    }
}

// One session is used throughout, since the test is about what a load leaves behind. The order of
// the loads is part of it: 0 fills the shared elements, 10 and 15 leave them, and 6 overwrites
// them with zeros.
TEST(Catalogue, SharedBlocksAndPartialOverwrites) {
    TestSession t;
    ModelParams& m = t.s.D.Model;
    // Sets 10 to 19 keep the site-scaling pair and AsmtPar(16..21) of the set before.
    ASSERT_TRUE(Grow::GetModel(t.s, 0, 0));
    EXPECT_EQ(m.NlssCoef, -3793.0664f);
    EXPECT_EQ(m.NlssK0, 0.020192444f);
    EXPECT_EQ(m.AsmtPar(16), 0.1102193f);
    EXPECT_EQ(m.AsmtPar(21), -2.079022f);
    // Nothing is reset in between, so what set 10 holds after loading depends on the set loaded
    // before it.
    ASSERT_TRUE(Grow::GetModel(t.s, 10, 0));
    EXPECT_EQ(m.NlssCoef, -3793.0664f);
    EXPECT_EQ(m.AsmtPar(16), 0.1102193f);
    EXPECT_EQ(m.AsmtPar(21), -2.079022f);
    EXPECT_EQ(m.AsmtPar(9), -4.282965f);   // L3's own elements are stored
    EXPECT_EQ(m.V7(0), 0.891021);
    // Set 10 carries the growth block and thinning response of set 4.
    EXPECT_EQ(m.HExp, 0.5014874f);
    EXPECT_EQ(m.RMat(1, 2), 128.67805f);
    EXPECT_EQ(m.ThinResp(0), 0.20590371);
    EXPECT_EQ(m.ThinResp(3), -0.095306336);
    ASSERT_TRUE(Grow::GetModel(t.s, 15, 0));
    // Still the value of set 0, now after two further loads.
    EXPECT_EQ(m.AsmtPar(16), 0.1102193f);   // the taper set T14 does not store 16..21
    EXPECT_EQ(m.AsmtPar(1), 2.1075f);
    EXPECT_EQ(m.AsmtPar(0), 0.0f);
    // Sets 2, 3, 6 to 9, 20 and 21 store a zero pair and zero logit elements.
    ASSERT_TRUE(Grow::GetModel(t.s, 6, 0));
    // Zero is written here, not left over: the same elements held the values of set 0 until this
    // load.
    EXPECT_EQ(m.NlssCoef, 0.0f);
    EXPECT_EQ(m.NlssK0, 0.0f);
    EXPECT_EQ(m.AsmtPar(16), 0.0f);
    EXPECT_EQ(m.AsmtPar(7), 4.6715f);
    for (int i = 38; i <= 43; ++i) EXPECT_EQ(m.AsmtPar(i), 0.0f);
}

// Exact equality is meant, as both sets should carry the same numbers with no arithmetic between
// them. Flags and captions are not compared, since they may differ: set 8 has UserAssort and set
// 12 does not.
TEST(Catalogue, AliasSetsCarryTheirSourceBlocks) {
    struct Alias {
        int set, source;
    };
    for (const Alias a : {Alias{20, 7}, Alias{21, 6}, Alias{12, 8}, Alias{13, 9}, Alias{11, 5}, Alias{10, 4}}) {
        SCOPED_TRACE("set " + std::to_string(a.set));
        // Two sessions, because a second load in the same one would overwrite the first set.
        TestSession x, y;
        ASSERT_TRUE(Grow::GetModel(x.s, static_cast<int16_t>(a.set), 0));
        ASSERT_TRUE(Grow::GetModel(y.s, static_cast<int16_t>(a.source), 0));
        const ModelParams &p = x.s.D.Model, &q = y.s.D.Model;
        EXPECT_EQ(p.HExp, q.HExp);
        EXPECT_EQ(p.HAsym, q.HAsym);
        EXPECT_EQ(p.T0, q.T0);
        EXPECT_EQ(p.Lambda1, q.Lambda1);
        EXPECT_EQ(p.Lambda2, q.Lambda2);
        EXPECT_EQ(p.Off1, q.Off1);
        EXPECT_EQ(p.Off2, q.Off2);
        for (int i = 1; i <= 2; ++i) {
            for (int j = 1; j <= 3; ++j) {
                EXPECT_EQ(p.ExpFwd(i, j), q.ExpFwd(i, j));
                EXPECT_EQ(p.ExpInv(i, j), q.ExpInv(i, j));
                EXPECT_EQ(p.RMat(i, j), q.RMat(i, j));
            }
            for (int j = 1; j <= 2; ++j) EXPECT_EQ(p.QMat(i, j), q.QMat(i, j));
            EXPECT_EQ(p.SVec(i), q.SVec(i));
        }
        for (int i = 0; i <= 3; ++i) EXPECT_EQ(p.ThinResp(i), q.ThinResp(i));
    }
    // Set 20: the taper set of 7, a zero response, and not UserAssort.
    TestSession t;
    ASSERT_TRUE(Grow::GetModel(t.s, 20, 0));
    EXPECT_EQ(t.s.D.Model.AsmtPar(1), 2.6209f);
    EXPECT_EQ(t.s.D.Model.AsmtPar(7), 4.4267f);
    EXPECT_FALSE(t.s.D.UserAssort);
    EXPECT_FALSE(Grow::IsUnthinnedModel(t.s));
}

// A failed load is not entirely without effect: UserAssort is cleared although model 7, which had
// set it, stays loaded. The user gets a message box, but nothing is logged as an error. 22 is the
// first index past the last set.
TEST(Catalogue, UnknownIndexKeepsThePreviousSet) {
    for (int bad : {22, -1, 100}) {
        TestSession t;
        ASSERT_TRUE(Grow::GetModel(t.s, 7, 0));
        ASSERT_TRUE(t.s.D.UserAssort);
        EXPECT_FALSE(Grow::GetModel(t.s, static_cast<int16_t>(bad), 0));
        ASSERT_EQ(t.msgs->boxes.size(), 1u);
        EXPECT_EQ(t.msgs->boxes[0].prompt, "FAULT - Unknown model selection");
        EXPECT_EQ(t.msgs->boxes[0].style, 48);
        EXPECT_EQ(t.msgs->boxes[0].title, "MODEL SELECTION");
        EXPECT_FALSE(t.s.D.UserAssort);
        EXPECT_EQ(t.s.D.Model.ModelIndex, 7);
        EXPECT_EQ(t.s.D.Model.ModelName, "LPC - (Un-Thinned)");
        EXPECT_EQ(t.s.D.Model.Lambda1, -0.90776634f);
        EXPECT_FALSE(t.dir.Exists("ErrorLog.txt"));
    }
    // A successful load resets the flag as well, here from set 7 to set 3.
    TestSession t;
    ASSERT_TRUE(Grow::GetModel(t.s, 7, 0));
    ASSERT_TRUE(Grow::GetModel(t.s, 3, 0));
    EXPECT_FALSE(t.s.D.UserAssort);
    EXPECT_EQ(t.s.D.Model.ModelName, "NS - (UnThinned)");
}

// Odd numbers beyond 9 must be refused, 11 and 31 among them, so matching the last digit would not
// be enough. Negative indices such as -1 are refused too.
TEST(Catalogue, UnthinnedTestOnIndexText) {
    for (int i = -3; i <= 40; ++i)
        EXPECT_EQ(Grow::IsUnthinned(static_cast<int16_t>(i)), i == 1 || i == 3 || i == 5 || i == 7 || i == 9)
            << i;
}

// The table has its full size from the start and can be read before loading. The first subscript
// runs from 0 to 4 and the second from 10 to 30.
TEST(ThresholdTable, EntriesAfterLoading) {
    TestSession t;
    EXPECT_EQ(t.s.D.ThresholdBA(1, 30), 0);   // zero until loaded
    Grow::LoadThresholdBA(t.s);
    const auto& th = t.s.D.ThresholdBA;
    EXPECT_EQ(th(1, 30), 49);
    EXPECT_EQ(th(4, 10), 26);
    // Some combinations hold zero even after loading.
    EXPECT_EQ(th(3, 30), 0);
    EXPECT_EQ(th(4, 30), 0);
    EXPECT_EQ(th(0, 10), 33);
    EXPECT_EQ(th(2, 24), 34);
    EXPECT_EQ(th(3, 12), 31);
    int largest = 0, smallest = 1000;
    for (int sp = 0; sp <= 4; ++sp)
        for (int h = 10; h <= 30; ++h) {
            largest = std::max<int>(largest, th(sp, h));
            // Zeros are passed over, otherwise they would hide the smallest real threshold, 26.
            if (th(sp, h) > 0) smallest = std::min<int>(smallest, th(sp, h));
        }
    EXPECT_EQ(largest, 49);
    EXPECT_EQ(smallest, 26);
    // One step past the end in either direction raises an error and does not read a neighbouring
    // element.
    EXPECT_THROW(th(5, 10), rt::RuntimeError);
    EXPECT_THROW(th(0, 31), rt::RuntimeError);
}
