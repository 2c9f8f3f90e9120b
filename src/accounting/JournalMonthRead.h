// The month reads into a window's own buffer now live in the record files;
// this name stays for code that still includes it.
#pragma once

#include "OwnMonthRead.h"
