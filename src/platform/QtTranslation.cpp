/*
 * Puts the texts of Qt's own dialogs into Japanese through two translators owned by the
 * application: Qt's qtbase_ja catalogue and a table held in this file. A lookup goes to the table
 * first, and a text it does not hold passes on to the catalogue. Both translators carry fixed
 * object names, by which a repeated call of installQtJapanese finds those of the call before.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace {

struct QtText {
    const char* context;
    const char* source;
    const char* disambiguation; // nullptr: none
    // UTF-8. A "%1" in the source must stay in the translation, since Qt's code fills it in after
    // the lookup.
    const char* japanese;
};

// Texts of Qt's dialogs that Qt's Japanese translation leaves in English,
// by the context, source text and disambiguation Qt's code asks with.
const QtText kQtTexts[] = {
    // The print dialog's options.
    {"QPrintSettingsOutput", "Pages", nullptr, "ページ指定"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     nullptr,
     "ページまたはページの範囲をカンマで区切って指定します。範囲は二つの番号をハイフンでつないで指定します。"
     "例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
    {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "両面印刷"},
    {"QPrintSettingsOutput", "Off", nullptr, "しない"},
    {"QPrintSettingsOutput", "Long side binding", nullptr, "長辺綴じ"},
    {"QPrintSettingsOutput", "Short side binding", nullptr, "短辺綴じ"},
    {"QPrintDialog", "Invalid Pages Definition", nullptr, "ページ指定の誤り"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges "
     "and make sure ranges do not intersect with each other.",
     nullptr,
     "%1 は正しい書き方ではありません。ページと範囲は「,」で区切り、範囲は「-」で示し、"
     "範囲どうしが重ならないようにしてください。"},
    {"QPrintDialog", "Duplex Settings Conflicts", nullptr, "両面印刷の設定の競合"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?", nullptr,
     "両面印刷の設定が競合しています。修正しますか?"},
    // The printer properties.
    {"QPrintPropertiesWidget", "Advanced", nullptr, "詳細設定"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.", nullptr,
     "一部のオプションが競合しています。修正してください。"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", nullptr, "ページ設定の競合"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?", nullptr,
     "ページ設定のオプションが競合しています。修正しますか?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", nullptr, "詳細設定の競合"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?", nullptr,
     "一部の詳細設定が競合しています。修正しますか?"},
    // The kinds of entry in the file dialog.
    {"QAbstractFileIconProvider", "Drive", nullptr, "ドライブ"},
    {"QAbstractFileIconProvider", "File", nullptr, "ファイル"},
    {"QAbstractFileIconProvider", "Folder", "All other platforms", "フォルダー"},
    {"QAbstractFileIconProvider", "Shortcut", "All other platforms", "ショートカット"},
    {"QAbstractFileIconProvider", "Unknown", nullptr, "不明"},
};

// Null and "" count as equal, so an entry with nullptr matches whichever of the two Qt passes for
// no disambiguation.
bool same(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// The program's own translation of Qt's texts (the table above).
class QtTextTable : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        (void)n;
        if (!context || !sourceText) return QString();
        for (const QtText& t : kQtTexts) {
            // All three must match exactly: "Folder" asked with "All other platforms" gives フォルダー,
            // but asked without a disambiguation it finds nothing here.
            if (same(t.context, context) && same(t.source, sourceText) && same(t.disambiguation, disambiguation))
                return QString::fromUtf8(t.japanese);
        }
        // Null, not merely empty: Qt asks the next translator only after a null result, and would
        // show an empty one as blank text.
        return QString();
    }
    // The base class calls a translator with no loaded data empty, and installTranslator returns
    // false for an empty one.
    bool isEmpty() const override { return false; }
};

const char* const kQtName = "qtJapanese";
const char* const kTableName = "qtJapaneseTable";

} // namespace

bool installQtJapanese(QCoreApplication& app)
{
    // Both translators are looked up as QTranslator, so only the name tells them apart.
    bool found = app.findChild<QTranslator*>(QString::fromLatin1(kQtName), Qt::FindDirectChildrenOnly) != nullptr;
    if (!found) {
        auto* translator = new QTranslator(&app);
        translator->setObjectName(QString::fromLatin1(kQtName));
        if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator)) {
            found = true;
        } else {
            // A child under this name therefore means a loaded and installed catalogue, and a
            // later call tries again after a failure.
            delete translator;
        }
    }
    // After Qt's translation, so that it is asked first.
    delete app.findChild<QTranslator*>(QString::fromLatin1(kTableName), Qt::FindDirectChildrenOnly);
    // QTranslator's destructor takes the old table out of the application's list, so repeated
    // calls leave just one, again in front.
    auto* table = new QtTextTable(&app);
    table->setObjectName(QString::fromLatin1(kTableName));
    QCoreApplication::installTranslator(table);
    // Speaks for the catalogue alone: on false the table is still in use.
    return found;
}
