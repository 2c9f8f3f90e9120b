#include "YearMonthBoxes.h"

#include "Months.h"

#include <QLabel>

YearMonthBoxes makeYearMonthBoxes(QWidget* parent)
{
    YearMonthBoxes b;
    b.txy = new TextBox(parent);
    b.txy->setChoosesView();
    b.VSy = new SpinBar(firstYear, lastYear, parent);
    b.txm = new TextBox(parent);
    b.txm->setChoosesView();
    b.VSm = new SpinBar(0, 13, parent);
    b.txy->setNumberField(kYearField);
    b.txm->setNumberField(kMonthField);
    return b;
}

YearMonthBoxes addYearMonthBoxes(QWidget* parent, QHBoxLayout* row, const QString& monthWord)
{
    const YearMonthBoxes b = makeYearMonthBoxes(parent);
    b.txy->setFixedWidth(56);
    b.VSy->setFixedSize(16, 24);
    b.txm->setFixedWidth(32);
    b.VSm->setFixedSize(16, 24);
    row->addWidget(b.txy);
    row->addWidget(b.VSy);
    row->addWidget(new QLabel(QStringLiteral("年"), parent));
    row->addWidget(b.txm);
    row->addWidget(b.VSm);
    row->addWidget(new QLabel(monthWord, parent));
    return b;
}
