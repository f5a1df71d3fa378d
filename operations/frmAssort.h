// The fixed-class assortment window: the share of the stand volume and the
// volume per hectare in three log-diameter classes, with a line that says
// which stand state was assorted. Modeless; its buttons hide it and return to
// the window that asked, its close box unloads it.
#pragma once

#include <QDialog>

#include "platform/WindowRegistry.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;

struct Session;

class frmAssort : public QDialog, public Form {
    Q_OBJECT
public:
    explicit frmAssort(Session& s);
    ~frmAssort() override;

    QWidget* widget() override { return this; }
    // Centred on the screen, then 1500 twips higher.
    void FormLoad() override;

    // The three buttons do the same: hide the window and show the main window
    // (asked from there) or the thinning window.
    void cmdOK_Click();
    void cmdAccept_Click();
    void cmdCancel_Click();

    // ---- Controls, by their names.
    QGroupBox* Frame1 = nullptr;   // "Assortment details"
    QLabel* lblDesc = nullptr;
    QLabel* lbl20 = nullptr;
    QLabel* lbl1420 = nullptr;
    QLabel* lbl714 = nullptr;
    QLabel* lblVol = nullptr;
    QLabel* lblPct = nullptr;
    QLabel* lblVol20 = nullptr;
    QLabel* lblPct20 = nullptr;
    QLabel* lblVol1420 = nullptr;
    QLabel* lblPct1420 = nullptr;
    QLabel* lblVol714 = nullptr;
    QLabel* lblPct714 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    // Escape does what the buttons do.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    void BuildControls();
    void ReturnToCaller();
    Session& s_;
};
