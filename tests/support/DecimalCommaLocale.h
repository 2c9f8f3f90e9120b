// A locale that writes the decimal point as a comma (German), made the
// process's own for the C library and for Qt while the object lives, as a
// clerk's environment would make it (Qt takes the C library's locale from the
// environment at start-up). When the machine lacks the compiled locale but
// has its source, it is compiled into a temporary folder first. The locales
// before are put back at the end.
//
//   DecimalCommaLocale de;
//   if (!de.active()) GTEST_SKIP() << de.why();
#pragma once

#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // The C library's locale writes "1,5" for 1.5 now.
    bool active() const { return m_active; }
    QString why() const { return m_why; }

private:
    bool m_active = false;
    QString m_why;
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_oldLocale; // the C library's locale before
    QByteArray m_oldLocPath;
    bool m_hadLocPath = false;
    QLocale m_oldDefault;
};
