// The model-choice window with the recording video device: opening with and
// without the video, accepting the same or another model, closing before the
// hand-over, the model warnings, and closing the program.
#include <QAction>
#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "MainFixture.h"
#include "economics/Npv.h"
#include "platform/MediaFake.h"
#include "workbench/ModelMenu.h"
#include "workbench/frmAbout.h"
#include "workbench/frmModelChoice.h"

namespace fs = std::filesystem;

namespace {

// Captions and box titles are compared with this text character by character, spelling included.
// Window captions add three blanks, "---- MODEL IN USE :  " and the model's name to it.
const std::string kLong = "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT";

// A fake whose open or play runs a step of the test, as an event handled
// while the window yields would.
class HookedMedia : public FakeMediaDevice {
public:
    // Empty by default, which leaves the plain fake. The tests set them to lambdas that capture
    // locals by reference, so a hook is put back to nullptr once its step is over.
    std::function<void()> OnOpen, OnPlay;
    // The fake does its own work first, so the hook finds the command already recorded. The result
    // is taken before the hook runs, so a hook that closes the window does not alter what the
    // caller gets back.
    int Open(const std::string& path, const std::string& alias, QWidget* parent) override {
        const int rc = FakeMediaDevice::Open(path, alias, parent);
        if (OnOpen) OnOpen();
        return rc;
    }
    int Play(const std::string& alias, int from, int to) override {
        const int rc = FakeMediaDevice::Play(alias, from, to);
        if (OnPlay) OnPlay();
        return rc;
    }
};

class ChoiceTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The session takes ownership of the device, and media only looks at it. The pointer has
        // to be read before the move, which leaves m empty, and it is good until RemoveMedia.
        auto m = std::make_unique<HookedMedia>();
        media = m.get();
        InstallMedia(s, std::move(m));
    }
    void TearDown() override {
        // The reverse of SetUp: the device is removed last, so whatever the base class takes down
        // still finds it installed.
        MainWindowTest::TearDown();
        RemoveMedia(s);
    }

    // Decides what the window finds in the program folder, so it has to run before the window
    // opens its video. copy_file throws when the target exists, so each file can be copied once
    // per test.
    void CopyMedia(bool video, bool picture) {
        if (video) fs::copy_file(fs::path(KELVRIN_DATA_DIR) / "Spruce.avi", ts.dir.path() / "Spruce.avi");
        if (picture)
            fs::copy_file(fs::path(KELVRIN_DATA_DIR) / "Spruce_Complete.jpg", ts.dir.path() / "Spruce_Complete.jpg");
    }
    // The previous run: a model index and a stand.
    void PreviousRun(int model) {
        // The first line is the model index and the second the starting age, which comes back as
        // "20" in txtFromA. The file has to be written before Load() for the run to be picked up.
        ts.dir.Write("TSPRM1.dat", std::to_string(model) + "\r\n20\r\n30\r\n1500\r\n15\r\n40\r\n5\r\n3.5\r\n");
    }
    // Start-up: the main window loads and hands over to the model choice,
    // which opens its video once it has been drawn.
    frmModelChoice& Start() {
        // The order matters: Load() provides the main window f that the menu connection needs. The
        // reference returned at the end is good only until the window is closed and its deferred
        // deletion has run.
        Load();
        ConnectModelMenuAndResets(s, *f);
        ShowModelChoice(s);
        Drawn();
        return Choice();
    }
    // Lets the model-choice window be drawn and open its video.
    void Drawn() {
        // Runs the event loop for up to 3 seconds until nothing is pending. An unloaded window
        // ends the wait too, because a hook may close it during the opening; that test comes first
        // since Choice() dereferences the registry's pointer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ChoiceLoaded() || !Choice().VideoOpenPending(); }, 3000));
    }
    // Has no null check, so it may be called only while ChoiceLoaded() holds.
    frmModelChoice& Choice() { return *Reg().IfLoaded<frmModelChoice>(); }
    bool ChoiceLoaded() { return Reg().IsLoaded<frmModelChoice>(); }
    // Deletes at once the objects waiting from deleteLater(), which otherwise go when the event
    // loop gets to them. After this a reference to a closed window must not be used.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The model ticked in the Model menu, -1 for none.
    int Ticked() {
        for (std::size_t i = 0; i < f->MnuModel.size(); ++i)
            if (f->MnuModel[i]->isChecked()) return static_cast<int>(i);
        return -1;
    }
    int Notices() {
        int n = 0;
        // rfind with position 0 is a test for the beginning of the text, so other messages
        // recorded in the same test are not counted.
        for (const auto& b : Boxes())
            if (b.prompt.rfind("Please note the following", 0) == 0) ++n;
        return n;
    }
    // A projection in the stand table and a forest name, to see what a reset keeps.
    void GrowSomething() {
        // Leaves the main window shown. A test that wants to see the hand-over show it has to hide
        // it again first.
        f->show();
        Stand("20", "1500", "15", "30", "40", "5");
        PressGrow();
        f->txtFName->setText("Glen Moor");
        // The header and at least two more rows, so a later drop to one row can be told from a
        // table that was kept.
        ASSERT_GT(f->flxMain->Rows(), 2);
        // Comes last, so a message raised while growing is not counted against the step under
        // test.
        Boxes().clear();
    }

    HookedMedia* media = nullptr;
};

}  // namespace

