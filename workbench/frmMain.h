// The main window: the stand input, the Grow command, the stand table and
// the summary, the Forest ID, the menus. Built by the window registry; its
// load step prepares the whole program and its unload step ends the run.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "economics/Prices.h"
#include "shared/ErrorTrap.h"
#include "operations/ThinMainLink.h"
#include "platform/FlexGridView.h"
#include "platform/WindowRegistry.h"

class QAction;
class QCloseEvent;
class QResizeEvent;
class QShowEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class ManualDrag;

struct Session;

class frmMain : public QMainWindow, public Form, public ThinMainLink {
    Q_OBJECT
public:
    explicit frmMain(Session& s);
    ~frmMain() override;

    QWidget* widget() override { return this; }
    void FormLoad() override;
    void FormUnload(bool& cancel) override;

    // The stand-table layout and the three row-flag arrays.
    void FormFmt();

    // Model menu.
    void EnableModelMenu();
    void CheckMenuItem(const std::string& menuName, int16_t index);
    int16_t GetCheckedMenuIndex(const std::string& menuName) const;

    // The stand input: reading and the two checks of a Grow request.
    void GetGrowFrom(float& Age, float& BasalArea, float& Stocking, float& TopHeight, float& ToAge, float& ByStep);
    bool ChkGrowFromFlds();
    bool ChkGrowFromBnds();
    bool ChkGrowFromBD();

    // The Grow request (also run by the thinning loop).
    void cmdGrow_Click();

    // The crop assortment of the selected growth row (the Assort button; the
    // stand table's double-click of an un-thinned model).
    void cmdAssort_Click();

    // Input field events.
    void txtFromA_LostFocus();
    void txtFromH_LostFocus();
    void txtSCArea_Change();
    void txtRedu_Change();
    // Whether the gross area and the reduction both hold what their key
    // filters let through (digits and points); otherwise the net area is
    // emptied and a box that has just come to hold other text (pasted or
    // dropped there) gets its FAULT message and the focus.
    bool AreaTextsOK(QLineEdit* changed);

    // ---- Thinning (frmMainThin.cpp): the Thin command, the threshold
    // message, and the main window's side of the thinning window.
    void cmdThin_Click();
    void TrhesholdInfo();
    // The Thin command; true when it loaded the last row into the thinning window.
    bool ThinCommand();
    FlexGridData& StandGrid() override;
    bool SetGrowFromState(float& Age, float& BasalArea, float& Stocking, float& TopHeight, float& ToAge,
                          float& ByStep) override;
    void WriteThinLine(int16_t& kind) override;
    void UpdateMAICell(int16_t& row) override;
    void AppendAsmtRows(std::string& modes) override;
    void SetGrowFromAfterThin() override;
    void ReadyToGrowOn() override;
    void ShowGrowFromSiteIndex() override;
    void ShowMainWindow() override;
    std::string GrowToText() override;
    std::string GrowStepText() override;
    void FocusGrowTo() override;
    bool GrowOn() override;
    bool ThinLastRow() override;

    // The final harvest of the last row and the button of the NPV window
    // (frmMainFinalCut.cpp).
    void cmdFinalCut_Click();
    void cmdNPV_Click();
    void ConnectFinalCutAndNpv();

    // The yield-class label.
    void LabelYC_Click();
    void LabelYC_MouseMove();

    // The summary, the clipboard copies, the Edit menu's table commands and
    // the price window (frmMainSummary.cpp).
    void cmdSwithcFlex_Click();
    void FillSummary();
    // The summary made again after the stand table changed (a Grow, a
    // thinning accepted, the final harvest, a deletion), when it was built.
    void FollowSummary();
    void CopyGrid();
    void CopySummary();
    void mnuEdit_Click(int16_t Index);
    void cmdShowTimberPrice_Click();
    void ConnectSummaryAndCopies();

