// The thinning window: one stand-table row before a thinning, the removals or
// the stand left after it, and the loop settings. Modeless; its buttons hide
// it and the Thin command shows it again.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/WindowRegistry.h"
#include "shared/Declarations.h"
#include "shared/Misc.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FlexGridData;
struct Session;

// What a thinning must leave for the next Grow to take it: the stand input's
// ranges of basal area (m2/ha) and stocking (stems/ha), and the faults that
// name them for a removal.
struct ThinLeaves {
    static constexpr double MinB = Misc::GrowBasalArea.low, MaxB = Misc::GrowBasalArea.high;
    static constexpr double MinN = Misc::GrowStocking.low, MaxN = Misc::GrowStocking.high;
    static constexpr const char* BasalAreaFault =
        "FAULT - Proposed thinning leads to a Basal Area outside the acceptable range [10, 100]";
    static constexpr const char* StockingFault =
        "FAULT - Proposed thinning leads to a Stocking outside the acceptable range [100, 5000]";
};

class frmThin : public QDialog, public Form {
    Q_OBJECT
public:
    explicit frmThin(Session& s);
    ~frmThin() override;

    QWidget* widget() override { return this; }
    // Empties the loop boxes.
    void FormLoad() override;

    // Whether the typed values may be used; shows the fault when not.
    bool chkThinFlds();
    // 1 basal area and stocking, 2 basal area only, 3 stocking only, 4 volume,
    // -99 none.
    int16_t ThinMethod();

    // The three Assort buttons: 0 the stand before the thinning, 1 the
    // removals, 2 the stand after the thinning.
    void cmdAssort_Click(int16_t Index);

    // "Activate Loop" ticked or not: the loop boxes and the Accept and Loop
    // buttons follow. Runs whenever the box changes, by the user or by code.
    void chkActivLoop_Click();

    // The Thin button: checks what was typed, computes the stand left by the
    // thinning and shows both sides of it. ComputeThinning tells whether the
    // window reached the computed state.
    void cmdThin_Click();
    bool ComputeThinning();
    // Shows a computed thinning; false when the display could not be
    // completed (the window then stays in the input state).
    bool ShowThin(float& Gpre, float& Npre, float& H, float& Vpre, float& Gpost, float& Npost, float& Vpost);

    // Accept commits the computed thinning to the row loaded into the window;
    // AcceptThinning tells whether every step of it completed.
    void cmdAccept_Click();
    bool AcceptThinning();
    void cmdClear_Click();
    void cmdCancel_Click();
    // Both loop boxes filled with usable values; shows the fault when not.
    bool ChkLoopFlds();
    // Accept, grow and thin again with the same volume removal up to the
    // "Thin Until" age.
    void cmdLoop_Click();

    // The stand-table row loaded into the window (Misc.frmThinLoad); Accept
    // writes the thinning to it and to no other row.
    int LoadedRow = 0;
    // Remembers row r of the stand table as it is now: its record, its flags
    // and its cells.
    void RememberLoadedRow(const FlexGridData& g, int r);
    // Whether the loaded row is still the table's last row, holding what it
    // held when it was loaded. A row deleted, harvested, grown anew or
    // otherwise changed since then is not.
    bool LoadedRowUnchanged(const FlexGridData& g) const;

    // The six input boxes written by the window itself (a load, a display,
    // Clear): their change handler leaves the window's state alone. Nests.
    class OwnWrites {
    public:
        explicit OwnWrites(frmThin& w) : w_(w) { ++w_.ownWrites_; }
        ~OwnWrites() { --w_.ownWrites_; }
        OwnWrites(const OwnWrites&) = delete;
        OwnWrites& operator=(const OwnWrites&) = delete;

    private:
        frmThin& w_;
    };

    // The window's width in twips (8745 for a single thinning, 12900 with the
    // loop frame).
    float WidthTwips() const;
    void SetWidthTwips(float twips);

    // ---- Controls, by their names.
    QGroupBox* fraThinDetails = nullptr;   // "Thinning details"
    std::array<QLabel*, 5> Label1{};       // row captions
    QGroupBox* fraPre = nullptr;           // "Pre-thin"
    QGroupBox* fraRem = nullptr;           // "Thinning"
    QGroupBox* fraPost = nullptr;          // "Post-thin"
    QLabel* lblPreB = nullptr;
    QLabel* lblPreN = nullptr;
    QLabel* lblPreV = nullptr;
    QLabel* lblPreD = nullptr;
    QLabel* lblPreMV = nullptr;
    QLineEdit* txtRemB = nullptr;
    QLineEdit* txtRemN = nullptr;
    QLineEdit* txtRemV = nullptr;
    QLabel* lblRemD = nullptr;
    QLabel* lblRemMV = nullptr;
    QLineEdit* txtPostB = nullptr;
    QLineEdit* txtPostN = nullptr;
    QLineEdit* txtPostV = nullptr;
    QLabel* lblPostD = nullptr;
    QLabel* lblPostMV = nullptr;
    std::array<QPushButton*, 3> cmdAssort{};   // pre-thin, thinning, post-thin
    QGroupBox* fraLoop = nullptr;
    QCheckBox* chkActivLoop = nullptr;
    QLabel* lblThinFreq = nullptr;
    QLineEdit* txtThinFreq = nullptr;
    QLabel* lblThinUntil = nullptr;
    QLineEdit* txtThinUntil = nullptr;
    QPushButton* cmdLoop = nullptr;
    QPushButton* cmdThin = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAccept = nullptr;

public slots:
    // Escape presses the cancel button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    void BuildControls();
    void ConnectAssortButtons();
    // A change of one of the six boxes: what was computed no longer stands
    // for what they show, so the window goes back to the input state.
    void InputChanged();
    // The six boxes and the four removal and post-thinning labels.
    std::array<std::string, 10> ShownTexts() const;
    void RestoreShownTexts(const std::array<std::string, 10>& texts);

    struct LoadedRowState {
        StandRecord record;
        bool growth = false;
        bool thinned = false;
        std::vector<std::string> cells;
    };
    LoadedRowState loaded_;
    int ownWrites_ = 0;
    Session& s_;
};
