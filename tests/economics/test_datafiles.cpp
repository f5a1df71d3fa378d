// Reading and writing the price-list and product files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "economics/Prices.h"
#include "ErrorLogLines.h"
#include "support/Fixtures.h"

namespace {

using Prices = std::array<double, 13>;

// The last line gets its CR LF too, so the result can be compared byte for byte with a whole file.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// The stream's default of six significant digits is enough for the lists below: 12.5 gives "12.5"
// and 6 gives "6". A price with more digits would be rounded here and no longer match the bytes
// the program writes.
std::vector<std::string> PriceLines(const Prices& p) {
    std::vector<std::string> l;
    for (double v : p) {
        std::ostringstream o;
        o << v;
        l.push_back(o.str());
    }
    return l;
}

const Prices kCur{6, 9, 12.5, 15, 18, 21.5, 24, 27, 29.5, 32, 34, 36.5, 38};
// Two prices are negative, so the comparison with this list also shows that the reading keeps the
// sign.
const Prices kKvma{5.5, 8, -11, 14, 17.5, 20, 23, -26.5, 28, 31, 33.5, 35, 37};
const Prices kUsr{7, 10, 13, 16, 19, 22, 25, 28, 30, 33, 35, 37, 40};
const Prices kAv{5, 8.5, 11, 14, 16.5, 19, 22, 24.5, 27, 29, 31.5, 33, 35};

// Thirteen prices at indexes 0 to 12, then the two period texts at 13 and 14. The texts are quoted
// because a field without quotes ends at a comma.
std::vector<std::string> KvmaLines() {
    auto l = PriceLines(kKvma);
    l.push_back("\"January 2025\"");
    l.push_back("\"December 2025\"");
    return l;
}

// Three lines per product: name, small end, big end. Product p starts at index 3 * (p - 1), so
// product 3 has its name at index 6, its small end at 7 and its big end at 8. The cases below pick
// the line to change by this index.
std::vector<std::string> AssortLines() {
    return {"\"Pulp\"",    "7",  "14", "\"Pallet\"", "14", "18", "\"Fencing\"", "18", "24",
            "\"Sawlog\"",  "24", "40", "\"Veneer\"", "40", "60"};
}

// The five files as written by the program itself.
std::map<std::string, std::string> GoodFiles() {
    // The same map serves twice: its bytes are written into the test folder, and they are what a
    // file must still hold when a test expects it unchanged.
    return {{"CURPRIC.qzl", CrLf(PriceLines(kCur))},
            {"KVMA_PRIC.qzl", CrLf(KvmaLines())},
            {"USRPRIC.qzl", CrLf(PriceLines(kUsr))},
            {"AvPRIC_npv.qzl", CrLf(PriceLines(kAv))},
            {"UD_Assort.qzl", CrLf(AssortLines())}};
}

// Copies entries 0 to 12 into a std::array, so that one EXPECT_EQ compares the whole list and
// prints both sides when they differ.
Prices ListOf(const rt::Array<double>& a) {
    Prices p{};
    for (long i = 0; i < 13; ++i) p[static_cast<std::size_t>(i)] = a(i);
    return p;
}

// Goes between the line number and kStamp in the log lines of the reading. The write procedures
// log two blanks before "in procedure", so their expected lines are spelled out in the tests and
// cannot use this text.
const std::string kReadSite = " in procedure GetPricesFromFiles of Module Misc";

void WriteFiles(const TempDir& dir, const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) dir.Write(name, bytes);
}

// Runs the exit step: the three price files and then the product file.
void WriteAtExit(Session& s, const Misc::DataFileState& st) {
    // Both writers return the edits they could not save. The result is dropped here; a test that
    // checks it calls the writers itself.
    Misc::WritePricesInFiles(s, 3, st);
    Misc::WriteUserDefinedAssortmentsInFile(s, st);
}

// One start of the program: the changes are applied to the good files, then the four lists, the
// period, the products and the log are compared. With productsRead set only some fields of
// products 1 and 5 are checked, so a case that spoils product 3 still sets it. With it cleared all
// five products must be empty.
struct ReadCase {
    const char* name;
    std::map<std::string, std::optional<std::string>> changes;  // nullopt: file missing
    Prices cur, kvma, usr, av;
    std::array<std::string, 2> period;
    bool productsRead;
    std::vector<std::string> log;           // expected log lines without the date
    std::vector<std::string> keptAtExit;    // files that must stay byte for byte
};

// The test framework finds this overload through the argument's type and prints the case by its
// name instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const Prices kZero{};

