// Qt's own printer dialog speaks Japanese once Qt's translation is installed.
#include "QtPrinters.h"
#include "QtTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtTranslation, PrinterDialogButtonsReadInJapanese)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm";
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "Qt's Japanese translation is not installed (" << file.toStdString()
                     << "); scripts/install-deps installs it";
    ASSERT_TRUE(installQtJapanese(*qApp));
    EXPECT_TRUE(installQtJapanese(*qApp)); // a second time changes nothing
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        QStringList texts;
        for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            if (!b->text().isEmpty()) texts << b->text().remove('&');
        ASSERT_FALSE(texts.isEmpty());
        for (const char* english : {"Print", "Cancel", "Options >>", "Options <<", "Properties"})
            EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english << " in " << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(" | ").toStdString();
    }
    // The other tests of this program see Qt's own texts again.
    auto* translator = qApp->findChild<QTranslator*>("qtJapanese", Qt::FindDirectChildrenOnly);
    ASSERT_NE(translator, nullptr);
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
