// A store "A" (and "B") with a roster, work kinds, two order items, the
// tax-reserve rate 10 %, two managers, and today = 5 March 2026.
#pragma once

#include "FlexGridColor.h"
#include "MonthFiles.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"
#include "frmNippou.h"

#include <QFile>

class frmNippouTest : public DriveTest {
protected:
    inline static const QString kPullIn = QStringLiteral("予定表のデータを日報に吸い上げますか？");
    inline static const QString kSave = QStringLiteral("データを保存しますか");
    inline static const QString kNobodyMarked = QStringLiteral(
        "勤務に◎が付いた人がいません。追加する人の勤務の欄をクリックするか、スペースキーを押して◎を付けてください。");

    void SetUp() override
    {
        drive.makeStores({"A", "B"});
        auto& g = G();
        g.TodayY = 2026;
        g.TodayM = 3;
        g.TodayD = 5;
        g.YusenTenpo = 0;
        g.KanriCount = 2;
        g.KanriName[0] = "佐藤";
        g.KanriId[0] = 7;
        g.KanriName[1] = "鈴木";
        g.KanriId[1] = 9;
        ASSERT_TRUE(hozonKanri(rootFile("kanri.dat")));

        clearMeibo();
        addPerson(0, 101, "あい", 0, "C1");
        addPerson(1, 102, "めい", 1, "C2"); // has left
        addPerson(2, 103, "ゆな", 0, "C3");
        addPerson(3, 104, "あい", 0, "C4"); // a second "あい"
        g.MeiboCount = 4;
        ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));

        clearKinmu();
        addKind(0, 11, "早", 19, 0, 23, 0);
        addKind(1, 12, "遅", 20, 0, 2, 0);
        g.KinmuCount = 2;
        ASSERT_TRUE(hozonKinmu(storeFile(0, "kinmu.dat").value()));

        clearFrt();
        g.FrtCount = 2;
        g.FrtData[0].Name = "ボトル";
        g.FrtData[0].Id = 5;
        g.FrtData[1].Name = "フード";
        g.FrtData[1].Id = 6;
        ASSERT_TRUE(hozonFrt(storeFile(0, "frt.dat").value()));

        clearKyuyoSettei();
        g.KyuKingaku[18] = 10;
        ASSERT_TRUE(hozonHkyuyo(storeFile(0, "Hkyuyo.dat").value()));
    }

    static void addPerson(int i, qint32 id, const QString& name, qint16 left, const QString& code)
    {
        auto& m = G().MeiboData[static_cast<size_t>(i)];
        m.Id = id;
        m.TennaiMei = name;
        m.Taiten = left;
        m.CardText[56] = code;
    }
    static void addKind(int i, qint32 id, const QString& mark, int sh, int sm, int eh, int em)
    {
        auto& g = G();
        g.KinmuId[i] = id;
        g.KinmuName[i] = mark + "番";
        g.KinmuMark[i] = mark;
        g.KinmuTime[i] = {qint16(sh), qint16(sm), qint16(eh), qint16(em), 0};
    }

    QString monthPath(const QString& store, int y, int m) const
    {
        return drive.path() + "/vorndal/" + store + "/" + QString::number(y) + QString::number(m) + ".dat";
    }
    // Reads a month file of a store into NippouData.
    void readMonth(const QString& store, int y, int m)
    {
        ASSERT_EQ(yomiNippou(monthPath(store, y, m)), ReadStatus::Ok);
    }
    // Writes a month of store A from what the test put into NippouData.
    void writeMonth(int y, int m)
    {
        ASSERT_TRUE(hozonNippou(monthPath("A", y, m)));
    }

    // Opens the window on store A; the pull-in offer of an empty day is declined.
    void open(frmNippou& f, bool emptyDay = true)
    {
        MsgBoxScript s;
        if (emptyDay) s.expect(kPullIn, Msg::No, "吸い上げ確認");
        ASSERT_TRUE(f.showModeless());
    }

    // A click on cell (r, c): the cell current, its row chosen (none on the
    // headings), then the grid's click handler.
    static void click(FlexGrid* g, int r, int c, const std::function<void()>& handler)
    {
        g->setRow(r);
        g->setCol(c);
        g->setChosenRow(r >= g->FixedRows() ? r : -1);
        handler();
    }
    // Picks employee p of the picker list on row r of the attendee grid.
    static void pick(frmNippou& f, int r, int p)
    {
        click(f.Grid1, r, 1, [&] { f.Grid1_Click(); });
        f.Combo2[0]->setListIndex(p);
    }
    static void type(frmNippou& f, int r, int c, const QString& text)
    {
        click(f.Grid1, r, c, [&] { f.Grid1_Click(); });
        TextBox* box = c >= 9 ? f.Text5 : f.Text24[static_cast<size_t>(c - 2)];
        box->setText(text);
    }
};
