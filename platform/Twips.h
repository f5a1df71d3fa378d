// Window geometry is kept in twips: 15 twips per pixel at 96 dpi, scaled by the
// screen's logical dpi.
#pragma once

class QWidget;

double TwipsPerPixel(const QWidget* w = nullptr);
int TwipsToPixels(double twips, const QWidget* w = nullptr);
// Places a control inside its parent, geometry in twips.
void PlaceTwips(QWidget* w, double left, double top, double width, double height);
double PixelsToTwips(int pixels, const QWidget* w = nullptr);
