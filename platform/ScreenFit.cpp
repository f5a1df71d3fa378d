/*
 * FitToScreens gathers the available areas and the window's frame widths; FitToAreas then works on
 * plain rectangles alone. It adds the frame to the client size, picks an area, shrinks and moves
 * the outer rectangle, and takes the frame off again for the result.
 */
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

WindowPlace FitToAreas(const WindowPlace& place, const QMargins& frame, const QList<QRect>& areas) {
    if (areas.isEmpty()) return place;
    const QRect outer(place.pos, place.size.grownBy(frame));
    QRect area = areas.front();
    long long best = 0;
    for (const QRect& a : areas) {
        const QRect common = a.intersected(outer);
        const long long overlap = static_cast<long long>(common.width()) * common.height();
        // Strictly greater, so the earlier area wins a tie.
        if (overlap > best) {
            best = overlap;
            area = a;
        }
    }
    const int width = std::min(outer.width(), area.width());
    const int height = std::min(outer.height(), area.height());
    // The width was cut to the area first, which keeps the upper bound from falling below the
    // lower one. In an area from 0 to 1000, a window 400 wide at 800 moves to 600.
    const int left = std::clamp(outer.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(outer.top(), area.top(), area.top() + area.height() - height);
    // Keeps the client at least one pixel each way when the frame alone fills the area.
    const QSize client(std::max(1, width - frame.left() - frame.right()),
                       std::max(1, height - frame.top() - frame.bottom()));
    return {QPoint(left, top), client};
}

WindowPlace FitToScreens(const QWidget* window, const WindowPlace& place) {
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) areas.append(primary->availableGeometry());
    for (QScreen* sc : QGuiApplication::screens())
        if (sc != QGuiApplication::primaryScreen()) areas.append(sc->availableGeometry());
    QMargins frame;
    if (window && window->isWindow()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    return FitToAreas(place, frame, areas);
}
