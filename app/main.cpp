// Builds the session with the desktop services and loads the main window;
// its load step decides what the user sees first.
#include <QApplication>
#include <QTimer>

#include "platform/QtClipboard.h"
#include "platform/QtMessages.h"
#include "platform/QtSettings.h"
#include "platform/WindowRegistry.h"
#include "shared/Session.h"
#include "workbench/frmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("KELVRIN");
    // The program ends when its main window has been unloaded.
    QApplication::setQuitOnLastWindowClosed(false);

    Session s;
    s.AppFolder = QCoreApplication::applicationDirPath().toStdString();
    s.Messages = std::make_unique<QtMessageService>();
    s.Settings = std::make_unique<QtSettingsStore>();
    s.Clipboard = std::make_unique<QtClipboardService>();
    auto* registry = new WindowRegistry(s);
    s.Windows.reset(registry);

    frmMain& main = registry->Get<frmMain>();
    QObject::connect(&main, &QObject::destroyed, &app, &QCoreApplication::quit);

    const int rc = app.exec();
    s.Windows.reset();  // any window still loaded goes before the session
    return rc;
}
