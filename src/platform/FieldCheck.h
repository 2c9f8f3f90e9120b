// A typed number checked against the field it will be stored in.
//
// acceptFieldValue returns true when v fits r (FieldRange.h); otherwise it
// tells the user the range allowed ("入力できる値は … から … までです。",
// an exclamation box) and returns false: the caller then keeps the value the
// box or cell held and stores nothing.
#pragma once

#include "FieldRange.h"

bool acceptFieldValue(double v, const FieldRange& r);
