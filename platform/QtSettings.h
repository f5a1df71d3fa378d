// The per-user settings store on QSettings: one settings file per
// application name ("KELVRIN"), keys "<section>/<key>".
#pragma once

#include <QString>

#include "shared/Services.h"

class QtSettingsStore : public SettingsStore {
public:
    // Native per-user store, organisation "KELVRIN".
    QtSettingsStore();
    // An INI file per application in the given folder (tests and portable use).
    explicit QtSettingsStore(const QString& folder);

    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) const override;
    void Save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;

private:
    QString folder_;   // empty: the native store
};
