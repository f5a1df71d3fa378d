// What the thinning window shows of a thinning: the three removal boxes, the
// removal's mean DBH and mean tree volume, the three post-thinning boxes and
// the mean DBH and mean tree volume after it, joined by "|".
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <string>

#include "operations/frmThin.h"

inline std::string ThinShown(const frmThin& w) {
    std::string out;
    for (const QLineEdit* b : {w.txtRemB, w.txtRemN, w.txtRemV}) out += b->text().toStdString() + "|";
    for (const QLabel* l : {w.lblRemD, w.lblRemMV}) out += l->text().toStdString() + "|";
    for (const QLineEdit* b : {w.txtPostB, w.txtPostN, w.txtPostV}) out += b->text().toStdString() + "|";
    for (const QLabel* l : {w.lblPostD, w.lblPostMV}) out += l->text().toStdString() + "|";
    return out;
}