TEST_F(ChoiceTest, VideoOpensAndAcceptStartsAFourSecondTimer) {
    CopyMedia(true, true);
    PreviousRun(4);
    frmModelChoice& c = Start();

    EXPECT_TRUE(c.isVisible());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(c.windowTitle().toStdString(), kLong + "   ---- MODEL IN USE :  DF - (Thinned)");
    // The menu and the option buttons must carry the same ten captions. They are not the model
    // names: entry 3 reads "NS - ((Un-Thinned)" here, while the notice calls that model "NS -
    // (UnThinned)".
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c.optModelChoice[i]->text(), f->MnuModel[i]->text()) << i;
    EXPECT_EQ(c.optModelChoice[3]->text().toStdString(), "NS - ((Un-Thinned)");
    EXPECT_EQ(c.cmdGoToMain->text().toStdString(), "Accept   Choice");
    EXPECT_EQ(c.frameModelChoice->title().toStdString(), "Model Options:");
    EXPECT_TRUE(c.optModelChoice[4]->isChecked());
    // Already set without a click: index 4 from the previous run is both ticked and taken as the
    // choice, so accepting straight away keeps that model.
    EXPECT_EQ(c.ChosenModel, 4);
    EXPECT_TRUE(c.VideoOK);
    // The picture file is there as well, but it is loaded only when the video cannot be used.
    EXPECT_TRUE(c.Image2->pixmap().isNull());
    EXPECT_FALSE(c.Timer1->isActive());

    // Opened as a child of the window, placed where it plays.
    ASSERT_EQ(media->OpenedPaths.size(), 1u);
    EXPECT_EQ(media->OpenedPaths[0], s.AppPath("Spruce.avi"));
    EXPECT_EQ(media->LastParent, &c);
    // Commands[0] is the open itself. The status comes after the placing, and its reply has a say
    // in VideoOK, as the "not ready" case below shows.
    EXPECT_EQ(media->Commands[1], "put video1 window at 300 130 400 430");
    EXPECT_EQ(media->Commands[2], "status video1 mode");

    c.cmdGoToMain->click();
    EXPECT_EQ(media->Commands.back(), "play video1 from 0 to 100");
    EXPECT_TRUE(c.Timer1->isActive());
    EXPECT_TRUE(c.Timer1->isSingleShot());
    // 4000 ms goes with a video that opened; without one the interval is 1500 ms.
    EXPECT_EQ(c.Timer1->interval(), 4000);
    // Again: the video from the start and the timer anew.
    c.cmdGoToMain->click();
    EXPECT_EQ(media->Count("play"), 2);
    EXPECT_EQ(c.Timer1->interval(), 4000);
}

// name becomes the suffix of the test's name, video says whether the file is copied, device
// whether the fake has a video device, and mode is its reply to the status command.
struct NoVideoCase {
    const char* name;
    bool video;
    bool device;
    const char* mode;
};

class ChoiceWithoutVideo : public ChoiceTest, public ::testing::WithParamInterface<NoVideoCase> {};