std::vector<ReadCase> ReadCases() {
    // The twelve prices that are in the file are kept and only the thirteenth stays 0.
    Prices usr12 = kUsr;
    usr12[12] = 0;
    auto usrShort = PriceLines(kUsr);
    usrShort.pop_back();
    // What follows the thirteenth price must leave no trace in the values or the log. The case
    // does not list this file among those kept at exit, so it leaves open whether the extra lines
    // survive the write.
    auto withExtra = PriceLines(kCur);
    withExtra.push_back("99");
    withExtra.push_back("\"a note\"");
    // Garbled files: what was made of them is not written back over them.
    auto usrText = PriceLines(kUsr);
    usrText[5] = "22 EUR";
    Prices usrTextRead = kUsr;
    usrTextRead[5] = 0;
    // "15,50" is read as two fields. Index 3 takes 15, which is its usual price, index 4 takes 50,
    // index 5 takes the 18 meant for index 4, and so on, until the last line, 38, is left unread.
    // No error is logged for this, yet the file must stay as it is at exit.
    auto curComma = PriceLines(kCur);
    curComma[3] = "15,50";
    Prices curCommaRead = kCur;
    curCommaRead[4] = 50;
    for (std::size_t i = 5; i < 13; ++i) curCommaRead[i] = kCur[i - 1];
    auto assortText = AssortLines();
    assortText[7] = "eighteen";  // product 3, big end
    return {
        {"AllFiveGood", {}, kCur, kKvma, kUsr, kAv, {"January 2025", "December 2025"}, true, {}, {"KVMA_PRIC.qzl"}},
        // A missing or short file ends the reading of that file only.
        {"CurMissing",
         {{"CURPRIC.qzl", std::nullopt}},
         kZero, kKvma, kUsr, kAv, {"January 2025", "December 2025"}, true,
         {"Error 53 File not found in line 1" + kReadSite},
         {"CURPRIC.qzl", "KVMA_PRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl", "UD_Assort.qzl"}},
        {"UserListTwelveNumbers",
         {{"USRPRIC.qzl", CrLf(usrShort)}},
         kCur, kKvma, usr12, kAv, {"January 2025", "December 2025"}, true,
         {"Error 62 Input past end of file in line 44" + kReadSite},
         {"KVMA_PRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl", "UD_Assort.qzl"}},
        {"PrivateListWithoutPeriod",
         {{"KVMA_PRIC.qzl", CrLf(PriceLines(kKvma))}},
         kCur, kKvma, kUsr, kAv, {"", ""}, true,
         {"Error 62 Input past end of file in line 29" + kReadSite},
         {"KVMA_PRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl", "UD_Assort.qzl"}},
        {"ProductsMissing",
         {{"UD_Assort.qzl", std::nullopt}},
         kCur, kKvma, kUsr, kAv, {"January 2025", "December 2025"}, false,
         {"Error 53 File not found in line 59" + kReadSite},
         {"KVMA_PRIC.qzl"}},
        {"ExtraLinesIgnored",
         {{"CURPRIC.qzl", CrLf(withExtra)}},
         kCur, kKvma, kUsr, kAv, {"January 2025", "December 2025"}, true, {}, {"KVMA_PRIC.qzl"}},
        // A number field without a number is read as 0, and logged.
        {"TextInPlaceOfAPrice",
         {{"USRPRIC.qzl", CrLf(usrText)}},
         kCur, kKvma, usrTextRead, kAv, {"January 2025", "December 2025"}, true,
         {"Error 13 Type mismatch in line 37" + kReadSite},
         {"KVMA_PRIC.qzl", "USRPRIC.qzl"}},
        {"DecimalCommaInAPrice",
         {{"CURPRIC.qzl", CrLf(curComma)}},
         curCommaRead, kKvma, kUsr, kAv, {"January 2025", "December 2025"}, true, {},
         {"CURPRIC.qzl", "KVMA_PRIC.qzl"}},
        {"TextInPlaceOfADiameter",
         {{"UD_Assort.qzl", CrLf(assortText)}},
         kCur, kKvma, kUsr, kAv, {"January 2025", "December 2025"}, true,
         {"Error 13 Type mismatch in line 67" + kReadSite},
         {"KVMA_PRIC.qzl", "UD_Assort.qzl"}},
    };
}

class ReadFiles : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFiles, ReadsInOrderAndKeepsWhatItCouldNotRead) {
    const ReadCase& c = GetParam();
    TestSession t;
    auto files = GoodFiles();
    WriteFiles(t.dir, files);
    // The map is changed in step with the folder, so that after the exit writes each file is
    // compared with its spoiled bytes and not with the good ones.
    for (const auto& [name, bytes] : c.changes) {
        if (bytes) {
            t.dir.Write(name, *bytes);
            files[name] = *bytes;
        } else {
            std::filesystem::remove(t.dir.path() / name);
            files.erase(name);
        }
    }

    // The returned state says how the reading of the files went. The exit writes below need it
    // together with the session, so it has to be the one from this very reading.
    const Misc::DataFileState st = Misc::GetPricesFromFiles(t.s, 3);

    EXPECT_EQ(ListOf(t.s.D.CurPrices), c.cur);
    EXPECT_EQ(ListOf(t.s.D.KvmaPrices), c.kvma);
    EXPECT_EQ(ListOf(t.s.D.UsrPrices), c.usr);
    EXPECT_EQ(ListOf(t.s.D.AvNpvPrices), c.av);
    EXPECT_EQ(t.s.D.KvmaPeriod(0), c.period[0]);
    EXPECT_EQ(t.s.D.KvmaPeriod(1), c.period[1]);
    const AssortCategory& p1 = t.s.D.UA.Product(1);
    const AssortCategory& p5 = t.s.D.UA.Product(5);
    if (c.productsRead) {
        EXPECT_EQ(p1.Name, "Pulp");
        EXPECT_EQ(p1.SmallEnd, 7.0f);
        EXPECT_EQ(p5.Name, "Veneer");
        EXPECT_EQ(p5.BigEnd, 60.0f);
    } else {
        for (long p = 1; p <= 5; ++p) {
            EXPECT_EQ(t.s.D.UA.Product(p).Name, "");
            EXPECT_EQ(t.s.D.UA.Product(p).SmallEnd, 0.0f);
            EXPECT_EQ(t.s.D.UA.Product(p).BigEnd, 0.0f);
        }
    }
    std::vector<std::string> expectedLog;
    // The session's clock is fixed, so the same stamp ends each line and the log can be compared
    // as a whole.
    for (const auto& l : c.log) expectedLog.push_back(l + kStamp);
    EXPECT_EQ(LogLines(t.dir), expectedLog);

    // Exit: the files that were not read whole are not replaced by zeros,
    // and the private-sector file is never written.
    WriteAtExit(t.s, st);
    for (const auto& name : c.keptAtExit) {
        // A file that was missing at the start has no entry in the map: the exit must not create
        // it from the zeros that stand in for its values.
        if (files.count(name))
            EXPECT_EQ(t.dir.Read(name), files[name]) << name;
        else
            EXPECT_FALSE(t.dir.Exists(name)) << name;
    }
    EXPECT_EQ(LogLines(t.dir), expectedLog) << "writing logged errors";
    // The writers work through a file with ".tmp" added to its name. Once they are done none may
    // be left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(t.dir.path()))
        EXPECT_NE(entry.path().extension(), ".tmp");
}

