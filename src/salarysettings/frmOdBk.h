// The order-back table of a store (odbk.dat): steps of an upper point limit
// with a back rate by total points and one by average points, and the flag
// "オーダーバックの計算に用いるポイントに指名のポイントも加える".
#pragma once

#include "BackTableForm.h"

class frmOdBk : public BackTableForm {
    Q_OBJECT
public:
    explicit frmOdBk(QWidget* parent = nullptr);

protected:
    BackTable table() const override;
    qint16& flag() const override;
    ReadStatus readTable(const QString& path) override;
    bool writeTable(const QString& path) override;
    void clearTable() override;
    QString fileName() const override { return QStringLiteral("odbk.dat"); }
    QString saveQuestionText() const override
    {
        return QStringLiteral("オーダーバック設定に変更があります。保存しますか？");
    }
    QStringList headers() const override;
};
