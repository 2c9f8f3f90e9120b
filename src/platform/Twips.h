// Twips and screen pixels. Window designs give positions and sizes in twips
// (1440 per inch); the screen's logical DPI turns them into pixels (at the
// usual 96 DPI, 15 twips make one pixel). Without a screen 96 DPI is used.
#pragma once

#include <QRect>

double screenDpiX();
double screenDpiY();

// Twips to pixels, rounded to the nearest pixel.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
// Pixels to twips (exact, not rounded).
double pixelsToTwipsX(double pixels);
double pixelsToTwipsY(double pixels);

// A rectangle given in twips (left, top, width, height) in pixels.
QRect twipsRect(double left, double top, double width, double height);
