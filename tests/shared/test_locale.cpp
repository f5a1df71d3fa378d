// The user's date and time texts come from the locale and carry no time zone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shared/Services.h"

TEST(LocaleTexts, CLocaleShortDateAndLongTime) {
    setenv("LC_ALL", "C", 1);
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 19;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    LocaleTexts l;
    EXPECT_EQ(l.ShortDate(t), "12/19/26");
    EXPECT_EQ(l.LongTime(t), "13:05:09");
}