// The case name becomes part of the test name, so it must be unique within the list and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ReadFiles, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The field rules of the reader, one file of the current list at a time.
struct FieldCase {
    const char* name;
    std::string bytes;      // "CURPRIC.qzl"
    Prices expected;
    std::vector<std::string> log;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

std::vector<FieldCase> FieldCases() {
    auto base = PriceLines(kCur);
    // Works on a copy of the base lines, so the cases stay independent and differ from the good
    // file in one line.
    auto with = [&](std::size_t i, const std::string& text) {
        auto l = base;
        l[i] = text;
        return CrLf(l);
    };
    auto set = [](Prices p, std::size_t i, double v) {
        p[i] = v;
        return p;
    };
    // The same prices with LF alone at the line ends must read the same as with CR LF.
    std::string lfOnly;
    for (const auto& l : base) lfOnly += l + "\n";
    // "10,50" is two fields: classes 3 and 4 take 10 and 50, the rest moves up
    // one class and the last line is left over.
    Prices shifted = kCur;
    shifted[3] = 10;
    shifted[4] = 50;
    for (std::size_t i = 5; i < 13; ++i) shifted[i] = kCur[i - 1];
    return {
        {"LeadingPoint", with(2, ".5"), set(kCur, 2, 0.5), {}},
        {"Exponent", with(2, "1E2"), set(kCur, 2, 100), {}},
        {"SmallExponent", with(2, "2.5e-1"), set(kCur, 2, 0.25), {}},
        {"Negative", with(2, "-12.5"), set(kCur, 2, -12.5), {}},
        {"BlanksAround", with(2, "   14.25  "), set(kCur, 2, 14.25), {}},
        {"NotANumber", with(2, "abc"), set(kCur, 2, 0), {"Error 13 Type mismatch in line 4" + kReadSite}},
        {"NumberWithText", with(2, "12abc"), set(kCur, 2, 0), {"Error 13 Type mismatch in line 4" + kReadSite}},
        {"EmptyLine", with(2, ""), set(kCur, 2, 0), {"Error 13 Type mismatch in line 4" + kReadSite}},
        {"QuotedNumber", with(2, "\"16\""), set(kCur, 2, 16), {}},
        {"CommaSplitsFields", with(3, "10,50"), shifted, {}},
        {"LineFeedsOnly", lfOnly, kCur, {}},
        {"BeyondDoubleRange",
         with(2, "1e400"),
         set(kCur, 2, 0),
         {"Error 6 Overflow in line 4" + kReadSite}},
    };
}

class ReadFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ReadFields, FollowTheFieldRules) {
    const FieldCase& c = GetParam();
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    t.dir.Write("CURPRIC.qzl", c.bytes);
    // The returned state is not needed, because nothing is written back in this test.
    Misc::GetPricesFromFiles(t.s, 3);
    EXPECT_EQ(ListOf(t.s.D.CurPrices), c.expected);
    // The reading went on to the later files.
    EXPECT_EQ(ListOf(t.s.D.AvNpvPrices), kAv);
    std::vector<std::string> expectedLog;
    for (const auto& l : c.log) expectedLog.push_back(l + kStamp);
    EXPECT_EQ(LogLines(t.dir), expectedLog);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadFields, ::testing::ValuesIn(FieldCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFields, QuotedTextKeepsItsCommaAndNumberFieldsEndAtComma) {
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    auto kvma = PriceLines(kKvma);
    // The blanks outside the quotes are dropped while the comma inside them stays part of the
    // text.
    kvma.push_back("  \"1 January, 2025\"  ");
    // Without quotes the text ends at the comma, and the blank before the comma goes too.
    // "ignored" is left over behind the last field of this file and must not spill into the user
    // list, which is read next.
    kvma.push_back("December 2025 ,ignored");
    t.dir.Write("KVMA_PRIC.qzl", CrLf(kvma));
    Misc::GetPricesFromFiles(t.s, 3);
    EXPECT_EQ(t.s.D.KvmaPeriod(0), "1 January, 2025");
    EXPECT_EQ(t.s.D.KvmaPeriod(1), "December 2025");
    EXPECT_EQ(ListOf(t.s.D.UsrPrices), kUsr);
}

TEST(ReadFiles, AFileThatCannotBeOpenedLogsEachValueAndReadingGoesOn) {
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    std::filesystem::remove(t.dir.path() / "USRPRIC.qzl");
    // A folder under the file's name exists but cannot be opened as a file, which gives error 75
    // where a missing file gives error 53. Unlike a missing file, it does not end the reading of
    // the list after one log line.
    std::filesystem::create_directory(t.dir.path() / "USRPRIC.qzl");
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    EXPECT_EQ(ListOf(t.s.D.UsrPrices), kZero);
    EXPECT_EQ(ListOf(t.s.D.AvNpvPrices), kAv);
    EXPECT_EQ(t.s.D.UA.Product(4).Name, "Sawlog");
    const auto log = LogLines(t.dir);
    ASSERT_EQ(log.size(), 14u);
    EXPECT_EQ(log[0], "Error 75 Path/File access error in line 31" + kReadSite + kStamp);
    EXPECT_EQ(log[13], "Error 52 Bad file name or number in line 44" + kReadSite + kStamp);
    EXPECT_FALSE(st.UsrComplete);
    EXPECT_TRUE(st.AvNpvComplete);
}

TEST(ReadFiles, ProductEndsBeyondSingleRangeAreLoggedAndLeftZero) {
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    auto a = AssortLines();
    a[4] = "1E39";  // product 2, small end
    t.dir.Write("UD_Assort.qzl", CrLf(a));
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    EXPECT_EQ(t.s.D.UA.Product(2).SmallEnd, 0.0f);
    EXPECT_EQ(t.s.D.UA.Product(2).BigEnd, 18.0f);
    EXPECT_EQ(t.s.D.UA.Product(5).Name, "Veneer");
    EXPECT_EQ(LogLines(t.dir), std::vector<std::string>{"Error 6 Overflow in line 64" + kReadSite + kStamp});
    // Not read whole: the product file keeps its stored values at exit.
    EXPECT_FALSE(st.AssortComplete);
    // No product was edited, so the exit has nothing to save and the file keeps its 1E39 rather
    // than the 0 held in the session.
    WriteAtExit(t.s, st);
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl"), CrLf(a));
}

// ---- Writing ----

TEST(WriteFiles, RoundTripIsByteForByteAndPrivateListIsNeverWritten) {
    TestSession t;
    const auto files = GoodFiles();
    WriteFiles(t.dir, files);
    auto st = Misc::GetPricesFromFiles(t.s, 3);
    WriteAtExit(t.s, st);
    // The map also holds the private-sector list, so this loop checks that one as well.
    for (const auto& [name, bytes] : files) EXPECT_EQ(t.dir.Read(name), bytes) << name;

    // Read back what was written and write it again: still the same bytes.
    TestSession u;
    WriteFiles(u.dir, files);
    st = Misc::GetPricesFromFiles(u.s, 3);
    // With the file gone, only a real write from the session's values can bring the bytes back.
    // While it was still there, an untouched file would have passed the check above just as well.
    std::filesystem::remove(u.dir.path() / "CURPRIC.qzl");
    WriteAtExit(u.s, st);
    EXPECT_EQ(u.dir.Read("CURPRIC.qzl"), files.at("CURPRIC.qzl"));
    EXPECT_TRUE(LogLines(u.dir).empty());
}

TEST(WriteFiles, NegativePricesKeepTheirSignAndNumbersKeepFullPrecision) {
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    auto st = Misc::GetPricesFromFiles(t.s, 3);
    // The values cover a sign, a number below 1, which is written with its leading zero, more than
    // one decimal, and a fraction without a finite decimal form.
    t.s.D.UsrPrices(0) = -12.5;
    t.s.D.UsrPrices(1) = 0.5;
    t.s.D.UsrPrices(2) = 1234.56;
    t.s.D.UsrPrices(3) = 1.0 / 3.0;
    Misc::WritePricesInFiles(t.s, 1, st);
    const std::string bytes = t.dir.Read("USRPRIC.qzl");
    // The first 29 characters are three whole lines of 7, 5 and 9 characters and the first 8 of
    // the fourth.
    EXPECT_EQ(bytes.substr(0, 29), "-12.5\r\n0.5\r\n1234.56\r\n0.333333");

    TestSession u;
    WriteFiles(u.dir, GoodFiles());
    u.dir.Write("USRPRIC.qzl", bytes);
    Misc::GetPricesFromFiles(u.s, 3);
    EXPECT_EQ(u.s.D.UsrPrices(0), -12.5);
    EXPECT_EQ(u.s.D.UsrPrices(2), 1234.56);
    // The text of one third is cut at some digit, so equality is not asked for. The tolerance
    // still rules out short output: the six decimals 0.333333 would be off by about 3E-7.
    EXPECT_NEAR(u.s.D.UsrPrices(3), 1.0 / 3.0, 1e-14);
}

// The second argument picks the price files: 0, 1 and 2 stand for one list each and 3 for all
// three. Other values, here 4 and -1, write nothing.
TEST(WriteFiles, WhichSelectsTheFiles) {
    struct Case {
        int16_t which;
        std::vector<std::string> written;
    };
    const std::vector<Case> cases = {
        {0, {"CURPRIC.qzl"}},
        {1, {"USRPRIC.qzl"}},
        {2, {"AvPRIC_npv.qzl"}},
        {3, {"CURPRIC.qzl", "USRPRIC.qzl", "AvPRIC_npv.qzl"}},
        {4, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        TestSession t;
        const auto files = GoodFiles();
        WriteFiles(t.dir, files);
        const auto st = Misc::GetPricesFromFiles(t.s, 3);
        // Each list is changed, the private one included, so a file that keeps its old bytes does
        // so because it was not selected and not because there was nothing new to write. The
        // values 1 to 4 also tell the lists apart if one lands in another's file.
        for (long i = 0; i < 13; ++i) {
            t.s.D.CurPrices(i) = 1;
            t.s.D.UsrPrices(i) = 2;
            t.s.D.AvNpvPrices(i) = 3;
            t.s.D.KvmaPrices(i) = 4;
        }
        Misc::WritePricesInFiles(t.s, c.which, st);
        // There is no entry for the private list or the product file. No case may name them as
        // written, since at() would throw.
        const std::map<std::string, std::string> now = {
            {"CURPRIC.qzl", CrLf(std::vector<std::string>(13, "1"))},
            {"USRPRIC.qzl", CrLf(std::vector<std::string>(13, "2"))},
            {"AvPRIC_npv.qzl", CrLf(std::vector<std::string>(13, "3"))}};
        for (const auto& [name, bytes] : files) {
            const bool written = std::find(c.written.begin(), c.written.end(), name) != c.written.end();
            EXPECT_EQ(t.dir.Read(name), written ? now.at(name) : bytes) << "Which " << c.which << " " << name;
        }
    }
}

TEST(WriteFiles, AListTheUserChangedIsWrittenEvenWhenItsFileWasNotRead) {
    TestSession t;
    auto files = GoodFiles();
    files.erase("USRPRIC.qzl");
    WriteFiles(t.dir, files);
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    // One edit is enough to have the missing file created. Without an edit the exit leaves a
    // missing file missing, as the reading cases check.
    t.s.D.UsrPrices(5) = 21.75;
    WriteAtExit(t.s, st);
    // The list is written whole: the edited class at index 5 and a 0 for each of the twelve
    // classes that had no value.
    std::vector<std::string> usr(13, "0");
    usr[5] = "21.75";
    EXPECT_EQ(t.dir.Read("USRPRIC.qzl"), CrLf(usr));
    EXPECT_EQ(t.dir.Read("CURPRIC.qzl"), files.at("CURPRIC.qzl"));
    EXPECT_EQ(t.dir.Read("AvPRIC_npv.qzl"), files.at("AvPRIC_npv.qzl"));
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl"), files.at("UD_Assort.qzl"));

    // Products edited by the user when the product file is missing are written too.
    TestSession u;
    WriteFiles(u.dir, files);
    std::filesystem::remove(u.dir.path() / "UD_Assort.qzl");
    const auto su = Misc::GetPricesFromFiles(u.s, 3);
    u.s.D.UA.Product(1).Name = "Stakes";
    u.s.D.UA.Product(1).SmallEnd = 7;
    u.s.D.UA.Product(1).BigEnd = 10;
    Misc::WriteUserDefinedAssortmentsInFile(u.s, su);
    // All five products are written, fifteen lines in all. The four without a value appear as an
    // empty quoted name and two zeros, which keeps the three-line order the reading relies on.
    EXPECT_EQ(u.dir.Read("UD_Assort.qzl"),
              CrLf({"\"Stakes\"", "7", "10", "\"\"", "0", "0", "\"\"", "0", "0", "\"\"", "0", "0", "\"\"", "0", "0"}));
}

// An edit of the user list and of the products after a start whose reading
// did not go through every file: what the exit's writes leave in the two files.
struct EditCase {
    const char* name;
    std::map<std::string, std::optional<std::string>> changes;  // nullopt: file missing
    double usrClass3;     // the user's new price of class 3
    double usrClass5;     // and of class 5
    std::vector<std::string> usrAfter, assortAfter;
    // Files that held a value the reading could not take: their old bytes are
    // kept as "<name>.unreadable".
    std::vector<std::string> kept = {};
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// All cases make the same two edits, class 3 of the user list to 17.25 and the big end of product
// 2 to 19, and differ in what was wrong at the start. A short file is filled up with 0 and written
// without a copy of the old one. A file with an unreadable value is first kept under another name.
std::vector<EditCase> EditCases() {
    auto usrEdited = PriceLines(kUsr);
    usrEdited[3] = "17.25";
    auto assortEdited = AssortLines();
    // Index 5 is 3 * (2 - 1) + 2, the third line of product 2.
    assortEdited[5] = "19";   // product 2, big end
    auto usrShort = PriceLines(kUsr);
    usrShort.pop_back();
    auto usrShortEdited = usrEdited;
    usrShortEdited[12] = "0";   // absent from the file: the price the user saw and accepted
    auto usrText = PriceLines(kUsr);
    usrText[5] = "22 EUR";
    auto usrTextSet = usrEdited;
    usrTextSet[5] = "22.5";
    auto assortShort = AssortLines();
    // The line taken away is index 14, the big end of product 5, which is why that index becomes 0
    // in the expected file.
    assortShort.pop_back();
    auto assortShortEdited = assortEdited;
    assortShortEdited[14] = "0";
    auto assortText = AssortLines();
    assortText[7] = "eighteen";
    auto usrTextEdited = usrEdited;
    usrTextEdited[5] = "0";   // what was made of "22 EUR", shown as 0
    auto assortTextEdited = assortEdited;
    assortTextEdited[7] = "0";
    return {
        // The other files are read, and keep their stored values with only the edited one changed.
        {"CurMissing", {{"CURPRIC.qzl", std::nullopt}}, 17.25, 22, usrEdited, assortEdited},
        {"KvmaPeriodMissing", {{"KVMA_PRIC.qzl", CrLf(PriceLines(kKvma))}}, 17.25, 22, usrEdited, assortEdited},
        {"UserListShort", {{"USRPRIC.qzl", CrLf(usrShort)}}, 17.25, 22, usrShortEdited, assortEdited},
        {"ProductsShort", {{"UD_Assort.qzl", CrLf(assortShort)}}, 17.25, 22, usrEdited, assortShortEdited},
        // A value the file holds but that could not be read: the file is kept
        // as it is under a new name and the accepted list is written whole.
        {"TextInAUserPrice", {{"USRPRIC.qzl", CrLf(usrText)}}, 17.25, 0, usrTextEdited, assortEdited, {"USRPRIC.qzl"}},
        {"TextInADiameter", {{"UD_Assort.qzl", CrLf(assortText)}}, 17.25, 22, usrEdited, assortTextEdited,
         {"UD_Assort.qzl"}},
        {"TextInAUserPriceSetByTheUser", {{"USRPRIC.qzl", CrLf(usrText)}}, 17.25, 22.5, usrTextSet, assortEdited,
         {"USRPRIC.qzl"}},
    };
}

class EditAfterStart : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditAfterStart, ExitWritesKeepEveryStoredValueThatWasNotEdited) {
    const EditCase& c = GetParam();
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    for (const auto& [name, bytes] : c.changes) {
        if (bytes)
            t.dir.Write(name, *bytes);
        else
            std::filesystem::remove(t.dir.path() / name);
    }
    const Misc::DataFileState st = Misc::GetPricesFromFiles(t.s, 3);
    // Starts from what the reading itself logged, so the comparison at the end checks just the
    // lines that the exit writes add.
    auto expectedLog = LogLines(t.dir);
    // As the price window and the products window leave an accepted edit.
    t.s.D.UsrPrices(3) = c.usrClass3;
    // 0 means that class 5 is left as it was read. In most cases 22 repeats the price in the file
    // and changes nothing; 22.5 replaces the 0 that was made of "22 EUR".
    if (c.usrClass5 != 0) t.s.D.UsrPrices(5) = c.usrClass5;
    t.s.D.UA.Product(2).BigEnd = 19;
    WriteAtExit(t.s, st);
    EXPECT_EQ(t.dir.Read("USRPRIC.qzl"), CrLf(c.usrAfter));
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl"), CrLf(c.assortAfter));
    // The one case that changes this file removes it. The edits went to other files, so the exit
    // must not create it.
    if (c.changes.count("CURPRIC.qzl")) {
        EXPECT_FALSE(t.dir.Exists("CURPRIC.qzl"));
    }
    // The names stand in the order in which WriteAtExit writes the files, so the lines added to
    // the expected log would be in the right order even if a case kept both.
    for (const std::string& name : {std::string("USRPRIC.qzl"), std::string("UD_Assort.qzl")}) {
        const bool keep = std::find(c.kept.begin(), c.kept.end(), name) != c.kept.end();
        EXPECT_EQ(t.dir.Exists(name + ".unreadable"), keep) << name;
        if (keep) {
            // A case that lists a file as kept must also give that file's bytes in its changes;
            // the lookup and the dereference rely on it.
            EXPECT_EQ(t.dir.Read(name + ".unreadable"), *c.changes.at(name)) << name;
            expectedLog.push_back("\"" + name + "\" held a value that could not be read: its old content is kept as \"" +
                                  name + ".unreadable\" and the accepted values are written to it" + kStamp);
        }
    }
    EXPECT_EQ(LogLines(t.dir), expectedLog);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditAfterStart, ::testing::ValuesIn(EditCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteFiles, AFailedWriteLeavesTheOldFileWhole) {
    TestSession t;
    const auto files = GoodFiles();
    WriteFiles(t.dir, files);
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    // Both files get an edit, so there is something to write, and the old bytes can be told from
    // the new ones afterwards.
    t.s.D.UsrPrices(0) = 99;
    t.s.D.UA.Product(1).Name = "Changed";
    // The temporary file cannot be created: a folder stands in its place.
    std::filesystem::create_directory(t.dir.path() / "USRPRIC.qzl.tmp");
    std::filesystem::create_directory(t.dir.path() / "UD_Assort.qzl.tmp");
    WriteAtExit(t.s, st);
    EXPECT_EQ(t.dir.Read("USRPRIC.qzl"), files.at("USRPRIC.qzl"));
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl"), files.at("UD_Assort.qzl"));
    // The failed write must not remove what stands under the temporary name, since it did not
    // create it.
    EXPECT_TRUE(std::filesystem::is_directory(t.dir.path() / "USRPRIC.qzl.tmp"));
    // The other price files were still written.
    EXPECT_EQ(t.dir.Read("AvPRIC_npv.qzl"), files.at("AvPRIC_npv.qzl"));
    const auto log = LogLines(t.dir);
    // The user list logs its failed opening and thirteen failed prices, entries 0 to 13. The
    // product file logs its failed opening and fifteen failed fields, entries 14 to 29. The line
    // numbers start again at 1 in the second procedure.
    ASSERT_EQ(log.size(), 14u + 16u);
    EXPECT_EQ(log[0], "Error 75 Path/File access error in line 16  in procedure WritePricesInFiles of Module Misc" + kStamp);
    EXPECT_EQ(log[1], "Error 52 Bad file name or number in line 17  in procedure WritePricesInFiles of Module Misc" + kStamp);
    EXPECT_EQ(log[14],
              "Error 75 Path/File access error in line 1  in procedure WriteUserDefinedAssortmentsInFile of Module Misc" +
                  kStamp);
    EXPECT_EQ(log[29],
              "Error 52 Bad file name or number in line 16  in procedure WriteUserDefinedAssortmentsInFile of Module Misc" +
                  kStamp);
}

TEST(WriteFiles, AReadOnlyFileKeepsItsContentAndPermissionsAreKept) {
    namespace fs = std::filesystem;
    TestSession t;
    const auto files = GoodFiles();
    WriteFiles(t.dir, files);
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    for (long i = 0; i < 13; ++i) {
        t.s.D.CurPrices(i) = 1;
        t.s.D.UsrPrices(i) = 2;
    }
    // Nobody may write the first file. The second gets a mode that is unlikely to be the default
    // for a new file, so finding it again after the write means that it was carried over.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(t.dir.path() / "USRPRIC.qzl", readOnly);
    fs::permissions(t.dir.path() / "CURPRIC.qzl", shared);
    Misc::WritePricesInFiles(t.s, 3, st);
    EXPECT_EQ(t.dir.Read("USRPRIC.qzl"), files.at("USRPRIC.qzl"));
    EXPECT_EQ(fs::status(t.dir.path() / "USRPRIC.qzl").permissions(), readOnly);
    EXPECT_EQ(t.dir.Read("CURPRIC.qzl"), CrLf(std::vector<std::string>(13, "1")));
    // The content is new but the mode is the old one. A temporary file that takes the old file's
    // place would not bring that mode along by itself.
    EXPECT_EQ(fs::status(t.dir.path() / "CURPRIC.qzl").permissions(), shared);
    EXPECT_FALSE(t.dir.Exists("USRPRIC.qzl.tmp"));
    const auto log = LogLines(t.dir);
    ASSERT_EQ(log.size(), 14u);
    EXPECT_EQ(log[0], "Error 75 Path/File access error in line 16  in procedure WritePricesInFiles of Module Misc" + kStamp);
    EXPECT_EQ(log[13], "Error 52 Bad file name or number in line 29  in procedure WritePricesInFiles of Module Misc" + kStamp);
}

TEST(WriteFiles, AFailedRenameLeavesNoTemporaryFile) {
    TestSession t;
    const auto files = GoodFiles();
    WriteFiles(t.dir, files);
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    // A non-empty folder where the file should be: the rename cannot replace it.
    std::filesystem::remove(t.dir.path() / "CURPRIC.qzl");
    // Creates the folder and one inside it, so that the obstacle is not empty.
    std::filesystem::create_directories(t.dir.path() / "CURPRIC.qzl" / "inside");
    Misc::WritePricesInFiles(t.s, 0, st);
    EXPECT_TRUE(std::filesystem::is_directory(t.dir.path() / "CURPRIC.qzl" / "inside"));
    EXPECT_FALSE(t.dir.Exists("CURPRIC.qzl.tmp"));
    EXPECT_EQ(LogLines(t.dir),
              std::vector<std::string>{"Error 75 Path/File access error in line 15  in procedure WritePricesInFiles of Module Misc" +
                                       kStamp});
}

TEST(WriteFiles, ADoubleQuoteInAProductNameCannotBreakTheFile) {
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    // A double quote inside a name would end the quoted field early and shift the fields behind
    // it, and a line break would split it. The writer turns each double quote into an apostrophe,
    // and CR and LF into one blank each, hence the two blanks in "two  lines".
    t.s.D.UA.Product(2).Name = "12\" \"logs, \"A\"";
    t.s.D.UA.Product(3).Name = "two\r\nlines";
    Misc::WriteUserDefinedAssortmentsInFile(t.s, st);
    const std::string bytes = t.dir.Read("UD_Assort.qzl");
    // The CR LF in front of the name ties the match to the start of a line.
    EXPECT_NE(bytes.find("\r\n\"12' 'logs, 'A'\"\r\n14\r\n18\r\n\"two  lines\"\r\n"), std::string::npos);

    TestSession u;
    WriteFiles(u.dir, GoodFiles());
    u.dir.Write("UD_Assort.qzl", bytes);
    Misc::GetPricesFromFiles(u.s, 3);
    // The changed names are what comes back. The checks on the later fields show that each of them
    // is still in its place.
    EXPECT_EQ(u.s.D.UA.Product(2).Name, "12' 'logs, 'A'");
    EXPECT_EQ(u.s.D.UA.Product(2).BigEnd, 18.0f);
    EXPECT_EQ(u.s.D.UA.Product(3).Name, "two  lines");
    EXPECT_EQ(u.s.D.UA.Product(5).Name, "Veneer");
    EXPECT_EQ(u.s.D.UA.Product(5).BigEnd, 60.0f);
    EXPECT_TRUE(LogLines(u.dir).empty());
}

TEST(WriteFiles, FractionalProductEndsUseSingleDigits) {
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    // As a double this value is about 7.0999999, so the expected "7.1" requires the digits of a
    // single.
    t.s.D.UA.Product(1).SmallEnd = 7.1f;
    Misc::WriteUserDefinedAssortmentsInFile(t.s, st);
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl").substr(0, 17), "\"Pulp\"\r\n7.1\r\n14\r\n");
}

}  // namespace

// ---- Values that could not be read, and edits that could not be saved ----

namespace {

// The message the user gets before the first accepted edit of a list.
struct NoticeCase {
    const char* name;
    const char* file;
    // Runs on a folder that already holds the good files, so it only has to make the one change
    // the case is about.
    std::function<void(const TempDir&)> spoil;
    std::string expected;   // "" for none
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

std::string Spoiled(std::vector<std::string> lines, std::size_t index, const std::string& text) {
    lines[index] = text;
    return CrLf(lines);
}

// The end of the message when no earlier kept file exists. The case with an earlier one spells out
// its own text, because the name it gives ends in ".2".
const std::string kKeptProducts =
    "\r\nWhen the program ends, that file is kept as it is under the name \"UD_Assort.qzl.unreadable\" and the "
    "accepted products are written to \"UD_Assort.qzl\".";
const std::string kKeptPrices =
    "\r\nWhen the program ends, that file is kept as it is under the name \"USRPRIC.qzl.unreadable\" and the "
    "accepted prices are written to \"USRPRIC.qzl\".";

std::vector<NoticeCase> NoticeCases() {
    return {
        // Product 3's big end stands on line 9.
        {"TextForABigEnd", "UD_Assort.qzl",
         [](const TempDir& d) { d.Write("UD_Assort.qzl", Spoiled(AssortLines(), 8, "x23")); },
         "\"UD_Assort.qzl\" holds a value that could not be read (line 9)." + kKeptProducts},
        // Two values on line 4: that line is named.
        {"CommaInAPrice", "USRPRIC.qzl",
         [](const TempDir& d) { d.Write("USRPRIC.qzl", Spoiled(PriceLines(kUsr), 3, "16,50")); },
         "\"USRPRIC.qzl\" holds a value that could not be read (line 4)." + kKeptPrices},
        // Lines ended by LF alone count the same; the first bad line is named.
        {"LineFeedsAndTwoBadLines", "USRPRIC.qzl",
         [](const TempDir& d) {
             std::string bytes;
             auto l = PriceLines(kUsr);
             l[6] = "n/a";
             l[10] = "?";
             for (const auto& x : l) bytes += x + "\n";
             d.Write("USRPRIC.qzl", bytes);
         },
         "\"USRPRIC.qzl\" holds a value that could not be read (line 7)." + kKeptPrices},
        {"FileThatCannotBeOpened", "USRPRIC.qzl",
         [](const TempDir& d) {
             std::filesystem::remove(d.path() / "USRPRIC.qzl");
             // Nothing could be read from it, so the message has no line number to give.
             std::filesystem::create_directory(d.path() / "USRPRIC.qzl");
         },
         "\"USRPRIC.qzl\" could not be read." + kKeptPrices},
        // An earlier kept file is never overwritten: the next name is given.
        {"EarlierKeptFile", "UD_Assort.qzl",
         [](const TempDir& d) {
             d.Write("UD_Assort.qzl", Spoiled(AssortLines(), 8, "x23"));
             d.Write("UD_Assort.qzl.unreadable", "earlier");
         },
         "\"UD_Assort.qzl\" holds a value that could not be read (line 9).\r\nWhen the program ends, that file is "
         "kept as it is under the name \"UD_Assort.qzl.unreadable.2\" and the accepted products are written to "
         "\"UD_Assort.qzl\"."},
        // Missing or short files hold nothing that could be lost: no notice.
        {"ShortFile", "USRPRIC.qzl",
         [](const TempDir& d) {
             // The value that is absent reads as 0, but the file holds no text that a later write
             // would destroy.
             auto l = PriceLines(kUsr);
             l.pop_back();
             d.Write("USRPRIC.qzl", CrLf(l));
         },
         ""},
        {"MissingFile", "UD_Assort.qzl", [](const TempDir& d) { std::filesystem::remove(d.path() / "UD_Assort.qzl"); },
         ""},
        {"ReadWhole", "UD_Assort.qzl", [](const TempDir&) {}, ""},
    };
}

class EditNotice : public ::testing::TestWithParam<NoticeCase> {};

}  // namespace

TEST_P(EditNotice, NamesTheFileAndLineOnce) {
    const NoticeCase& c = GetParam();
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    c.spoil(t.dir);
    Misc::GetPricesFromFiles(t.s, 3);
    Misc::NoticeBeforeEdit(t.s, c.file);
    // The second call stands for a further edit of the same list and must not bring up the message
    // again.
    Misc::NoticeBeforeEdit(t.s, c.file);
    if (c.expected.empty()) {
        EXPECT_TRUE(t.msgs->boxes.empty());
        return;
    }
    // Stops the test here if the count is wrong, because the checks below take the first box.
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].prompt, c.expected);
    EXPECT_EQ(t.msgs->boxes[0].style, 48);
    EXPECT_EQ(t.msgs->boxes[0].title, "KELVRIN");
}

