/*
 * Get and Save each build a short-lived QSettings through Open, picked by folder_ and the
 * application name, and address the value by the path from KeyOf. No settings object is kept
 * between calls.
 */
#include "QtSettings.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace {
constexpr const char* Organisation = "KELVRIN";

std::unique_ptr<QSettings> Open(const QString& folder, const std::string& app) {
    const QString name = QString::fromStdString(app.empty() ? std::string("KELVRIN") : app);
    if (folder.isEmpty()) return std::make_unique<QSettings>(QString(Organisation), name);
    // With folder "/tmp/s" and application "Demo" the file is "/tmp/s/Demo.ini".
    return std::make_unique<QSettings>(QDir(folder).filePath(name + ".ini"), QSettings::IniFormat);
}

QString KeyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}
}  // namespace

QtSettingsStore::QtSettingsStore() = default;
QtSettingsStore::QtSettingsStore(const QString& folder) : folder_(folder) {}

std::string QtSettingsStore::Get(const std::string& app, const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
    auto st = Open(folder_, app);
    const QString k = KeyOf(section, key);
    // The fallback is for an absent key only; a stored empty text comes back as empty.
    if (!st->contains(k)) return fallback;
    return st->value(k).toString().toStdString();
}

void QtSettingsStore::Save(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& value) {
    auto st = Open(folder_, app);
    st->setValue(KeyOf(section, key), QString::fromStdString(value));
    // Writes the value out before Save returns, so other processes can read it from then on.
    st->sync();
}
