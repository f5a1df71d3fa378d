// The About box: its texts, the registry lookup of the system report program
// and the registry layer it reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "platform/Registry.h"
#include "platform/WindowRegistry.h"
#include "shared/Misc.h"
#include "support/Fixtures.h"
#include "workbench/frmAbout.h"

namespace fs = std::filesystem;

namespace {

const char* const kInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char* const kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char* const kUnavailable = "System Information Is Unavailable At This Time.";

// Gives each test a session of its own. The member s refers into t, so t has to be declared first.
// The window registry and the model name are set in the constructor, before a test first asks for
// the box, because the title checked after loading contains that name.
struct AboutFixture : ::testing::Test {
    TestSession t;
    Session& s = t.s;
    AboutFixture() {
        s.Windows = std::make_unique<WindowRegistry>(s);
        s.D.Model.ModelName = "DF - (Thinned)";
    }
    frmAbout& About() { return WindowRegistry::Of(s)->Get<frmAbout>(); }

    // An executable file in the temporary folder.
    std::string Program(const std::string& relative, bool executable = true) {
        // Creates the parent folders, writes a small script that exits with 0 and returns its full
        // path. With executable false the file exists but lacks the execute bit, which separates
        // "missing" from "may not be run" in the lookup cases.
        const fs::path p = t.dir.path() / relative;
        fs::create_directories(p.parent_path());
        t.dir.Write(relative, "#!/bin/sh\nexit 0\n");
        // The add option keeps the read and write bits; the default, replace, would leave the file
        // with the owner's execute bit alone.
        if (executable) fs::permissions(p, fs::perms::owner_exec, fs::perm_options::add);
        return p.string();
    }
};

}  // namespace

// The release shown is the version the project's build file gives, with no
// copy of its own.
TEST_F(AboutFixture, ReleaseIsTheProjectsVersion) {
    const std::string build = ReadFile(fs::path(KELVRIN_DATA_DIR).parent_path() / "CMakeLists.txt");
    const std::string key = "project(kelvrin VERSION ";
    const std::size_t at = build.find(key);
    // Has to stop the test here: adding the key's length to npos would wrap round to a small
    // offset and cut out unrelated text.
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + key.size();
    // The version runs up to the next space, so "VERSION 1.0.0 " gives "1.0.0". A space must
    // therefore follow the number in the build file.
    const std::string version = build.substr(from, build.find(' ', from) - from);
    EXPECT_EQ(About().lblVersion->text().toStdString(), "Release " + version);
}

TEST_F(AboutFixture, LoadFillsTheCaptionsAndLeavesTheModelTitle) {
    // A title left over from another box, so that the last check of this test proves that loading
    // replaced it.
    s.D.MsgTitle = "YIELD CLASS information";
    frmAbout& a = About();
    EXPECT_EQ(a.windowTitle().toStdString(), "About KELVRIN ");
    EXPECT_EQ(a.lblTitle->text().toStdString(),
              "KELVRIN    by Tolmar\r\n\r\nOSTAN TARVEN MODELS FOR FOREST MANAGMENT");
    // A literal, unlike the test above that reads the build file, so it has to be changed along
    // with the project's version.
    EXPECT_EQ(a.lblVersion->text().toStdString(), "Release 1.0.0");
    const std::string credit = a.lblQZL->text().toStdString();
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // a prefix.
    EXPECT_EQ(credit.rfind("Interface produced by:\r\n\r\n", 0), 0u);
    EXPECT_NE(credit.find("\r\ne-mail: "), std::string::npos);
    // Counts line feeds, so each \r\n pair counts once; the opening checked above already holds
    // two of the five.
    EXPECT_EQ(std::count(credit.begin(), credit.end(), '\n'), 5);
    EXPECT_FALSE(a.lblEU->text().isEmpty());
    EXPECT_EQ(a.cmdSysInfo->text().toStdString(), "&System Info...");
    EXPECT_EQ(a.cmdOK->text().toStdString(), "OK");
    // A later box that relies on MsgTitle shows the model title.
    EXPECT_EQ(s.D.MsgTitle,
              "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT   ---- MODEL IN USE :  DF - (Thinned)");
}

// The picture of the box, into the build folder.
TEST_F(AboutFixture, Picture) {
    frmAbout& a = About();
    a.show();
    QApplication::processEvents();
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath("about.png");
    // A successful save is all that is checked; the pixels are not compared with anything.
    EXPECT_TRUE(a.grab().save(shot, "PNG"));
}

TEST_F(AboutFixture, OkUnloadsTheBox) {
    // No reference to the box is kept, since the click unloads it; the registry is asked
    // afterwards instead.
    About().cmdOK->click();
    EXPECT_FALSE(WindowRegistry::Of(s)->IsLoaded<frmAbout>());
}

