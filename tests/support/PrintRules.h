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
