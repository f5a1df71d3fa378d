// The model-choice window shown at start: the ten models of the main window's
// Model menu as options, the introductory video (or its still picture), and
// "Accept   Choice", which plays the video and, one timer tick later, hands
// the chosen model to the main window.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "platform/WindowRegistry.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPaintEvent;
class QPushButton;
class QRadioButton;
class QTimer;

struct Session;

class frmModelChoice : public QWidget, public Form {
    Q_OBJECT
public:
    explicit frmModelChoice(Session& s);
    ~frmModelChoice() override;

    QWidget* widget() override { return this; }
    void FormLoad() override;
    void FormUnload(bool& cancel) override;

    void InitModelChoiceForm();
    void optModelChoice_Click(int16_t Index);
    void cmdGoToMain_Click();
    void Timer1_Timer();
    // The load step's opening of the video, run once the window is on screen
    // (or by Accept, when that comes first).
    void OpenVideo();
    bool VideoOpenPending() const { return videoPending_ || loading_; }

    // The model chosen last (0 to 9), and whether the video opened.
    int16_t ChosenModel = 0;
    bool VideoOK = false;

    // ---- Controls, by their names.
    QGroupBox* frameModelChoice = nullptr;
    std::array<QRadioButton*, 10> optModelChoice{};
    QPushButton* cmdGoToMain = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QTimer* Timer1 = nullptr;

    // The video's child window: position and size in pixels of this window.
    static constexpr int VideoLeft = 300, VideoTop = 130, VideoWidth = 400, VideoHeight = 430;

protected:
    void closeEvent(QCloseEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    void BuildControls();
    void FinishPendingUnload();
    Session& s_;
    bool loading_ = false;         // the load step is running
    bool unloadPending_ = false;   // an unload asked for while it ran
    bool pendingByUser_ = false;   // ... and the user asked for it
    bool userClosing_ = false;     // the user is closing the window
    bool videoPending_ = false;    // the video is still to be opened
    bool openQueued_ = false;      // ... and its opening has been queued
    bool acceptPending_ = false;   // Accept pressed while the video opened
};
