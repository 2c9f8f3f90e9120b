// Fonts. The window designs name the Windows Japanese fonts; the IPA fonts
// stand in for them: "ＭＳ ゴシック" -> IPAGothic, "ＭＳ Ｐゴシック" ->
// IPAPGothic, "ＭＳ 明朝" -> IPAMincho, "ＭＳ Ｐ明朝" -> IPAPMincho (also the
// half-width spellings "MS Gothic", "MS PGothic", "MS Mincho", "MS PMincho").
// A leading "@" (the vertical-writing face) is dropped. Other names are kept.
#pragma once

#include <QFont>
#include <QString>

// The installed family that stands in for a font name of the designs.
QString fontFamilyFor(const QString& designName);

// A font by design name, size in points (fractions allowed) and boldness.
QFont makeFont(const QString& designName, double points, bool bold = false);

// A text as it shows on screen: the Japanese fonts of the designs draw the
// code of "\\" as the yen sign, so every "\\" shows as "¥" (captions such
// as "時給\\", amounts formatted "\\###,###"). The text itself is unchanged.
QString shownText(const QString& text);