// Which program the button starts, by what the registry holds.
TEST_F(AboutFixture, SystemReportLookup) {
    const std::string byPath = Program("tools/report/msinfo-by-path");
    const std::string folder = (t.dir.path() / "Shared Tools").string();
    const std::string inFolder = Program("Shared Tools/MSINFO32.EXE");
    // The folder exists but holds no program, so its case fails on the missing file and not on a
    // missing folder.
    const std::string emptyFolder = (t.dir.path() / "empty").string();
    fs::create_directories(emptyFolder);
    const std::string notExecutable = Program("plain/MSINFO32.EXE", false);

    struct Case {
        const char* name;
        std::string value1;   // "" when absent
        std::string value2;   // "" when absent
        std::string started;  // "" when the message is shown instead
    };
    const Case cases[] = {
        {"value 1 alone", byPath, "", byPath},
        {"value 1 wins over value 2", byPath, folder, byPath},
        {"value 2 with the program", "", folder, inFolder},
        {"value 2 without the program", "", emptyFolder, ""},
        {"neither", "", "", ""},
        // Started only from a full path to a file that may be run.
        {"value 1 relative", "msinfo-by-path", "", ""},
        {"value 1 missing file", (t.dir.path() / "gone.exe").string(), "", ""},
        {"value 1 a folder", folder, "", ""},
        {"value 1 not executable", notExecutable, "", ""},
        {"value 1 with shell words", byPath + "; rm -rf /", "", ""},
        {"value 2 program not executable", "", (t.dir.path() / "plain").string(), ""},
    };
    // Each pass installs a fresh registry holding that case's values alone, so nothing carries
    // over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmAbout& a = About();
        auto r = std::make_unique<MemoryRegistry>();
        // An empty string in the table means the value is not written at all, so the lookup meets
        // an absent value and not an empty one.
        if (!c.value1.empty()) r->SetString(reg::HKEY_LOCAL_MACHINE, kInfoKey, "PATH", c.value1);
        if (!c.value2.empty()) r->SetString(reg::HKEY_LOCAL_MACHINE, kLocationKey, "MSINFO", c.value2);
        // The box takes ownership of the registry below; this plain pointer is for looking into it
        // afterwards and is not used beyond the pass.
        MemoryRegistry* raw = r.get();
        a.SetRegistry(std::move(r));
        std::vector<std::string> started;
        // Stands in for launching a program: it records the path and reports success. It captures
        // a list that lives for one pass, so it has to be set anew in every pass.
        a.StartProgram = [&](const QString& p) {
            started.push_back(p.toStdString());
            return true;
        };
        t.msgs->boxes.clear();
        a.cmdSysInfo->click();
        if (c.started.empty()) {
            EXPECT_TRUE(started.empty());
            // Stops the test when the count is wrong, because the next lines index the first box.
            ASSERT_EQ(t.msgs->boxes.size(), 1u);
            EXPECT_EQ(t.msgs->boxes[0].prompt, kUnavailable);
            EXPECT_EQ(t.msgs->boxes[0].style, 0);
            EXPECT_EQ(t.msgs->boxes[0].title, "KELVRIN");
        } else {
            // Comparing the whole list checks both the exact path and that there was a single
            // start.
            EXPECT_EQ(started, std::vector<std::string>{c.started});
            EXPECT_TRUE(t.msgs->boxes.empty());
        }
        // Keys opened on the way must be closed again on the failing paths too.
        EXPECT_EQ(raw->OpenKeys(), 0);
        // Zero is taken to mean that no key was asked for. Otherwise the request must be for
        // reading, as machine keys refuse KEY_ALL_ACCESS.
        if (raw->LastAccess != 0) {
            EXPECT_EQ(raw->LastAccess, reg::KEY_READ);
        }
        EXPECT_TRUE(WindowRegistry::Of(s)->IsLoaded<frmAbout>());   // the box stays open
    }
}

TEST_F(AboutFixture, ProgramThatCannotBeStartedGivesTheMessage) {
    frmAbout& a = About();
    auto r = std::make_unique<MemoryRegistry>();
    // The file exists and may be run, so the lookup succeeds and the message can come from the
    // failed start alone.
    r->SetString(reg::HKEY_LOCAL_MACHINE, kInfoKey, "PATH", Program("report"));
    a.SetRegistry(std::move(r));
    a.StartProgram = [](const QString&) { return false; };
    a.StartSysInfo();
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].prompt, kUnavailable);
}

