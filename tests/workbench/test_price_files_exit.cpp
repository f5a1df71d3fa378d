// The data files through the main window's start and exit: a missing current
// price list costs no other file its stored values; a file that could not be
// read completely is named at start; an edit of a list whose file held a value
// that could not be read is saved with the old file kept beside it; an edit
// that cannot be written is told before the program ends.
#include <QTimer>

#include "MainFixture.h"
#include "economics/Prices.h"
#include "operations/frmAssortUser.h"
#include "valuation/frmTimberPrices.h"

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
    // Grows model 7 (lodgepole pine, un-thinned: the five products) from 20
    // to 40 by 5, assorts the row of age 25 and, while the products window is
    // open, runs `edit` in it and closes it.
    void EditProducts(const std::function<void(frmAssortUser&)>& edit) {
        UseModel(7);
        Stand("20", "1500", "15", "30", "40", "5");
        PressGrow();
        ASSERT_EQ(f->flxMain->Rows(), 6);
        f->flxMain->SetRow(2);
        f->flxMain->SetRowSel(2);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            frmAssortUser* u = Reg().IfLoaded<frmAssortUser>();
            if (!u) return;
            opened = true;
            edit(*u);
            QTest::mouseClick(u->cmdCloseform, Qt::LeftButton);
        });
        QTest::mouseClick(f->cmdAssort, Qt::LeftButton);
        ASSERT_TRUE(opened);
    }
    // A box's text replaced by typing, as the user does.
    static void Retype(QLineEdit* box, const char* text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Allow Changes, class c of the user list retyped, Accept Changes and
    // Close Price Option, in the price window.
    void EditUserPrice(int c, const char* text) {
        frmTimberPrices& p = TimberPricesWindow(s);
        QTest::mouseClick(p.cmdChangePrices, Qt::LeftButton);
        QLineEdit* box = p.txtTimbVal[static_cast<std::size_t>(13 + c)];
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::mouseClick(p.cmdChangePrices, Qt::LeftButton);
        QTest::mouseClick(p.cmdClosePricesList, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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

// The products file holds "x23" as product 3's big end. The start names the
// file; the reading logs the value; the first accepted edit tells the user how
// the file is kept; the exit keeps the old bytes and writes the accepted
// products, which the next start reads.
TEST_F(DataFilesAtExit, AnEditOfProductsWhoseFileHeldAnUnreadableValueIsSaved) {
    const std::string spoiled = WithLine(Shipped("UD_Assort.qzl"), 8, "x23");
    ts.dir.Write("UD_Assort.qzl", spoiled);
    Load();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, "This file could not be read completely:\r\n\"UD_Assort.qzl\"\r\nIts missing values "
                                 "are shown as 0 until entered.");
    EXPECT_EQ(Boxes()[0].style, 48);
    const std::vector<LogEntry> reading = FileEntries();
    ASSERT_EQ(reading.size(), 1u);
    EXPECT_EQ(reading[0].text, "Error 13 Type mismatch in line 68 in procedure GetPricesFromFiles of Module Misc" +
                                   std::string(" 14/03/2026 09:26:53"));
    Boxes().clear();

    EditProducts([&](frmAssortUser& u) {
        QTest::mouseClick(u.tglOnOff, Qt::LeftButton);
        Retype(u.txtUA_prodTXT[4], "Big sawlogs");
        Retype(u.txtBD[4], "70");
        QTest::mouseClick(u.tglOnOff, Qt::LeftButton);
        EXPECT_FALSE(u.tglOnOff->isChecked()) << "accepted";
        // A second accepted edit gets no second notice.
        QTest::mouseClick(u.tglOnOff, Qt::LeftButton);
        Retype(u.txtBD[4], "65");
        QTest::mouseClick(u.tglOnOff, Qt::LeftButton);
    });
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt,
              "\"UD_Assort.qzl\" holds a value that could not be read (line 9).\r\nWhen the program ends, that file "
              "is kept as it is under the name \"UD_Assort.qzl.unreadable\" and the accepted products are written "
              "to \"UD_Assort.qzl\".");
    EXPECT_EQ(Boxes()[0].style, 48);
    Unload();

    EXPECT_EQ(ts.dir.Read("UD_Assort.qzl.unreadable"), spoiled);
    // Product 3 had no big end to read, so it was not in use.
    EXPECT_EQ(ts.dir.Read("UD_Assort.qzl"),
              "\"Pulpwood\"\r\n7\r\n13\r\n\"Bars\"\r\n14\r\n17\r\n\"Pallet wood\"\r\n0\r\n0\r\n"
              "\"Small sawlogs\"\r\n24\r\n31\r\n\"Big sawlogs\"\r\n32\r\n65\r\n");
    EXPECT_EQ(ts.log->entries.back().text,
              "\"UD_Assort.qzl\" held a value that could not be read: its old content is kept as "
              "\"UD_Assort.qzl.unreadable\" and the accepted values are written to it 14/03/2026 09:26:53");

    Boxes().clear();
    Load();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(s.D.UA.Product(5).Name, "Big sawlogs");
    EXPECT_EQ(s.D.UA.Product(5).BigEnd, 65);
}

// The same for the user price list, edited in the price window.
TEST_F(DataFilesAtExit, AnEditOfUserPricesWhoseFileHeldAnUnreadableValueIsSaved) {
    const std::string spoiled = WithLine(Shipped("USRPRIC.qzl"), 5, "22 EUR");
    ts.dir.Write("USRPRIC.qzl", spoiled);
    Load();
    Boxes().clear();
    // Accepting without a change is no edit: nothing to tell.
    EditUserPrice(0, "5.00");
    EXPECT_TRUE(Boxes().empty());
    EditUserPrice(0, "6.5");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt,
              "\"USRPRIC.qzl\" holds a value that could not be read (line 6).\r\nWhen the program ends, that file is "
              "kept as it is under the name \"USRPRIC.qzl.unreadable\" and the accepted prices are written to "
              "\"USRPRIC.qzl\".");
    Unload();
    EXPECT_EQ(ts.dir.Read("USRPRIC.qzl.unreadable"), spoiled);
    // Class 5 was shown and accepted as 0.
    EXPECT_EQ(ts.dir.Read("USRPRIC.qzl"), WithLine(WithLine(Shipped("USRPRIC.qzl"), 0, "6.5"), 5, "0"));
}

