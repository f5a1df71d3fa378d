// The user-defined products window: the five products as a table with the
// volume and percent of each for the stand state that was assorted, and the
// editing of the products. Pressing the edit toggle opens the entry frame;
// pressing it again checks the entries and, when they pass, stores them and
// assorts the same stand again. Shown modally; closing it unloads it.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "platform/WindowRegistry.h"
#include "shared/Declarations.h"

class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct Session;

class frmAssortUser : public QDialog, public Form {
    Q_OBJECT
public:
    explicit frmAssortUser(Session& s);
    ~frmAssortUser() override;

    QWidget* widget() override { return this; }
    // Centred, then 500 twips lower; the table from the stored products; the
    // entry frame hidden and disabled.
    void FormLoad() override;

    void cmdCloseform_Click();
    // The edit cycle, by the toggle's state after the user's click.
    void tglOnOff_Click();

    // Table labels from the stored products (and their Used flags).
    void ShowAssortTable();
    // Entry boxes from the stored products.
    void FillAssortInputs();
    // The checked entries become the stored products.
    void StoreAssortInputs();
    // The checks of an Accept; shows the first refusal. A run-time error in
    // them is logged and refuses the Accept.
    bool ProductLimitsOK();
    void ReadDiameters(bool& ok);
    void FillTablo(std::array<bool, 5>& flags);
    bool VerifOverlap();
    // ok is True for 0 and for 7 to 70.
    static void SmallEndInRange(int16_t& value, bool& ok);
    void txtSD_LostFocus(int Index);
    void txtBD_LostFocus(int Index);
    // Places the entry frame over the table when open is True.
    void PlaceEditFrame(bool& open);
    void LayoutTableLines();
    void SetTableColours();

    // ---- Controls, by their names. Index i belongs to product i + 1.
    QLabel* Label2 = nullptr;   // "Product name"
    QLabel* Label3 = nullptr;   // "Small End Diameter (cm)"
    QLabel* Label4 = nullptr;   // "Big End Diameter (cm)"
    QLabel* Label5 = nullptr;   // the volume heading
    QLabel* Label6 = nullptr;   // "Volume (%)"
    std::array<QLabel*, 5> lblUA{};     // lblUA_1 .. lblUA_5: names
    std::array<QLabel*, 5> lblUAsd{};   // lblUA_1sd .. : small ends
    std::array<QLabel*, 5> lblUAbd{};   // lblUA_1bd .. : big ends
    std::array<QLabel*, 5> lblVol_UA{};
    std::array<QLabel*, 5> lblVolPerCent{};
    QLabel* lblUA_Desc = nullptr;
    std::array<QFrame*, 13> Line{};   // Line1 .. Line13 at index 0 .. 12
    QPushButton* tglOnOff = nullptr;
    QPushButton* cmdCloseform = nullptr;
    QGroupBox* fraModifAssort = nullptr;
    std::array<QLabel*, 3> Label1{};
    std::array<QLineEdit*, 5> txtUA_prodTXT{};
    std::array<QLineEdit*, 5> txtSD{};
    std::array<QLineEdit*, 5> txtBD{};

public slots:
    // Escape closes the window as its close box does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

private:
    void BuildControls();
    // A refusal of the checks: the message, and the focus into the box.
    void Refuse(const std::string& text, int style, QLineEdit* focus);

    Session& s_;
    // The products as the checks read them; they reach the stored products
    // only when the Accept passes.
    UserAssortments work_;
    bool editing_ = false;
    bool trapped_ = false;   // a run-time error in the checks of this Accept
};