TEST_P(ChoiceWithoutVideo, ThePictureShowsAndTheTimerIsShorter) {
    const NoVideoCase& k = GetParam();
    CopyMedia(k.video, true);
    // Both settings have to be in place before Start(), which already opens the video and asks for
    // its mode.
    media->DeviceAvailable = k.device;
    media->ModeReply = k.mode;
    frmModelChoice& c = Start();
    EXPECT_FALSE(c.VideoOK);
    EXPECT_FALSE(c.Image2->pixmap().isNull());
    // A video that cannot be used is an expected case: the window falls back to the picture and
    // writes no error line.
    EXPECT_EQ(Log().find("frmModelChoice"), std::string::npos);
    c.cmdGoToMain->click();
    EXPECT_EQ(media->Count("play"), 1);   // sent all the same
    EXPECT_EQ(c.Timer1->interval(), 1500);
    // The hand-over goes the same way.
    c.Timer1_Timer();
    EXPECT_EQ(Notices(), 1);
    EXPECT_TRUE(f->isVisible());
}

// Each case spoils one condition and leaves the other two good, so each is shown to be enough by
// itself to turn the video off.
INSTANTIATE_TEST_SUITE_P(Cases, ChoiceWithoutVideo,
                         ::testing::Values(NoVideoCase{"NoVideoFile", false, true, "stopped"},
                                           NoVideoCase{"NoVideoDevice", true, false, "stopped"},
                                           NoVideoCase{"ReplyWithoutStopped", true, true, "not ready"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ChoiceBadPicture : public ChoiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChoiceBadPicture, IsLoggedAndTheWindowOpens) {
    // No video is copied, so the window has to turn to the picture, which is either absent or a
    // text file under the picture's name.
    const bool garbled = GetParam();
    if (garbled) ts.dir.Write("Spruce_Complete.jpg", "not a picture");
    frmModelChoice& c = Start();
    EXPECT_FALSE(c.VideoOK);
    EXPECT_TRUE(c.Image2->pixmap().isNull());
    EXPECT_TRUE(c.isVisible());
    // The error number tells the two apart: 53 for a missing file, 481 for one that is no picture.
    // The line must appear exactly once, and the window still opens.
    EXPECT_EQ(Count(Log(), garbled ? "Error # :481  Invalid picture in line 12 in frmModelChoice_Form_Load() "
                                   : "Error # :53  File not found in line 12 in frmModelChoice_Form_Load() "),
              1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceBadPicture, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Garbled" : "Missing"); });

TEST_F(ChoiceTest, VideoInAFolderWithBlanks) {
    const fs::path folder = ts.dir.path() / "Forest Models" / "Kelvrin 2";
    fs::create_directories(folder);
    fs::copy_file(fs::path(KELVRIN_DATA_DIR) / "Spruce.avi", folder / "Spruce.avi");
    // Set before Start(), since the video's path is built from this folder. Two parts of the path
    // hold a blank, and the path has to reach the device whole.
    s.AppFolder = folder.string();
    frmModelChoice& c = Start();
    EXPECT_TRUE(c.VideoOK);
    ASSERT_EQ(media->OpenedPaths.size(), 1u);
    EXPECT_EQ(media->OpenedPaths[0], (folder / "Spruce.avi").string());
}

// The tick of one acceptance, fired by the timer itself; the notice is a
// modal box that stays open for longer than the timer's interval.
TEST_F(ChoiceTest, TheTimerFiresOnceEvenWhileTheNoticeIsOpen) {
    CopyMedia(false, true);
    // Records the box first and then keeps the event loop running, as a real modal box does, so a
    // timer still active could tick while the notice is open.
    struct SlowBoxes : RecordingMessages {
        int Show(const std::string& prompt, int style, const std::string& title) override {
            const int rc = RecordingMessages::Show(prompt, style, title);
            QTest::qWait(1800);   // the user reads the notice
            return rc;
        }
    };
    auto slow = std::make_unique<SlowBoxes>();
    // Read before the move, which empties slow. The session then owns the recorder, and the test
    // reads the boxes through this pointer.
    SlowBoxes* boxes = slow.get();
    s.Messages = std::move(slow);
    frmModelChoice& c = Start();
    c.cmdGoToMain->click();
    ASSERT_EQ(c.Timer1->interval(), 1500);
    // The tick comes at about 1500 ms and the notice holds until about 3300, so this wait returns
    // only then. A repeating timer would tick again at about 3000, inside the notice, and give a
    // second box.
    QTest::qWait(1700);   // the tick comes and the notice opens
    QTest::qWait(2000);
    int notices = 0;
    for (const auto& b : boxes->boxes)
        if (b.prompt.rfind("Please note", 0) == 0) ++notices;
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(c.Timer1->isActive());
}

TEST_F(ChoiceTest, AcceptingTheSameModelKeepsTheTableAndShowsTheNotice) {
    CopyMedia(true, true);
    PreviousRun(0);
    frmModelChoice& c = Start();
    GrowSomething();
    const int rows = f->flxMain->Rows();
    const long records = s.D.StandTable.UBound();
    f->flxMain->SetTextMatrix(0, 0, "");   // the header row is written anew
    const std::string caption = f->windowTitle().toStdString();
    // GrowSomething() showed the main window. It is hidden here so that its being visible at the
    // end proves the hand-over showed it.
    f->hide();
    s.Npv.NpvSpan = 3;
    // The array is cut down while the span is 3, so the upper bound of 3 found below can come only
    // from its being created again.
    s.D.NpvTab.ReDim(0, 0, 0, 0);

    c.cmdGoToMain->click();
    // Called by hand while the timer started by the click is still running, so the check that it
    // is inactive shows the handler stops it itself.
    c.Timer1_Timer();

    EXPECT_EQ(f->flxMain->Rows(), rows);
    EXPECT_EQ(s.D.StandTable.UBound(), records);
    EXPECT_EQ(Text(f->txtFName), "Glen Moor");
    EXPECT_EQ(Cell(0, 0), "Age");
    EXPECT_EQ(s.D.NpvTab.UBound(1), 3);   // the cash-flow arrays re-created
    EXPECT_EQ(Ticked(), 0);
    EXPECT_EQ(f->windowTitle().toStdString(), caption);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, WarnText(s));
    EXPECT_EQ(Boxes()[0].style, 64);
    EXPECT_EQ(Boxes()[0].title, kLong);
    // Handed over: hidden but loaded, the video still open, the main window up.
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(ChoiceLoaded());
    EXPECT_TRUE(media->IsOpen("video1"));
    EXPECT_FALSE(c.Timer1->isActive());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(ChoiceTest, AcceptingAnotherModelClearsTheTableAndFollowsWithTickAndCaption) {
    CopyMedia(true, true);
    PreviousRun(0);
    frmModelChoice& c = Start();
    GrowSomething();
    f->hide();

    // A radio button reacts only over its circle and text, so the click is aimed near the left
    // edge instead of at the middle, which may be blank.
    QTest::mouseClick(c.optModelChoice[6], Qt::LeftButton, {}, QPoint(8, 13));
    // The click only notes the choice. The model in use changes with the timer's tick, which is
    // why closing before it keeps the old model.
    EXPECT_EQ(c.ChosenModel, 6);
    c.cmdGoToMain->click();
    c.Timer1_Timer();

    EXPECT_EQ(s.D.Model.ModelIndex, 6);
    EXPECT_EQ(Ticked(), 6);
    EXPECT_EQ(f->windowTitle().toStdString(), kLong + "   ---- MODEL IN USE :  LPC - (Thinned)");
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "Age");
    EXPECT_EQ(s.D.StandTable.UBound(), 0);
    for (QLineEdit* b : {f->txtFromA, f->txtFromB, f->txtFromN, f->txtFromH, f->txtFromD, f->txtToA})
        EXPECT_EQ(Text(b), "") << b->objectName().toStdString();
    EXPECT_EQ(Text(f->txtByA), "1");
    EXPECT_EQ(Text(f->txtFName), "Glen Moor");   // a change of model keeps the Forest ID
    // These three work on a projection, and there is none until Grow has run again, so only Grow
    // stays enabled.
    EXPECT_FALSE(f->cmdThin->isEnabled());
    EXPECT_FALSE(f->cmdAssort->isEnabled());
    EXPECT_FALSE(f->cmdFinalCut->isEnabled());
    EXPECT_TRUE(f->cmdGrow->isEnabled());
    ASSERT_EQ(Notices(), 1);
    // The notice names the new model, so the change of model has to come before the text is put
    // together.
    EXPECT_NE(Boxes().back().prompt.find("LPC - (Thinned)"), std::string::npos);
    EXPECT_TRUE(f->isVisible());
}

class ChoiceClosed : public ChoiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChoiceClosed, BeforeTheTickTheMainWindowShowsWithThePreviousModel) {
    const bool accepted = GetParam();
    CopyMedia(false, true);   // the shorter timer
    PreviousRun(2);
    frmModelChoice& c = Start();
    // Picks 5 while 2 is in use, so a hand-over that took place in spite of the closing would show
    // in the index, the tick and the caption.
    QTest::mouseClick(c.optModelChoice[5], Qt::LeftButton, {}, QPoint(8, 13));
    ASSERT_EQ(c.ChosenModel, 5);
    if (accepted) c.cmdGoToMain->click();
    c.close();
    // The registry drops the window within close() itself, while the object goes with the deferred
    // deletion in Settle(). From there on c must not be used.
    EXPECT_FALSE(ChoiceLoaded());
    EXPECT_EQ(media->Commands.back(), "close video1");
    EXPECT_TRUE(f->isVisible());
    Settle();
    // Longer than the 1500 ms timer, so a tick left over from the acceptance would have come by
    // now.
    QTest::qWait(1700);   // no tick comes
    EXPECT_EQ(s.D.Model.ModelIndex, 2);
    EXPECT_EQ(Ticked(), 2);
    EXPECT_EQ(f->windowTitle().toStdString(), kLong + "   ---- MODEL IN USE :  NS - (Thinned)");
    EXPECT_EQ(Notices(), 0);
    EXPECT_EQ(Text(f->txtFromA), "20");   // the previous run's stand is kept
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceClosed, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "AfterAccept" : "BeforeAccept"); });

