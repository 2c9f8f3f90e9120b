/*
 * Selects the Points kind; the shared frame does the rest.
 */
#include "frmPoint.h"

frmPoint::frmPoint(QWidget* parent) : frmPointFrame(PointTableKind::Points, parent) {}