TEST_F(AboutFixture, ThisPlatformsRegistryHoldsNoValues) {
    frmAbout& a = About();
    bool started = false;
    // Assigns and returns true in one step: a call would be noted and also count as a successful
    // start.
    a.StartProgram = [&](const QString&) { return started = true; };
    s.D.MsgTitle = "unchanged";
    a.StartSysInfo();
    EXPECT_FALSE(started);
    ASSERT_EQ(t.msgs->boxes.size(), 1u);
    EXPECT_EQ(t.msgs->boxes[0].prompt, kUnavailable);
    EXPECT_EQ(s.D.MsgTitle, "unchanged");   // a box of its own, not the shared message
}

TEST_F(AboutFixture, ReadingRegistryValues) {
    frmAbout& a = About();
    auto r = std::make_unique<MemoryRegistry>();
    MemoryRegistry* raw = r.get();
    const reg::HKEY hklm = reg::HKEY_LOCAL_MACHINE;
    r->SetString(hklm, "Soft\\A", "text", "C:\\Tools\\x.exe");
    // With its closing zero byte this text takes 1024 bytes and just fits; the next one, a
    // character longer, needs 1025 and is refused.
    r->SetString(hklm, "Soft\\A", "fits", std::string(1023, 'a'));
    r->SetString(hklm, "Soft\\A", "toolong", std::string(1024, 'a'));
    // Stored lowest byte first this is 2C 1B 0A 00. The last zero is dropped, then the rest is
    // read backwards as A, 1B, 2C, giving "&hA1B2C". For the value zero, three zero bytes remain
    // and give "&h000".
    r->SetDword(hklm, "Soft\\A", "number", 0x0A1B2C);
    r->SetDword(hklm, "Soft\\A", "zero", 0);
    r->SetRaw(hklm, "Soft\\A", "binary", 3, "\x01\x02");
    a.SetRegistry(std::move(r));

    struct Case {
        const char* key;
        const char* value;
        bool ok;
        std::string expect;
    };
    const Case cases[] = {
        {"Soft\\A", "text", true, "C:\\Tools\\x.exe"},
        {"soft\\a", "TEXT", true, "C:\\Tools\\x.exe"},   // names without regard to case
        {"Soft\\A", "fits", true, std::string(1023, 'a')},
        {"Soft\\A", "toolong", false, ""},               // does not fit the buffer
        {"Soft\\A", "missing", false, ""},
        {"Soft\\B", "text", false, ""},
        // The bytes from the last to the first, each without leading zeros;
        // a last byte of zero is dropped first.
        {"Soft\\A", "number", true, "&hA1B2C"},
        {"Soft\\A", "zero", true, "&h000"},
        {"Soft\\A", "binary", true, "as passed"},       // other types leave the text alone
    };
    for (const Case& c : cases) {
        // A starting text that no read produces tells two outcomes apart: a failed read empties
        // it, while a value of another type returns true and leaves it as it was.
        std::string v = "as passed";
        EXPECT_EQ(a.GetKeyValue(hklm, c.key, c.value, v), c.ok) << c.value;
        EXPECT_EQ(v, c.expect) << c.value;
        EXPECT_EQ(raw->OpenKeys(), 0);
        EXPECT_EQ(raw->LastAccess, reg::KEY_READ);
    }
}

TEST(MemoryRegistry, MachineKeysAreReadOnlyForTheUser) {
    MemoryRegistry r;
    r.SetString(reg::HKEY_LOCAL_MACHINE, "Soft\\A", "v", "x");
    // Starts as non-zero so that the zero checked after the refusal shows that the failed open
    // cleared the handle.
    reg::HKEY h = 1;
    EXPECT_EQ(r.OpenKeyEx(reg::HKEY_LOCAL_MACHINE, "Soft\\A", 0, reg::KEY_ALL_ACCESS, h), reg::ERROR_ACCESS_DENIED);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(r.OpenKeyEx(reg::HKEY_LOCAL_MACHINE, "Soft\\A", 0, 0x2003F, h), reg::ERROR_ACCESS_DENIED);
    EXPECT_EQ(r.OpenKeyEx(reg::HKEY_LOCAL_MACHINE, "Soft\\A", 0, reg::KEY_READ, h), reg::ERROR_SUCCESS);
    std::string small(1, '\0');
    // The size works both ways: it goes in as the room in the buffer, 1, and comes back as the
    // room needed, 2, for "x" and its closing zero byte.
    uint32_t size = 1, type = 0;
    EXPECT_EQ(r.QueryValueEx(h, "v", type, small, size), reg::ERROR_MORE_DATA);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(r.CloseKey(h), reg::ERROR_SUCCESS);
    // The handle still holds its old number after closing, and both a second close and a query
    // with it must be refused.
    EXPECT_EQ(r.CloseKey(h), reg::ERROR_INVALID_HANDLE);
    EXPECT_EQ(r.QueryValueEx(h, "v", type, small, size), reg::ERROR_INVALID_HANDLE);
}
