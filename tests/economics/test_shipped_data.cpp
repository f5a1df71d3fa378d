// The price lists and products shipped in data/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "economics/Prices.h"
#include "support/Fixtures.h"

namespace {

const char* const kFiles[] = {"CURPRIC.qzl", "KVMA_PRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl", "UD_Assort.qzl"};

// Reads the shipped original, not the copy in the session's directory, so it can serve as the
// reference after the copies are written.
std::string Shipped(const std::string& name) { return ReadFile(std::filesystem::path(KELVRIN_DATA_DIR) / name); }

class ShippedData : public ::testing::Test {
protected:
    // Runs before each test. The files must be copied before the prices are read, and the
    // write-back test then changes the copies alone. The completeness flags are kept because the
    // writers need them.
    void SetUp() override {
        for (const char* name : kFiles) t.dir.Write(name, Shipped(name));
        files = Misc::GetPricesFromFiles(t.s, 3);
    }
    TestSession t;
    Misc::DataFileState files;
};

TEST_F(ShippedData, EveryLineEndsWithCrLf) {
    for (const char* name : kFiles) {
        const std::string bytes = Shipped(name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        // Looks at every line feed, so a bare one in the middle of a file is found as well as one
        // at its end.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " at " << i;
            }
    }
}

TEST_F(ShippedData, ReadCompletelyWithoutErrors) {
    EXPECT_TRUE(files.CurComplete && files.KvmaComplete && files.UsrComplete && files.AvNpvComplete &&
                files.AssortComplete);
    EXPECT_FALSE(t.dir.Exists("ErrorLog.txt"));
}

TEST_F(ShippedData, ThirteenRisingPricesPerListAndTwoNegativePrivatePrices) {
    const auto& D = t.s.D;
    const rt::Array<double>* lists[] = {&D.CurPrices, &D.UsrPrices, &D.AvNpvPrices, &D.KvmaPrices};
    // Compares absolute values, since a negative price would break the rising order although its
    // size fits.
    for (const auto* list : lists) {
        EXPECT_GT(std::fabs((*list)(0)), 0);
        for (long i = 1; i < 13; ++i) EXPECT_GT(std::fabs((*list)(i)), std::fabs((*list)(i - 1))) << i;
    }
    int negatives = 0;
    for (long i = 0; i < 13; ++i) {
        EXPECT_GE(D.CurPrices(i), 0);
        EXPECT_GE(D.UsrPrices(i), 0);
        EXPECT_GE(D.AvNpvPrices(i), 0);
        // The comparison counts as 0 or 1.
        negatives += D.KvmaPrices(i) < 0;
    }
    EXPECT_EQ(negatives, 2);
    EXPECT_FALSE(D.KvmaPeriod(0).empty());
    EXPECT_FALSE(D.KvmaPeriod(1).empty());
}

// All five products must be filled, with whole-number limits and bands that rise without touching:
// after a band ending at 13 the next can start at 14 but not at 13. Starting previousBig at 0 lets
// the first product pass.
TEST_F(ShippedData, ProductsPassTheProductRules) {
    float previousBig = 0;
    for (long p = 1; p <= 5; ++p) {
        const AssortCategory& a = t.s.D.UA.Product(p);
        EXPECT_FALSE(a.Name.empty()) << p;
        EXPECT_EQ(a.SmallEnd, std::floor(a.SmallEnd)) << p;
        EXPECT_EQ(a.BigEnd, std::floor(a.BigEnd)) << p;
        EXPECT_GE(a.SmallEnd, 7) << p;
        EXPECT_LE(a.SmallEnd, 70) << p;
        EXPECT_LT(a.SmallEnd, a.BigEnd) << p;
        EXPECT_LT(previousBig, a.SmallEnd) << p;
        previousBig = a.BigEnd;
    }
}

// A byte-for-byte round trip: number formats, line ends and signs must all survive reading and
// writing.
TEST_F(ShippedData, WrittenBackUnchanged) {
    Misc::WritePricesInFiles(t.s, 3, files);
    Misc::WriteUserDefinedAssortmentsInFile(t.s, files);
    for (const char* name : kFiles) EXPECT_EQ(t.dir.Read(name), Shipped(name)) << name;
}

}  // namespace
