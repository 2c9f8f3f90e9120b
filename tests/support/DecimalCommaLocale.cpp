/*
 * Switches the C library and Qt to German, building the locale with localedef if setlocale cannot
 * find it, and undoes both on destruction. The old settings are read before anything changes,
 * because the destructor restores them even after the constructor gave up early.
 */
#include "DecimalCommaLocale.h"

#include <QProcess>
#include <clocale>
#include <cstring>

namespace {

const char* const kName = "de_DE.UTF-8";

bool decimalComma() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

} // namespace

DecimalCommaLocale::DecimalCommaLocale()
    : m_hadLocPath(qEnvironmentVariableIsSet("LOCPATH")), m_oldDefault(QLocale())
{
    // The string setlocale returns may be overwritten by its next call, so the member keeps its
    // own copy.
    m_oldLocale = std::setlocale(LC_ALL, nullptr);
    m_oldLocPath = qgetenv("LOCPATH");
    if (!std::setlocale(LC_ALL, kName)) {
        // Not installed: compiled from its source into a folder of our own.
        m_dir = std::make_unique<QTemporaryDir>();
        QProcess def;
        def.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                                QStringLiteral("UTF-8"), m_dir->filePath(QString::fromLatin1(kName))});
        // The exit code is not looked at; the second setlocale decides whether the result is
        // usable.
        const bool made = def.waitForFinished(60000) && def.exitStatus() == QProcess::NormalExit;
        if (made) qputenv("LOCPATH", m_dir->path().toLocal8Bit());
        if (!made || !std::setlocale(LC_ALL, kName)) {
            std::setlocale(LC_ALL, m_oldLocale.constData());
            m_why = QStringLiteral("no German locale on this machine, and localedef could not make one");
            return;
        }
    }
    m_active = decimalComma();
    if (!m_active) m_why = QStringLiteral("the German locale writes no decimal comma");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    std::setlocale(LC_ALL, m_oldLocale.constData());
    // A variable that was set but empty goes back as empty, not unset.
    if (m_hadLocPath) qputenv("LOCPATH", m_oldLocPath);
    else qunsetenv("LOCPATH");
    QLocale::setDefault(m_oldDefault);
}
