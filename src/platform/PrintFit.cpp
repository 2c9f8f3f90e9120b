#include "PrintFit.h"

#include "Printer.h"

#include <algorithm>

namespace {

// The smallest size a fitted text is printed at, in points.
constexpr double kSmallestPoints = 1.0;

} // namespace

QString textCutToWidth(const Printer& p, const QString& text, double width)
{
    if (p.TextWidth(text) <= width) return text;
    // The longest leading part that fits (the widths grow with the length):
    // a search between lo, which fits, and hi, beyond which nothing fits.
    // Its first two measures are taken where the characters' own widths
    // (each measured once in a font) put the end, which mostly settles it;
    // every part kept was measured whole.
    qsizetype lo = 0, hi = text.size() - 1;
    qsizetype guess = 0;
    for (double sum = 0; guess < hi; ++guess) {
        sum += p.TextWidth(QString(text.at(guess)));
        if (sum > width) break;
    }
    const auto fits = [&](qsizetype n) { return p.TextWidth(text.left(n)) <= width; };
    if (guess > lo && guess <= hi) {
        if (fits(guess)) lo = guess;
        else hi = guess - 1;
        const qsizetype next = lo == guess ? guess + 1 : guess - 1;
        if (next > lo && next <= hi) {
            if (fits(next)) lo = next;
            else hi = next - 1;
        }
    }
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    if (lo > 0 && text.at(lo - 1).isHighSurrogate()) --lo;
    return text.left(lo);
}

double fontSizeToFit(Printer& p, const QString& text, double width)
{
    const double size = p.FontSize();
    const double w = p.TextWidth(text);
    if (w <= width || width <= 0) return size;
    double fitted = std::max(kSmallestPoints, size * width / w);
    // The width follows the size closely but not exactly: step down until it fits.
    p.setFontSize(fitted);
    while (fitted > kSmallestPoints && p.TextWidth(text) > width) {
        fitted = std::max(kSmallestPoints, fitted - 0.1);
        p.setFontSize(fitted);
    }
    p.setFontSize(size);
    return fitted;
}

// A figure that fits at the font in use is placed by the width measured
// for it; only one wider than its room is fitted.
void printRightFitted(Printer& p, double left, double right, double y, const QString& text)
{
    if (text.isEmpty()) return;
    const double w = p.TextWidth(text);
    if (w <= right - left || right - left <= 0) {
        printAt(p, right - w, y, text);
        return;
    }
    const double size = p.FontSize();
    p.setFontSize(fontSizeToFit(p, text, right - left));
    printAt(p, right - p.TextWidth(text), y, text);
    p.setFontSize(size);
}

void printLeftFitted(Printer& p, double x, double left, double right, double y, const QString& text)
{
    if (text.isEmpty()) return;
    const double w = p.TextWidth(text);
    if (w <= right - left || right - left <= 0) {
        printAt(p, std::min(x, right - w), y, text);
        return;
    }
    const double size = p.FontSize();
    p.setFontSize(fontSizeToFit(p, text, right - left));
    printAt(p, std::min(x, right - p.TextWidth(text)), y, text);
    p.setFontSize(size);
}

void printCutAt(Printer& p, double x, double right, double y, const QString& text)
{
    const QString t = textCutToWidth(p, text, right - x);
    if (!t.isEmpty()) printAt(p, x, y, t);
}
