/*
 * Gives the two back-rate windows their tables, flags, file routines and texts, while
 * BackTableForm does the editing and saving through these overrides. The tables live in the shared
 * state, so an edit changes them at once and the file only at a save.
 */
#include "SharedState.h"
#include "StoreSettingsFiles.h"
#include "frmOdBk.h"
#include "frmSMBk.h"

frmSMBk::frmSMBk(QWidget* parent) : BackTableForm(1, parent)
{
    setWindowTitle(QStringLiteral("指名バック率の設定"));
    buildLayout(QStringLiteral("給料スライドのポイント計算にオーダーのポイントも含める"),
                {QStringLiteral("上限ポイント数"), QStringLiteral("バック率")});
}

// The struct holds pointers, so even a copy of it edits the shared arrays.
BackTable frmSMBk::table() const { return {&G().SmbkCount, &G().SmbkPoint, {&G().SmbkRitu}}; }
qint16& frmSMBk::flag() const { return G().SmbkFlag; }
ReadStatus frmSMBk::readTable(const QString& path) { return yomiSmbk(path); }
bool frmSMBk::writeTable(const QString& path) { return hozonSmbk(path); }
void frmSMBk::clearTable() { clearSmbk(); }
QStringList frmSMBk::headers() const { return {QStringLiteral("ポイント"), QStringLiteral("バック率（％）")}; }

frmOdBk::frmOdBk(QWidget* parent) : BackTableForm(2, parent)
{
    setWindowTitle(QStringLiteral("オーダーバック率の設定"));
    buildLayout(QStringLiteral("オーダーバックの計算に用いるポイントに指名のポイントも加える"),
                {QStringLiteral("上限ポイント数"), QStringLiteral("合計ポイントバック率"),
                 QStringLiteral("平均ポイントバック率")});
}

// The order of the rates is the grid's: column 1 edits OdbkRitu, column 2 OdbkRituHeikin.
BackTable frmOdBk::table() const
{
    return {&G().OdbkCount, &G().OdbkPoint, {&G().OdbkRitu, &G().OdbkRituHeikin}};
}
qint16& frmOdBk::flag() const { return G().OdbkFlag; }
ReadStatus frmOdBk::readTable(const QString& path) { return yomiOdbk(path); }
bool frmOdBk::writeTable(const QString& path) { return hozonOdbk(path); }
void frmOdBk::clearTable() { clearOdbk(); }
// Hyouji() reads 1 + 2 = 3 headings, limit first; a shorter list would be indexed past its end.
QStringList frmOdBk::headers() const
{
    return {QStringLiteral("ポイント"), QStringLiteral("合計Pバック率（％）"), QStringLiteral("平均Pバック率（％）")};
}