    // Stand-table rows (frmMainRows.cpp): Edit > "&Delete Line(s)", the drag
    // of a growth row into the Grow-from boxes, the grid's mouse handlers.
    void DelGrid();
    void UseFlxRow();
    void flxMain_MouseDown(int Button, int Shift, float X, float Y);
    void flxMain_MouseMove();
    void flxMain_DblClick();
    // Grow, Thin, Final Harvest and Assort as the table's last row allows
    // them (after a Grow, or a deletion that left other rows last): Thin on a
    // thinned model's growth row, Grow on a thinned row or for an un-thinned
    // model, Final Harvest on a growth row, none of the three while the
    // table holds its clearfell.
    void SetCommandsForLastRow();
    // The yield class reached at clearfell age, from the table's increments.
    void ShowClearfellYieldClass();
    // The empty row a deletion of every row leaves goes before the next Grow.
    void DropEmptyRow();
    // Hooks the handlers above to the controls; run once by the constructor.
    void ConnectRowHandlers();
    ManualDrag* DragSource = nullptr;   // the drag of lblDrag

    // The window rectangle in twips.
    float LeftTwips() const;
    float TopTwips() const;
    float WidthTwips() const;
    float HeightTwips() const;

    // ---- Controls, by their names.
    // Grow from ...
    QGroupBox* fraGrowFrom = nullptr;
    QLabel* lblFromA = nullptr;
    QLineEdit* txtFromA = nullptr;
    QLabel* lblTOPH = nullptr;
    QLineEdit* txtFromH = nullptr;
    QLabel* lblN = nullptr;
    QLineEdit* txtFromN = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLabel* lblB = nullptr;
    QLineEdit* txtFromB = nullptr;
    QLabel* lblD = nullptr;
    QLineEdit* txtFromD = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblSI = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtFromVAT = nullptr;
    // Grow to ...
    QGroupBox* fraGrowTo = nullptr;
    QLabel* lblToA = nullptr;
    QLineEdit* txtToA = nullptr;
    QLabel* lblByA = nullptr;
    QLineEdit* txtByA = nullptr;
    // Commands.
    QPushButton* cmdGrow = nullptr;
    QPushButton* cmdThin = nullptr;
    QPushButton* cmdAssort = nullptr;
    QPushButton* cmdFinalCut = nullptr;
    QPushButton* cmdNPV = nullptr;
    QPushButton* cmdShowTimberPrice = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdSwithcFlex = nullptr;
    // The grids.
    QLabel* Label4 = nullptr;
    FlexGridView* flxMain = nullptr;
    FlexGridView* flxSummary = nullptr;
    QLabel* LabelYC = nullptr;
    QLabel* lblYC = nullptr;
    QLabel* lblDrag = nullptr;
    // Forest ID.
    QGroupBox* fraForestID = nullptr;
    QLabel* lblFName = nullptr;
    QLineEdit* txtFName = nullptr;
    QLabel* lblFComp = nullptr;
    QLineEdit* txtFComp = nullptr;
    QLabel* lblFSubC = nullptr;
    QLineEdit* txtFSubC = nullptr;
    QLabel* lblSCArea = nullptr;
    QLineEdit* txtSCArea = nullptr;
    QLabel* lblRedu = nullptr;
    QLineEdit* txtRedu = nullptr;
    QLabel* lblNetArea = nullptr;
    QLineEdit* txtNetArea = nullptr;
    // Menus.
    QMenu* mnuFileTop = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuEditTop = nullptr;
    std::array<QAction*, 5> mnuEdit{};
    QMenu* mnuModelTop = nullptr;
    std::array<QAction*, 10> MnuModel{};
    QMenu* mnuHelpTop = nullptr;
    QAction* mnuHelpWarnings = nullptr;
    QAction* mnuHelpAbout = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void BuildControls();
    void BuildMenus();
    void ConnectHandlers();
    void ConnectThinHandlers();
    void RestoreWindowRect();
    void StretchGrids();
    void ReadParameterFile();
    // The eight lines of the previous-run file as the window stands now; a
    // failure to read the boxes is logged at `site`, statement `line`.
    std::string ParameterText(const TrapSite& site, int line);
    // Writes the previous-run file; when it could not be written and the run
    // changed what it holds, the loss for the exit message.
    std::optional<Misc::UnsavedEdit> WriteParameterFile();
    void ShowSiteIndex();
    bool CheckHeightLimit();

    Session& s_;
    bool unloaded_ = false;
    bool grossAreaRefused_ = false;   // the gross-area box holds a text its key filter refuses
    bool reductionRefused_ = false;   // the same for the reduction box
    std::string parameterAtLoad_;   // the previous-run file's lines as the load step left the window
    bool fitOnShow_ = false;   // the restored rectangle is fitted again with its frame
};
