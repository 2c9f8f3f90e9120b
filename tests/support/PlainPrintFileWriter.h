// The print-to-file writer of the test programs, where the program's start
// (which installs its one atomic save) does not run: the document's bytes
// written over the file behind links in one step (replaceFileWhole), and a
// failure left to runPrint to tell. The test main installs it; a test that
// needs another writer sets printFileWriter() itself and puts this back.
#pragma once

#include "PrinterQt.h"

PrintFileWriter plainPrintFileWriter();
