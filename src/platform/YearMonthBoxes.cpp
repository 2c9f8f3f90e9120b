/*
 * Builds a DateChoice, fixes the sizes of its year and month boxes and spin bars, and lays them
 * into the caller's row with a label after each pair.
 */
#include "YearMonthBoxes.h"

#include <QLabel>

DateChoice* addYearMonthBoxes(QWidget* parent, QHBoxLayout* row, const QString& monthWord)
{
    auto* d = new DateChoice(parent, true, false);
    d->setChoosesView();
    d->txy->setFixedWidth(56);
    d->VSy->setFixedSize(16, 24);
    d->txm->setFixedWidth(32);
    d->VSm->setFixedSize(16, 24);
    row->addWidget(d->txy);
    row->addWidget(d->VSy);
    row->addWidget(new QLabel(QStringLiteral("年"), parent));
    row->addWidget(d->txm);
    row->addWidget(d->VSm);
    row->addWidget(new QLabel(monthWord, parent));
    return d;
}
