// Checks of recorded prints against their rules.
#pragma once

#include "PrinterRecording.h"

#include <QStringList>

// The figures (texts of digits with signs, commas, stops or a yen mark) of
// a recorded print whose text runs across a vertical rule of its page at its
// line, each as "page: text x..end crosses rule x". Empty when every figure
// ends inside its box.
QStringList figuresCrossingRules(const RecordingPrinter& p);

// Every text of a recorded print (figures, dates, names, captions) that runs
// across a vertical rule of its page at its line, as figuresCrossingRules
// words it. Empty when every text ends before the next rule of its row.
QStringList textsCrossingRules(const RecordingPrinter& p);

// The figures of a recorded print that overlap another text of their page
// (a figure or any other), each pair once as "page: text x..end, y..bottom
// overlaps text x..end, y..bottom" (a text's box: its width and its line's
// height at its font). Empty when no figure touches another text. A text
// printed again on itself counts once.
QStringList figuresOverlappingTexts(const RecordingPrinter& p);

// Every pair of texts of a recorded print that overlap, as
// figuresOverlappingTexts words them.
QStringList textsOverlapping(const RecordingPrinter& p);
