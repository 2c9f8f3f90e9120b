// Qt's own dialogs speak Japanese once Qt's translation and the program's
// table of the texts it lacks are installed.
#include "QtPrinters.h"
#include "QtTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Whether a text a dialog shows is still English: ASCII only, with a word
// of two letters or more ("A4", "1 (2x1)" and "mm" in brackets pass).
bool isEnglish(QString text)
{
    text.remove('&');
    for (const QChar c : std::as_const(text))
        if (c.unicode() > 127) return false;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return text != QLatin1String("OK") && word.match(text).hasMatch();
}

// Whether the widget shows what the printer or the file system names
// (printers, papers, a printer's own options, folders), not Qt's texts.
bool showsNames(const QWidget* w)
{
    static const QStringList named = {"printers", "location", "type",   "pageSizeCombo", "paperSourceCombo",
                                      "scrollArea", "lookInCombo", "filename", "fileNameEdit"};
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (named.contains(p->objectName())) return true;
    return false;
}

// Every English text the window and its children show: titles, buttons,
// labels, group boxes, tabs, list items and tool tips.
QStringList englishTexts(QWidget* window)
{
    QStringList found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : std::as_const(widgets)) {
        if (showsNames(w)) continue;
        QStringList texts{w->toolTip()};
        if (w->isWindow()) texts << w->windowTitle();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
        for (const QString& t : std::as_const(texts))
            if (isEnglish(t)) found << QStringLiteral("%1 (%2 %3)").arg(t, w->metaObject()->className(), w->objectName());
    }
    return found;
}

// Opens the printer properties of the chosen printer and adds what they show.
void addProperties(QPrintDialog& dialog, QStringList& found)
{
    auto* properties = dialog.findChild<QAbstractButton*>("properties");
    if (!properties || !properties->isEnabled()) return;
    bool seen = false;
    QTimer::singleShot(0, &dialog, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || d == &dialog || !d->isVisible()) continue;
            found << englishTexts(d);
            seen = true;
            d->reject();
        }
    });
    properties->click();
    EXPECT_TRUE(seen);
}

} // namespace

TEST(QtTranslation, QtDialogsReadInJapanese)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm";
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "Qt's Japanese translation is not installed (" << file.toStdString()
                     << "); scripts/install-deps installs it";
    ASSERT_TRUE(installQtJapanese(*qApp));
    EXPECT_TRUE(installQtJapanese(*qApp)); // a second time changes nothing
    QStringList found;
    {
        // The print dialog with its options open, for every printer (the
        // PDF file among them) and its properties.
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        dialog.show();
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            if (b->text().contains(">>")) b->click();
        found << englishTexts(&dialog);
        addProperties(dialog, found);
        if (auto* printers = dialog.findChild<QComboBox*>("printers")) {
            for (int i = 0; i < printers->count(); ++i) {
                if (printers->itemText(i).isEmpty()) continue; // the separator
                printers->setCurrentIndex(i);
                found << englishTexts(&dialog);
                addProperties(dialog, found);
            }
        }
        QStringList buttons;
        for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) buttons << b->text().remove('&');
        EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(" | ").toStdString();
        EXPECT_TRUE(buttons.contains(QStringLiteral("しない"))) << buttons.join(" | ").toStdString();
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        QPageSetupDialog dialog(&printer);
        dialog.show();
        found << englishTexts(&dialog);
    }
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        dialog.show();
        found << englishTexts(&dialog);
    }
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
    // The kind of a folder in the file dialog's list.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("フォルダー"));

    // The other tests of this program see Qt's own texts again.
    for (const char* name : {"qtJapanese", "qtJapaneseTable"}) {
        auto* translator = qApp->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(translator, nullptr) << name;
        delete translator; // leaves the application's translators
    }
}