TEST_F(ChoiceTest, ClosingWhileTheVideoOpensWaitsForTheLoadStep) {
    CopyMedia(true, true);
    Load();
    if (ChoiceLoaded()) {   // the start-up opened it already: open it afresh
        Reg().Unload<frmModelChoice>();
        Settle();
    }
    // Turns null when the window is deleted, so the check at the end works whether the object is
    // gone or only hidden.
    QPointer<frmModelChoice> closed;
    media->OnOpen = [&] {
        // The user closes the window while it opens its video.
        frmModelChoice* c = Reg().IfLoaded<frmModelChoice>();
        ASSERT_NE(c, nullptr);
        closed = c;
        c->close();
        // Closing from inside the opening must not unload the window yet: its load step is still
        // running further up the call stack and goes on using it when Open returns.
        EXPECT_TRUE(Reg().IsLoaded<frmModelChoice>());
    };
    // Hidden so that the last checks can tell whether the delayed closing brings the main window
    // up.
    f->hide();
    ShowModelChoice(s);
    Drawn();
    media->OnOpen = nullptr;
    EXPECT_EQ(media->Count("open"), 1);
    EXPECT_FALSE(ChoiceLoaded());
    EXPECT_TRUE(closed.isNull() || !closed->isVisible());   // never shown again
    EXPECT_FALSE(media->IsOpen("video1"));   // closed once the load had finished
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Log().find("frmModelChoice"), std::string::npos);
}

