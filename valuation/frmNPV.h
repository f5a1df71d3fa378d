// The net-present-value window: the yearly cash flow of the clear-felled
// stand, with the operations, costs and other revenues typed into its grid,
// the interest rate, the discounted values and the net present value, and a
// copy of the table to the clipboard. Modeless and owned by no window; it is
// unloaded when closed and rebuilt from the cash-flow table when opened.
//
// What it needs of the main window (its width, the stand table's ages, the
// Forest ID boxes) it finds through the window registry by the names of the
// main window and its controls.
#pragma once

#include <QWidget>
#include <string>

#include "platform/FlexGridView.h"
#include "platform/WindowRegistry.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

struct Session;

class frmNPV : public QWidget, public Form {
    Q_OBJECT
public:
    explicit frmNPV(Session& s);
    ~frmNPV() override;

    QWidget* widget() override { return this; }
    // The load steps. They never end the program: a step that fails (a
    // cash-flow table that no longer matches the stand table) is logged and
    // the window shows what the other steps built.
    void FormLoad() override;
    // Stores the rate box into InterestRate (0 when it holds no number).
    void FormUnload(bool& cancel) override;

    // NpvTab and OpText resized to the rows 0 To NpvSpan, contents kept.
    void RedimpArayNPV();
    // The grid's rows from the table: operation texts and whole euros.
    void LoadNPV_GridWithArray();

    void Form_Activate();
    // Compute: the cash flow, its discounted values and the net present value.
    void cmdNPV_Click();
    // A character typed in the grid (8 Backspace, 13 Enter, otherwise the
    // character's code point), acting on the grid's current cell.
    void NPV_Grid_KeyPress(int KeyAscii);
    void txtInterestRate_LostFocus();
    void CmdCopyToClipboard_Click();

    // The text of the last clipboard copy.
    std::string NpvTableText;

    // ---- Controls, by their names.
    FlexGridView* NPV_Grid = nullptr;
    QLabel* lblInterestRate = nullptr;
    QLineEdit* txtInterestRate = nullptr;
    QLabel* lblNPV = nullptr;
    QLineEdit* txtNPV = nullptr;
    QPushButton* cmdNPV = nullptr;
    QPushButton* cmdCopyToClipboard = nullptr;

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

private:
    void BuildControls();
    // The main window and its named controls, found through the registry.
    QWidget* MainForm() const;
    template <class W>
    W* MainControl(const char* name) const;
    // InterestRate from the rate box; false (with the message, focus back)
    // when the box holds no number.
    bool StoreRate();

    Session& s_;
    bool unloading_ = false;
    bool checkingRate_ = false;    // the rate message is open
    bool rateEdited_ = false;      // typed since the rate was last stored
};
