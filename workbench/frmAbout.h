// The About box: the program, its maker and release, the credit for the user
// interface, and a button that starts the system's own report program when
// the machine-wide registry says where it is. Shown modally.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "platform/Registry.h"
#include "platform/WindowRegistry.h"

class QCloseEvent;
class QLabel;
class QPushButton;

struct Session;

class frmAbout : public QDialog, public Form {
    Q_OBJECT
public:
    explicit frmAbout(Session& s);
    ~frmAbout() override;

    QWidget* widget() override { return this; }
    void FormLoad() override;

    void cmdOK_Click();
    void cmdSysInfo_Click();

    // Finds and starts the system report program, or says it is unavailable.
    void StartSysInfo();
    // Reads one text or 32-bit value of the registry into KeyVal; false (and
    // KeyVal empty) when the key or the value cannot be read.
    bool GetKeyValue(reg::HKEY KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                     std::string& KeyVal);

    // The registry read by the button; an empty one unless replaced.
    RegistryAccess& Registry() { return *registry_; }
    void SetRegistry(std::unique_ptr<RegistryAccess> r) { registry_ = std::move(r); }
    // Starts a program detached, without a shell and without arguments;
    // returns whether it started. Replaced by tests.
    std::function<bool(const QString& program)> StartProgram;

    // ---- Controls, by their names.
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblQZL = nullptr;
    QLabel* lblEU = nullptr;
    QLabel* QZLimag = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* picIcon = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

public slots:
    // Escape closes the box as "OK" does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    void BuildControls();
    Session& s_;
    std::unique_ptr<RegistryAccess> registry_;
};