// The window comes up first; its video opens once it has been drawn.
TEST_F(ChoiceTest, TheWindowShowsBeforeTheVideoOpens) {
    CopyMedia(true, true);
    Load();
    ConnectModelMenuAndResets(s, *f);
    ShowModelChoice(s);
    frmModelChoice& c = Choice();
    EXPECT_TRUE(c.isVisible());
    // No event has been handled since the window was shown, so it has not been drawn and the
    // opening is still pending.
    EXPECT_EQ(media->Count("open"), 0);
    EXPECT_TRUE(c.VideoOpenPending());
    Drawn();
    EXPECT_FALSE(c.VideoOpenPending());
    ASSERT_EQ(media->Commands.size(), 3u);
    EXPECT_EQ(media->Count("open"), 1);
    EXPECT_EQ(media->Commands[1], "put video1 window at 300 130 400 430");
    EXPECT_EQ(media->Commands[2], "status video1 mode");
    EXPECT_TRUE(c.VideoOK);
    // Drawn again, it opens nothing more.
    c.repaint();
    QTest::qWait(50);
    EXPECT_EQ(media->Count("open"), 1);
}

// "Accept   Choice" before the video has opened, or while it opens, plays it
// once it is open, with the video's timer.
class ChoiceEarlyAccept : public ChoiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChoiceEarlyAccept, PlaysOnceTheVideoIsOpen) {
    const bool whileOpening = GetParam();
    CopyMedia(true, true);
    Load();
    ConnectModelMenuAndResets(s, *f);
    // Set before the window is shown, so the click arrives in the middle of Open, when the command
    // is recorded but the window has not yet placed the video or asked for its mode.
    if (whileOpening) media->OnOpen = [&] { Choice().cmdGoToMain->click(); };
    ShowModelChoice(s);
    frmModelChoice& c = Choice();
    // The early case does not wait for drawing: the click itself has to leave the video opened and
    // playing by the time it returns.
    if (whileOpening)
        Drawn();
    else
        c.cmdGoToMain->click();
    media->OnOpen = nullptr;
    // One list for both cases: the play command comes after the status command even when the click
    // arrives during the open, and nothing is sent twice.
    const std::vector<std::string> expected = {"open \"" + s.AppPath("Spruce.avi") + "\" type avivideo alias video1 parent",
                                               "put video1 window at 300 130 400 430", "status video1 mode",
                                               "play video1 from 0 to 100"};
    EXPECT_EQ(media->Commands, expected);
    EXPECT_TRUE(c.VideoOK);
    EXPECT_TRUE(c.Timer1->isActive());
    EXPECT_EQ(c.Timer1->interval(), 4000);
    QTest::qWait(50);   // the window drawn now opens nothing more
    EXPECT_EQ(media->Count("open"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceEarlyAccept, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "WhileOpening" : "BeforeDrawn"); });

