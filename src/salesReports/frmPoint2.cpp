/*
 * Selects MonthlyCounts, for which the frame hides the day controls.
 */
#include "frmPoint2.h"

frmPoint2::frmPoint2(QWidget* parent) : frmPointFrame(PointTableKind::MonthlyCounts, parent) {}
