// The timber price window: the four price lists side by side, the choice of
// the active list and the editing of the user list. Shown modally from the
// main window; the price-class lookup loads it unseen when it is not loaded,
// and "Close Price Option" hides and unloads it.
#pragma once

#include <QColor>
#include <QDialog>
#include <array>
#include <cstdint>

#include "platform/WindowRegistry.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct Session;

namespace prices {
// The colours the window gives its boxes and its close button.
inline const QColor PaleYellow{255, 255, 128};
inline const QColor PaleCream{255, 255, 192};
inline const QColor White{255, 255, 255};
inline const QColor Red{255, 0, 0};
inline const QColor Black{0, 0, 0};

// The office whose wholesale price indices link the long-term average prices.
inline constexpr const char* StatisticsOffice = "Ostan Bureau of Trade Statistics";

inline constexpr int ListCount = 4;
inline constexpr int BoxCount = 52;   // 13 classes of each of the four lists
inline constexpr int FirstUserBox = 13;
inline constexpr int LastUserBox = 25;
}  // namespace prices

class frmTimberPrices : public QDialog, public Form {
    Q_OBJECT
public:
    explicit frmTimberPrices(Session& s);
    ~frmTimberPrices() override;

    QWidget* widget() override { return this; }
    // Caption, position, the boxes from the stored lists, the option of
    // PriceList (which makes that list active) and the texts.
    void FormLoad() override;

    void FillPriceBoxes();
    void SelectCurrentPriceOption();
    void SetPriceCaptions();
    // The user boxes white and open for typing (true) or pale yellow (false).
    void SetUserPricesEditable(bool& editable);
    // Whether every user box holds a price Accept Changes takes: what the key
    // filter lets through (digits and one ".") up to Misc::MaxUserPrice. The
    // first box that does not gets a FAULT message and the focus.
    bool UserPricesOK();
    // The user prices become what the user boxes show; an empty box, or one
    // holding a lone ".", shows and stores 0.
    void AcceptUserPrices();

    void cmdChangePrices_Click();
    void cmdClosePricesList_Click();
    void OptCurentPrices_Click();
    void OptUserPrices_Click();
    void OptNPVprices_Click();
    void OptKvmaPrices_Click();
    // The key filter of the price boxes: KeyAscii becomes 0 for a refused key.
    void txtTimbVal_KeyPress(int16_t Index, int16_t& KeyAscii);

    // ---- Controls, by their names.
    std::array<QLineEdit*, prices::BoxCount> txtTimbVal{};
    std::array<QLabel*, prices::BoxCount> lblTimbCat{};
    std::array<QGroupBox*, prices::ListCount> fraTimbPrice{};
    QRadioButton* OptCurentPrices = nullptr;
    QRadioButton* OptUserPrices = nullptr;
    QRadioButton* OptNPVprices = nullptr;
    QRadioButton* OptKvmaPrices = nullptr;
    QLabel* lblCTP = nullptr;
    QLabel* lblUTP = nullptr;
    QLabel* lblnpvTP = nullptr;
    QLabel* lblKVMA_TP = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* lblNote2 = nullptr;
    QLabel* lblNote_KVMA1 = nullptr;
    QLabel* lblNote_KVMA2 = nullptr;
    QPushButton* cmdChangePrices = nullptr;
    QPushButton* cmdClosePricesList = nullptr;

public slots:
    // Escape asks to close the window, as its frame does.
    void reject() override;

protected:
    // Closing through the frame is refused while the user list is being
    // edited; otherwise it hides and unloads the window.
    void closeEvent(QCloseEvent* ev) override;

private:
    void BuildControls();
    void ChooseList(int16_t list);
    Session& s_;
};

// The price window of a session, built and loaded (not shown) when it is not.
frmTimberPrices& TimberPricesWindow(Session& s);

// Lets the price-class lookup load the price window unseen when it is not
// loaded. Called once when the main window is built.
void InstallPriceWindowLoader(Session& s);

// Shows the price window modally over `owner` until it is closed.
void ShowTimberPrices(Session& s, QWidget* owner);
