// Checks of recorded prints against their rules.
#pragma once

#include "PrinterRecording.h"

#include <QStringList>

// The figures (texts of digits with signs, commas, stops or a yen mark) of
// a recorded print whose text runs across a vertical rule of its page at its
// line, each as "page: text x..end crosses rule x". Empty when every figure
// ends inside its box.
QStringList figuresCrossingRules(const RecordingPrinter& p);

// The same for every text of the print, captions and names included.
QStringList textsCrossingRules(const RecordingPrinter& p);
