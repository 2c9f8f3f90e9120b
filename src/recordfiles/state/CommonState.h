// The drive and root, today and the chosen date, and the other values that
// every part of the program shares.
#pragma once

#include "Bounds.h"
#include <QDate>
#include <QString>

struct CommonState {
    QString Drive;       // folder standing for the data drive
    QString RootFolder;  // "vorndal" or "vorndal/sample"
    qint16 YomiErr = 0;  // 1 after the first name of a month file failed
    qint32 LoopI = 0, LoopJ = 0, LoopK = 0, LoopL = 0, LoopM = 0;

    qint16 TodayY = 0, TodayM = 0, TodayD = 0;
    qint16 SelYear = 0, SelMonth = 0, SelDay = 0;
    qint16 YomiYear = 0, YomiMonth = 0; // the month now loaded
    qint32 Nissu = 0;                   // days of the shown month
    qint16 ZeiRituNow = 0;              // tax rate of the day being computed
    // Today as the start set it (TodayY, TodayM, TodayD); the system's date
    // when those make no date.
    QDate today() const
    {
        const QDate d(TodayY, TodayM, TodayD);
        return d.isValid() ? d : QDate::currentDate();
    }
};
