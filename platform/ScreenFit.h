// Keeps a top-level window whole on a screen's available area (the screen
// less its panels and docks).
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// A window placed as Qt places top-level windows: the position of its frame
// and the size of its client area.
struct WindowPlace {
    QPoint pos;
    QSize size;
    bool operator==(const WindowPlace&) const = default;
};

// The place moved and, where it must, shrunk so that the window with its
// frame lies whole inside one of the areas: the area it overlaps most, the
// first area when it overlaps none. Without areas it is returned as it is.
WindowPlace FitToAreas(const WindowPlace& place, const QMargins& frame, const QList<QRect>& areas);

// The same over the available areas of the screens, the primary screen's
// first; the frame is the window's own as far as it is known (none before the
// window is first shown).
WindowPlace FitToScreens(const QWidget* window, const WindowPlace& place);
