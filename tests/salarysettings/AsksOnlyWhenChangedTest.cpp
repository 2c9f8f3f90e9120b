// Every window of the salary settings asks to save only while what it holds
// differs from its file: a figure typed and typed back, a box ticked and
// unticked, then the window closed, asks nothing and writes nothing; a
// figure left changed is asked about, and はい writes it.
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "SalaryTestUtil.h"
#include "StoreSettingsFiles.h"
#include "frmFRT.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmKyuyo3.h"
#include "frmOdBk.h"
#include "frmSMBk.h"

#include <functional>
#include <memory>

namespace {

class AsksOnlyWhenChanged : public SalaryStores {
protected:
    void SetUp() override
    {
        SalaryStores::SetUp();
        writeSettings(0, [](SharedState& g) {
            g.KyuKingaku[0] = 20;
            g.KyuChk[12] = 1;
            g.SimeiKakaku[0] = 3000;
            g.KyuKingaku[33] = 5000;
        });
        auto& g = G();
        clearSmbk();
        g.SmbkCount = 2;
        g.SmbkPoint[0] = 100;
        g.SmbkRitu[0] = 10;
        g.SmbkPoint[1] = 200;
        g.SmbkRitu[1] = 20;
        ASSERT_TRUE(hozonSmbk(storeFile(0, "smbk.dat").value()));
        clearSmbk();
        clearOdbk();
        g.OdbkCount = 1;
        g.OdbkPoint[0] = 100;
        g.OdbkRitu[0] = 5;
        g.OdbkRituHeikin[0] = 3;
        ASSERT_TRUE(hozonOdbk(storeFile(0, "odbk.dat").value()));
        clearOdbk();
        clearFrt();
        g.FrtCount = 1;
        g.FrtData[0].Name = QStringLiteral("ビール");
        g.FrtData[0].Id = 1;
        g.FrtData[0].Kakaku = 1000;
        ASSERT_TRUE(hozonFrt(storeFile(0, "frt.dat").value()));
        clearFrt();
    }
};

// A rate cell of a back table: clicked, its editor takes the figure typed.
void typeRate(BackTableForm& w, int row, const QString& figure)
{
    w.grdSet->setRow(row);
    w.grdSet->setCol(1);
    w.grdSet_Click();
    retype(w.Text3, figure);
}

// The price of the first order item, the item chosen first.
void typePrice(frmFRT& w, const QString& figure)
{
    w.List1->setListIndex(0);
    retype(w.Text2, figure);
}

struct Window {
    const char* name;
    std::function<std::unique_ptr<Form>()> open;
    QString file, question, title;
    // A change as the clerk makes it, and the same figure or choice back.
    std::function<void(Form&)> change, back;
    // The change as the file holds it once saved.
    std::function<bool()> saved;
};

template <class W>
std::unique_ptr<Form> opened()
{
    auto w = std::make_unique<W>();
    EXPECT_TRUE(w->showModeless());
    return w;
}

template <class W>
W& as(Form& f)
{
    return static_cast<W&>(f);
}

} // namespace

TEST_F(AsksOnlyWhenChanged, AFigureTypedBackAsksNothingAndAChangeIsSavedOnYes)
{
    const QString settings = settingsFile(0), kyuyoQ = QStringLiteral("給料設定に変更があります。保存しますか？");
    const Window windows[] = {
        {"給料設定: an amount", opened<frmKyuyo>, settings, kyuyoQ, QStringLiteral("保存確認"),
         [](Form& f) { retype(as<frmKyuyo>(f).Text1[0], "25"); },
         [](Form& f) { retype(as<frmKyuyo>(f).Text1[0], "２０"); },
         [] { return readSettings(0) == ReadStatus::Ok && G().KyuKingaku[0] == 25; }},
        {"給料設定: a box ticked", opened<frmKyuyo>, settings, kyuyoQ, QStringLiteral("保存確認"),
         [](Form& f) { as<frmKyuyo>(f).Check[12]->click(); },
         [](Form& f) { as<frmKyuyo>(f).Check[12]->click(); },
         [] { return readSettings(0) == ReadStatus::Ok && G().KyuChk[12] == 0; }},
        {"ポイント設定", opened<frmKyuyo2>, settings, kyuyoQ, QStringLiteral("保存確認"),
         [](Form& f) { retype(as<frmKyuyo2>(f).Text2[0], "3,500"); },
         [](Form& f) { retype(as<frmKyuyo2>(f).Text2[0], "3000"); },
         [] { return readSettings(0) == ReadStatus::Ok && G().SimeiKakaku[0] == 3500; }},
        {"個人売上設定", opened<frmKyuyo3>, settings, kyuyoQ, QStringLiteral("保存確認"),
         [](Form& f) { retype(as<frmKyuyo3>(f).Text1[33], "5500"); },
         [](Form& f) { retype(as<frmKyuyo3>(f).Text1[33], "5,000"); },
         [] { return readSettings(0) == ReadStatus::Ok && G().KyuKingaku[33] == 5500; }},
        {"指名バック", opened<frmSMBk>, storeFile(0, "smbk.dat").value(),
         QStringLiteral("指名バック設定に変更があります。保存しますか？"), QStringLiteral("保存確認"),
         [](Form& f) { typeRate(as<frmSMBk>(f), 2, "25"); },
         [](Form& f) { typeRate(as<frmSMBk>(f), 2, "20"); },
         [] { return yomiSmbk(storeFile(0, "smbk.dat").value()) == ReadStatus::Ok && G().SmbkRitu[1] == 25; }},
        {"オーダーバック", opened<frmOdBk>, storeFile(0, "odbk.dat").value(),
         QStringLiteral("オーダーバック設定に変更があります。保存しますか？"), QStringLiteral("保存確認"),
         [](Form& f) { typeRate(as<frmOdBk>(f), 1, "7"); },
         [](Form& f) { typeRate(as<frmOdBk>(f), 1, "5"); },
         [] { return yomiOdbk(storeFile(0, "odbk.dat").value()) == ReadStatus::Ok && G().OdbkRitu[0] == 7; }},
        {"オーダー設定", opened<frmFRT>, storeFile(0, "frt.dat").value(), QStringLiteral("データを保存しますか"),
         QStringLiteral("確認"), [](Form& f) { typePrice(as<frmFRT>(f), "1200"); },
         [](Form& f) { typePrice(as<frmFRT>(f), "1000"); },
         [] { return yomiFrt(storeFile(0, "frt.dat").value()) == ReadStatus::Ok && G().FrtData[0].Kakaku == 1200; }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const FileOnDisk before = fileOnDisk(w.file);
        {
            std::unique_ptr<Form> f = w.open();
            w.change(*f);
            w.back(*f);
            MsgBoxScript none;
            EXPECT_TRUE(f->Unload());
        }
        EXPECT_TRUE(fileOnDisk(w.file) == before) << "written again";
        {
            std::unique_ptr<Form> f = w.open();
            w.change(*f);
            MsgBoxScript script;
            script.expect(w.question, Msg::Yes, w.title);
            EXPECT_TRUE(f->Unload());
        }
        EXPECT_TRUE(w.saved());
        writeBytes(w.file, before.bytes); // the next case starts from the file as it was
    }
}
