// Texts of controls as the logic below the windows reads and writes them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <string>

inline std::string TextOf(const QLineEdit* box) { return box->text().toStdString(); }
inline std::string TextOf(const QLabel* label) { return label->text().toStdString(); }
inline void SetTextOf(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }
