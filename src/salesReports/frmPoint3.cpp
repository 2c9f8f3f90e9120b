/*
 * Selects Daily, which counts one day's record.
 */
#include "frmPoint3.h"

frmPoint3::frmPoint3(QWidget* parent) : frmPointFrame(PointTableKind::Daily, parent) {}
