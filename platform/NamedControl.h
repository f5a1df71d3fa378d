// A control of a window: named as the program knows it (its objectName, by
// which tests find it) and placed inside its parent, geometry in twips.
#pragma once

#include <QString>
#include <QWidget>

#include "Twips.h"

template <class W>
W* NamedControl(W* w, const QString& name, double left, double top, double width, double height) {
    w->setObjectName(name);
    PlaceTwips(w, left, top, width, height);
    return w;
}
