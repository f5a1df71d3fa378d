// The data files through the main window's start and exit: a missing current
// price list costs no other file its stored values.
#include "MainFixture.h"

namespace {

std::string Shipped(const char* name) { return ReadFile(std::filesystem::path(KELVRIN_DATA_DIR) / name); }

// A file's text with line `index` (from 0) replaced.
std::string WithLine(const std::string& bytes, std::size_t index, const std::string& line) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t k = 0; from < bytes.size(); ++k) {
        const std::size_t end = bytes.find("\r\n", from);
        const std::string here = bytes.substr(from, end - from);
        out += (k == index ? line : here) + "\r\n";
        from = end + 2;
    }
    return out;
}

class DataFilesAtExit : public MainWindowTest {
protected:
    // What the reading and writing of the data files logged.
    std::vector<LogEntry> FileEntries() const {
        std::vector<LogEntry> out;
        for (const LogEntry& e : ts.log->entries)
            if (e.location.find("Module Misc") != std::string::npos) out.push_back(e);
        return out;
    }
};

}  // namespace

TEST_F(DataFilesAtExit, MissingCurrentPricesLeaveTheOtherFilesReadAndKeptAtExit) {
    std::filesystem::remove(ts.dir.path() / "CURPRIC.qzl");
    Load();
    // The four other files were read.
    EXPECT_DOUBLE_EQ(s.D.UsrPrices(12), 40);
    EXPECT_NE(s.D.KvmaPrices(0), 0);
    EXPECT_NE(s.D.AvNpvPrices(12), 0);
    EXPECT_EQ(s.D.UA.Product(5).Name, "Sawlogs");
    const std::vector<LogEntry> reading = FileEntries();
    ASSERT_EQ(reading.size(), 1u);
    EXPECT_EQ(reading[0].number, 53);
    EXPECT_EQ(reading[0].text, "Error 53 File not found in line 1 in procedure GetPricesFromFiles of Module Misc" +
                                   std::string(" 14/03/2026 09:26:53"));
    const std::size_t before = ts.log->entries.size();

    // An edit of the user list and of a product, as their windows accept it.
    s.D.UsrPrices(4) = 19.75;
    s.D.UA.Product(3).BigEnd = 24;
    Unload();

    EXPECT_EQ(ts.dir.Read("USRPRIC.qzl"), WithLine(Shipped("USRPRIC.qzl"), 4, "19.75"));
    EXPECT_EQ(ts.dir.Read("UD_Assort.qzl"), WithLine(Shipped("UD_Assort.qzl"), 8, "24"));
    EXPECT_EQ(ts.dir.Read("AvPRIC_npv.qzl"), Shipped("AvPRIC_npv.qzl"));
    EXPECT_EQ(ts.dir.Read("KVMA_PRIC.qzl"), Shipped("KVMA_PRIC.qzl"));
    EXPECT_FALSE(ts.dir.Exists("CURPRIC.qzl"));
    EXPECT_EQ(ts.log->entries.size(), before) << "the exit logged errors";
}
