// The nomination-back table of a store (smbk.dat): steps of an upper point
// limit and a back rate, and the flag "給料スライドのポイント計算にオーダーの
// ポイントも含める".
#pragma once

#include "BackTableForm.h"

class frmSMBk : public BackTableForm {
    Q_OBJECT
public:
    explicit frmSMBk(QWidget* parent = nullptr);

protected:
    BackTable table() const override;
    qint16& flag() const override;
    ReadStatus readTable(const QString& path) override;
    bool writeTable(const QString& path) override;
    void clearTable() override;
    QString fileName() const override { return QStringLiteral("smbk.dat"); }
    QString saveQuestionText() const override { return QStringLiteral("指名バック設定に変更があります。保存しますか？"); }
    QStringList headers() const override;
};
