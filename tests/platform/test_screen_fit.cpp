// A window's place fitted into the screens' available areas.
#include <gtest/gtest.h>

#include "platform/ScreenFit.h"

namespace {

// Each case gives FitToAreas a place, its frame margins and the available areas, and holds the
// place expected back. The name becomes the suffix of the generated test, so it has to be unique
// and made of letters, digits or underscores.
struct FitCase {
    const char* name;
    WindowPlace place;
    QMargins frame;
    QList<QRect> areas;
    WindowPlace expected;
};

const QRect kScreen(0, 0, 1600, 1200);
const QRect kRight(1600, 0, 1280, 1024);

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

// The position counts from the frame's outer corner, while the size leaves the frame out. With
// margins 4, 19, 4, 4 on a 1600 x 1200 area, the largest size is 1600-4-4 = 1592 by 1200-19-4 =
// 1177 at (0, 0). A window at x 1500 and 1000 wide has 900 of its columns on the second screen, so
// it moves there.
TEST_P(ScreenFit, KeepsTheWindowWholeOnOneArea) {
    const FitCase& k = GetParam();
    const WindowPlace got = FitToAreas(k.place, k.frame, k.areas);
    EXPECT_EQ(got.pos, k.expected.pos);
    EXPECT_EQ(got.size, k.expected.size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenFit,
    ::testing::Values(
        FitCase{"AlreadyInside", {{100, 100}, {800, 600}}, {4, 19, 4, 4}, {kScreen}, {{100, 100}, {800, 600}}},
        // Closed while maximised: the client area of the whole screen, and
        // the frame on top of it.
        FitCase{"MaximisedWithItsFrame", {{0, 0}, {1600, 1181}}, {4, 19, 4, 4}, {kScreen}, {{0, 0}, {1592, 1177}}},
        FitCase{"PanelAtTheBottom", {{0, 0}, {1600, 1181}}, {}, {QRect(0, 0, 1600, 1160)}, {{0, 0}, {1600, 1160}}},
        FitCase{"RunsOffTheRight", {{1200, 100}, {800, 600}}, {}, {kScreen}, {{800, 100}, {800, 600}}},
        FitCase{"AboveTheTop", {{200, -50}, {800, 600}}, {}, {kScreen}, {{200, 0}, {800, 600}}},
        FitCase{"OffEveryScreen", {{-60000, -60000}, {1024, 768}}, {}, {kScreen, kRight}, {{0, 0}, {1024, 768}}},
        FitCase{"MostlyOnTheSecondScreen", {{1500, 100}, {1000, 1100}}, {}, {kScreen, kRight},
                {{1600, 0}, {1000, 1024}}},
        FitCase{"NoScreenAtAll", {{-5, -5}, {9000, 9000}}, {}, {}, {{-5, -5}, {9000, 9000}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