TEST_F(ChoiceTest, ClosingWhileAcceptYieldsHandsNothingOver) {
    CopyMedia(false, true);
    frmModelChoice& c = Start();
    // Closes the window from within its own click handler, at the point where the play command is
    // sent. The handler must then leave no timer behind that could still hand over.
    media->OnPlay = [&] { c.close(); };
    c.cmdGoToMain->click();
    media->OnPlay = nullptr;
    EXPECT_FALSE(ChoiceLoaded());
    Settle();
    QTest::qWait(1700);
    EXPECT_EQ(Notices(), 0);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(ChoiceTest, WarningsNeverReopenAClosedModelChoice) {
    CopyMedia(true, true);
    Start().close();
    Settle();
    ASSERT_FALSE(ChoiceLoaded());
    Boxes().clear();
    // The text comes from the session's model, so the notice needs no model-choice window. The
    // open count stays at the 1 from Start().
    mnuHelpWarnings_Click(s, *f);
    EXPECT_FALSE(ChoiceLoaded());
    EXPECT_EQ(media->Count("open"), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, WarnText(s));
}

TEST_F(ChoiceTest, ClosingTheProgramDoesNotShowTheMainWindowAgain) {
    CopyMedia(true, true);
    frmModelChoice& c = Start();
    c.cmdGoToMain->click();
    c.Timer1_Timer();
    ASSERT_TRUE(f->isVisible());
    // Counts Show events and returns false, so the main window still receives them. A count is
    // needed because a window shown briefly and then unloaded would leave no other trace.
    struct ShowCounter : QObject {
        int shows = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++shows;
            return false;
        }
    } counter;
    f->hide();
    f->installEventFilter(&counter);
    // Closing the model choice by itself brings the main window up, as the tests above expect.
    // While the program exits, the same unloading must not do so.
    mnuFileExit_Click(s, *f);
    EXPECT_EQ(counter.shows, 0);
    EXPECT_FALSE(ChoiceLoaded());
    EXPECT_FALSE(Reg().IsLoaded<frmMain>());
    EXPECT_FALSE(media->IsOpen("video1"));
    // Taken off while f still exists, since the deletion waits for Settle(). After that the
    // pointer is cleared so that nothing later follows it.
    f->removeEventFilter(&counter);
    Settle();
    f = nullptr;
}