// At exit, one message names the files whose accepted edits could not be
// written, and why, before the program ends. The files are made unwritable in
// ways that hold for root too: the program's own read-only check, and a folder
// where the temporary file would be written.
TEST_F(DataFilesAtExit, EditsThatCannotBeSavedAreToldInOneMessage) {
    namespace fs = std::filesystem;
    Load();
    Boxes().clear();
    EditUserPrice(2, "14.5");
    EditProducts([&](frmAssortUser& u) {
        QTest::mouseClick(u.tglOnOff, Qt::LeftButton);
        Retype(u.txtUA_prodTXT[0], "Stakes");
        QTest::mouseClick(u.tglOnOff, Qt::LeftButton);
    });
    EXPECT_TRUE(Boxes().empty());
    fs::permissions(ts.dir.path() / "USRPRIC.qzl", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(ts.dir.path() / "UD_Assort.qzl.tmp");
    // An unchanged list that cannot be written loses nothing: not named.
    fs::permissions(ts.dir.path() / "CURPRIC.qzl", fs::perms::owner_read);
    Unload();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt,
              "The accepted changes to these files could not be saved and are lost:\r\n"
              "\"USRPRIC.qzl\": the file is read-only.\r\n"
              "\"UD_Assort.qzl\": its temporary file \"UD_Assort.qzl.tmp\" could not be created (something else "
              "stands under that name).");
    EXPECT_EQ(Boxes()[0].style, 48);
    EXPECT_EQ(ts.dir.Read("USRPRIC.qzl"), Shipped("USRPRIC.qzl"));
    EXPECT_EQ(ts.dir.Read("UD_Assort.qzl"), Shipped("UD_Assort.qzl"));
    // The previous-run file was still written.
    EXPECT_TRUE(ts.dir.Exists("TSPRM1.dat"));
}

// At start, after the reading, one message names each price list or products
// file that could not be read completely; what was read is kept as before.
TEST_F(DataFilesAtExit, StartNamesTheFilesNotReadCompletely) {
    ts.dir.Write("CURPRIC.qzl", WithLine(Shipped("CURPRIC.qzl"), 2, "11.35x"));
    ts.dir.Write("USRPRIC.qzl", "");
    std::filesystem::remove(ts.dir.path() / "KVMA_PRIC.qzl");
    Load();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt,
              "These files could not be read completely:\r\n\"CURPRIC.qzl\"\r\n\"KVMA_PRIC.qzl\"\r\n\"USRPRIC.qzl\"\r\n"
              "Their missing values are shown as 0 until entered.");
    EXPECT_EQ(Boxes()[0].style, 48);
    EXPECT_EQ(Boxes()[0].title, "KELVRIN");
    EXPECT_EQ(s.D.CurPrices(2), 0);
    EXPECT_EQ(s.D.CurPrices(3), 14.8);
    EXPECT_EQ(s.D.UsrPrices(12), 0);
    EXPECT_NE(s.D.AvNpvPrices(12), 0);
    EXPECT_EQ(s.D.UA.Product(5).Name, "Sawlogs");
    // Nothing edited: none of them is rewritten.
    Unload();
    EXPECT_EQ(ts.dir.Read("CURPRIC.qzl"), WithLine(Shipped("CURPRIC.qzl"), 2, "11.35x"));
    EXPECT_EQ(ts.dir.Read("USRPRIC.qzl"), "");
    EXPECT_FALSE(ts.dir.Exists("KVMA_PRIC.qzl"));
    EXPECT_FALSE(ts.dir.Exists("CURPRIC.qzl.unreadable"));
}

TEST_F(DataFilesAtExit, StartWithEveryFileReadWholeShowsNothing) {
    Load();
    EXPECT_TRUE(Boxes().empty());
}

// The previous-run file holds the model, the stand inputs and the interest
// rate of the run. When it cannot be written at exit (here a folder stands
// under its name, which holds for root too), the exit message names it, unless
// nothing changed since the start, when nothing is lost.
TEST_F(DataFilesAtExit, APreviousRunFileThatCannotBeWrittenIsToldWhenTheRunChangedIt) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool typed;   // the user types a stand into the Grow boxes
    };
    for (const Case c : {Case{"typed", true}, Case{"untouched", false}}) {
        fs::create_directory(ts.dir.path() / "TSPRM1.dat");
        Load();
        Boxes().clear();
        if (c.typed) {
            Stand("20", "1500", "15", "30", "40", "5");
        }
        Unload();
        if (c.typed) {
            ASSERT_EQ(Boxes().size(), 1u) << c.name;
            EXPECT_EQ(Boxes()[0].prompt,
                      "The accepted changes to these files could not be saved and are lost:\r\n"
                      "\"TSPRM1.dat\": the model, the stand inputs and the interest rate of this run could not be "
                      "written (Filename refers to a directory).");
            EXPECT_EQ(Boxes()[0].style, 48);
        } else {
            EXPECT_TRUE(Boxes().empty()) << c.name;
        }
        EXPECT_TRUE(fs::is_directory(ts.dir.path() / "TSPRM1.dat")) << c.name;
        fs::remove(ts.dir.path() / "TSPRM1.dat");
    }
}
