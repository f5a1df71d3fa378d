// Window geometry is kept in twips: 15 twips per pixel at 96 dpi, scaled by the
// screen's logical dpi.
#pragma once

class QWidget;

double TwipsPerPixel(const QWidget* w = nullptr);
int TwipsToPixels(double twips, const QWidget* w = nullptr);
double PixelsToTwips(int pixels, const QWidget* w = nullptr);