TEST_F(ChoiceTest, WarningTextForEveryModel) {
    Load();
    // The line ends are part of the expected text: this mixed sequence between paragraphs and a
    // single "\r" inside them, compared exactly.
    const std::string S = "\n\r\n";
    const std::string tail = "2) Each Growth Model has been developed from Ostan data;" + S +
                             "3) Projections are best confined to ages greater than first\r"
                             "     thinning, if any, to clearfelling;";
    struct Case {
        int16_t model;
        const char* name;
        const char* height;
    };
    // The height limit goes by the letters in front and not by the thinning: models 0 and 1 share
    // 49.3, and 2 and 3 share 33.6.
    const Case cases[] = {
        {0, "SS - (Thinned)", "49.3"},    {1, "SS - (Un-thinned)", "49.3"}, {2, "NS - (Thinned)", "33.6"},
        {3, "NS - (UnThinned)", "33.6"},  {4, "DF - (Thinned)", "34.1"},    {5, "DF - (Un-thinned)", "34.1"},
        {6, "LPC - (Thinned)", "25.5"},   {7, "LPC - (Un-Thinned)", "25.5"}, {8, "SP - (Thinned)", "44.7"},
        {9, "SP - (UnThinned)", "44.7"},
    };
    for (const Case& k : cases) {
        UseModel(k.model);
        EXPECT_EQ(WarnText(s), "Please note the following with regard to use of:" + S +
                                   "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT   ---- " + S +
                                   "1) The CURRENT ACTIVE MODEL is " + k.name +
                                   "\r"
                                   "and requires mean top heights less than  " +
                                   k.height + "(m)." + S + tail)
            << "model " << k.model;
    }
    Boxes().clear();
    Warn(s, *f);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].style, 64);
    EXPECT_EQ(Boxes()[0].title, kLong);
    // Warn leaves the text, style and title in the shared state as well as showing them, and the
    // two must agree.
    EXPECT_EQ(s.D.MsgText, Boxes()[0].prompt);
    EXPECT_EQ(s.D.MsgStyle, 64);
    EXPECT_EQ(s.D.MsgTitle, kLong);
}

TEST_F(ChoiceTest, ModelMenu) {
    Load();
    ConnectModelMenuAndResets(s, *f);
    ConnectModelMenuAndResets(s, *f);   // connected once only
    GrowSomething();
    // The same model: only the header row and the cash flow are renewed.
    f->flxMain->SetTextMatrix(0, 0, "");
    const int rows = f->flxMain->Rows();
    f->MnuModel[0]->trigger();
    EXPECT_EQ(f->flxMain->Rows(), rows);
    EXPECT_EQ(Cell(0, 0), "Age");
    EXPECT_EQ(Ticked(), 0);
    // Another model from the menu.
    f->MnuModel[9]->trigger();
    EXPECT_EQ(s.D.Model.ModelIndex, 9);
    EXPECT_EQ(Ticked(), 9);
    EXPECT_EQ(f->flxMain->Rows(), 1);
    EXPECT_EQ(f->windowTitle().toStdString(), kLong + "   ---- MODEL IN USE :  SP - (UnThinned)");
    EXPECT_TRUE(Boxes().empty());   // the menu shows no notice
    // A model the catalogue does not have: its own message, tick and caption stay.
    mnuModel_Click(s, *f, 25);
    // The refused index changes neither the model nor what shows it, so 9 from the step before
    // still stands.
    EXPECT_EQ(Ticked(), 9);
    EXPECT_EQ(f->windowTitle().toStdString(), kLong + "   ---- MODEL IN USE :  SP - (UnThinned)");
    EXPECT_EQ(Cell(0, 0), "Age");
    EXPECT_FALSE(Boxes().empty());
}

TEST_F(ChoiceTest, AboutIsShownModallyOverTheMainWindowUntilOk) {
    Load();
    f->show();
    bool seen = false;
    // Queued before the call below, which does not return until the box is closed. The timer fires
    // inside the box's own event loop and presses OK there.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        seen = true;
        EXPECT_EQ(about->parentWidget(), f);
        EXPECT_TRUE(about->isModal());
        EXPECT_EQ(about->windowTitle().toStdString(), "About KELVRIN ");
        about->cmdOK->click();
    });
    mnuHelpAbout_Click(s, *f);
    // Proves the queued step got as far as finding the box; without it the checks inside could be
    // skipped unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Reg().IsLoaded<frmAbout>());
    Settle();
}
