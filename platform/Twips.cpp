/*
 * The conversions rest on TwipsPerPixel, which divides 1440 twips per inch by the dpi of the
 * widget's screen, else of the primary screen, else 96. At 120 dpi a pixel is 12 twips.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

double TwipsPerPixel(const QWidget* w) {
    const QScreen* sc = w ? w->screen() : nullptr;   // looked up once: it is not cheap
    if (!sc) sc = QGuiApplication::primaryScreen();
    const double dpi = sc ? sc->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int TwipsToPixels(double twips, const QWidget* w) {
    // Rounds to the nearest pixel: 100 twips at 96 dpi are 6.67 and give 7.
    return static_cast<int>(std::lround(twips / TwipsPerPixel(w)));
}

double PixelsToTwips(int pixels, const QWidget* w) { return pixels * TwipsPerPixel(w); }

void PlaceTwips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(TwipsToPixels(left, w), TwipsToPixels(top, w), TwipsToPixels(width, w),
                   TwipsToPixels(height, w));
}