INSTANTIATE_TEST_SUITE_P(Cases, EditNotice, ::testing::ValuesIn(NoticeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The message depends on what the reading found, so a session that has read no files shows none.
TEST(EditNotice, NothingWithoutAReadingOfTheFiles) {
    TestSession t;
    Misc::NoticeBeforeEdit(t.s, "UD_Assort.qzl");
    EXPECT_TRUE(t.msgs->boxes.empty());
}

TEST(WriteFiles, AKeptFileNeverOverwritesAnEarlierOne) {
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    const std::string spoiled = Spoiled(AssortLines(), 8, "x23");
    t.dir.Write("UD_Assort.qzl", spoiled);
    // The first two names are taken, so the search for a free one has to go on to ".3".
    t.dir.Write("UD_Assort.qzl.unreadable", "first");
    t.dir.Write("UD_Assort.qzl.unreadable.2", "second");
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    t.s.D.UA.Product(5).Name = "Big sawlogs";
    // An empty result means that no accepted edit was lost.
    EXPECT_TRUE(Misc::WriteUserDefinedAssortmentsInFile(t.s, st).empty());
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl.unreadable"), "first");
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl.unreadable.2"), "second");
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl.unreadable.3"), spoiled);
    // The big end of product 3 is written as 0, which is what was made of "x23". The text itself
    // lives on in the kept file only.
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl"),
              CrLf({"\"Pulp\"", "7", "14", "\"Pallet\"", "14", "18", "\"Fencing\"", "18", "0", "\"Sawlog\"", "24", "40",
                    "\"Big sawlogs\"", "40", "60"}));
    // The reading has already logged the value it could not take, so the note about the kept file
    // is looked for at the end of the log.
    EXPECT_EQ(LogLines(t.dir).back(), "\"UD_Assort.qzl\" held a value that could not be read: its old content is kept "
                                      "as \"UD_Assort.qzl.unreadable.3\" and the accepted values are written to it" +
                                          kStamp);
}

// Which files the exit's writes report as edits that could not be saved: only
// those whose values the user changed.
TEST(WriteFiles, EditsThatCouldNotBeWrittenAreReturnedWithTheReason) {
    namespace fs = std::filesystem;
    TestSession t;
    WriteFiles(t.dir, GoodFiles());
    const auto st = Misc::GetPricesFromFiles(t.s, 3);
    t.s.D.UsrPrices(2) = 14.5;
    t.s.D.UA.Product(1).BigEnd = 13;
    // Read-only by its permissions (the program's own check, which holds for
    // root too), and a folder where the products' temporary file would go.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(t.dir.path() / "USRPRIC.qzl", readOnly);
    fs::permissions(t.dir.path() / "CURPRIC.qzl", readOnly);   // not edited: nothing lost
    fs::create_directory(t.dir.path() / "UD_Assort.qzl.tmp");
    // The price files are written first and the products' results added after them, which fixes
    // the order of the two entries checked below.
    std::vector<Misc::UnsavedEdit> unsaved = Misc::WritePricesInFiles(t.s, 3, st);
    for (auto& u : Misc::WriteUserDefinedAssortmentsInFile(t.s, st)) unsaved.push_back(u);
    // The current list failed to be written as well, but none of its prices was changed, so it is
    // not among the entries.
    ASSERT_EQ(unsaved.size(), 2u);
    EXPECT_EQ(unsaved[0].File, "USRPRIC.qzl");
    EXPECT_EQ(unsaved[0].Why, "the file is read-only");
    EXPECT_EQ(unsaved[1].File, "UD_Assort.qzl");
    EXPECT_EQ(unsaved[1].Why, "its temporary file \"UD_Assort.qzl.tmp\" could not be created (something else stands "
                              "under that name)");
    EXPECT_EQ(Misc::UnsavedNotice(unsaved),
              "The accepted changes to these files could not be saved and are lost:\r\n"
              "\"USRPRIC.qzl\": the file is read-only.\r\n"
              "\"UD_Assort.qzl\": its temporary file \"UD_Assort.qzl.tmp\" could not be created (something else "
              "stands under that name).");
    // With nothing unsaved the text is empty, so there is no message to show.
    EXPECT_EQ(Misc::UnsavedNotice({}), "");
    // The files keep their content.
    EXPECT_EQ(t.dir.Read("USRPRIC.qzl"), GoodFiles().at("USRPRIC.qzl"));
    EXPECT_EQ(t.dir.Read("UD_Assort.qzl"), GoodFiles().at("UD_Assort.qzl"));
}

// The start-up notice names each file not read completely.
TEST(StartupNotice, NamesEachFileNotReadCompletely) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> spoil;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"AllGood", [](const TempDir&) {}, ""},
        {"CurrentListGarbled",
         [](const TempDir& d) { d.Write("CURPRIC.qzl", Spoiled(PriceLines(kCur), 2, "11.35x")); },
         "This file could not be read completely:\r\n\"CURPRIC.qzl\"\r\nIts missing values are shown as 0 until "
         "entered."},
        {"ThreeFiles",
         [](const TempDir& d) {
             // An empty file is present but has no first price, which counts as not read
             // completely, just like a missing file or one with a bad value.
             d.Write("USRPRIC.qzl", "");
             std::filesystem::remove(d.path() / "KVMA_PRIC.qzl");
             d.Write("UD_Assort.qzl", Spoiled(AssortLines(), 8, "x23"));
         },
         "These files could not be read completely:\r\n\"KVMA_PRIC.qzl\"\r\n\"USRPRIC.qzl\"\r\n\"UD_Assort.qzl\"\r\n"
         "Their missing values are shown as 0 until entered."},
    };
    for (const Case& c : cases) {
        TestSession t;
        WriteFiles(t.dir, GoodFiles());
        c.spoil(t.dir);
        // The text is made from the returned state alone. It names the files in the order they are
        // read, not the order in which the case spoiled them: the private list comes before the
        // user list. One file gives the singular wording, several the plural.
        EXPECT_EQ(Misc::StartupNotice(Misc::GetPricesFromFiles(t.s, 3)), c.expected) << c.name;
    }
}
