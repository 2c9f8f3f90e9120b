// Every window of the program, opened as the main menu opens it, for the
// tests that go through them all.
#pragma once

#include "Meibo.h"
#include "Sentaku.h"
#include "Shift.h"
#include "frmAbout.h"
#include "frmBuckUp.h"
#include "frmFRT.h"
#include "frmGHJ2.h"
#include "frmKG.h"
#include "frmKinmu.h"
#include "frmKoguti.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmKyuyo3.h"
#include "frmLogin.h"
#include "frmLogin2.h"
#include "frmMItiran.h"
#include "frmMain.h"
#include "frmMeibo.h"
#include "frmMeibo2.h"
#include "frmMeibo3.h"
#include "frmMeibo5.h"
#include "frmMeibogk.h"
#include "frmMeisai2.h"
#include "frmMeisi.h"
#include "frmNippou.h"
#include "frmNippou2.h"
#include "frmOdBk.h"
#include "frmOptions.h"
#include "frmPoint.h"
#include "frmPoint2.h"
#include "frmPoint3.h"
#include "frmPost.h"
#include "frmPriMode.h"
#include "frmRecov.h"
#include "frmSMBk.h"
#include "frmSeiseki.h"
#include "frmSentaku.h"
#include "frmSentaku2.h"
#include "frmSiire.h"
#include "frmSime.h"
#include "frmSougei.h"
#include "frmSplash.h"
#include "frmUitiran.h"
#include "frmUriage.h"
#include "frmYHJ.h"
#include "frmZei2.h"
#include "frmbusyo.h"
#include "frmbusyo2.h"
#include "frmiin.h"
#include "frmiin2.h"
#include "frmiin3.h"
#include "frmiinGK.h"
#include "frmpers.h"
#include "frmpers2.h"
#include "frmtenpo.h"
#include "sonneki.h"

#include "Form.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SampleData.h"
#include "TestSupport.h"

#include <QDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A window's class name and how to make one.
using WindowMaker = std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>;

template <class W>
WindowMaker window(const char* name)
{
    return {name, [] { return std::unique_ptr<QWidget>(std::make_unique<W>()); }};
}

// Every window the main menu and the start open.
inline std::vector<WindowMaker> everyWindow()
{
    return {
        window<frmMain>("frmMain"),       window<frmSplash>("frmSplash"),   window<frmLogin>("frmLogin"),
        window<frmLogin2>("frmLogin2"),   window<Sentaku>("Sentaku"),       window<frmAbout>("frmAbout"),
        window<frmBuckUp>("frmBuckUp"),   window<frmRecov>("frmRecov"),     window<frmtenpo>("frmtenpo"),
        window<frmiin>("frmiin"),         window<frmiin2>("frmiin2"),       window<frmiin3>("frmiin3"),
        window<frmiinGK>("frmiinGK"),     window<frmKinmu>("frmKinmu"),     window<frmKoguti>("frmKoguti"),
        window<frmOptions>("frmOptions"), window<frmSime>("frmSime"),       window<frmMeibo>("frmMeibo"),
        window<frmMeibo2>("frmMeibo2"),   window<frmMeibo3>("frmMeibo3"),   window<frmMeibo5>("frmMeibo5"),
        window<frmMeibogk>("frmMeibogk"), window<frmbusyo>("frmbusyo"),     window<frmpers>("frmpers"),
        window<frmMeisi>("frmMeisi"),     window<frmbusyo2>("frmbusyo2"),   window<frmpers2>("frmpers2"),
        window<Meibo>("Meibo"),           window<frmKyuyo>("frmKyuyo"),     window<frmKyuyo2>("frmKyuyo2"),
        window<frmKyuyo3>("frmKyuyo3"),   window<frmFRT>("frmFRT"),         window<frmSMBk>("frmSMBk"),
        window<frmOdBk>("frmOdBk"),       window<Shift>("Shift"),
        window<frmNippou>("frmNippou"),   window<frmNippou2>("frmNippou2"), window<frmSiire>("frmSiire"),
        window<frmGHJ2>("frmGHJ2"),       window<frmYHJ>("frmYHJ"),         window<frmKG>("frmKG"),
        window<sonneki>("sonneki"),       window<frmMeisai2>("frmMeisai2"), window<frmSentaku>("frmSentaku"),
        window<frmSentaku2>("frmSentaku2"), window<frmPriMode>("frmPriMode"), window<frmMItiran>("frmMItiran"),
        window<frmZei2>("frmZei2"),       window<frmUitiran>("frmUitiran"), window<frmUriage>("frmUriage"),
        window<frmSeiseki>("frmSeiseki"), window<frmPost>("frmPost"),       window<frmPoint>("frmPoint"),
        window<frmPoint2>("frmPoint2"),   window<frmPoint3>("frmPoint3"),   window<frmSougei>("frmSougei"),
    };
}

// Opens w as the main menu does (loaded, without a modal loop); false when
// its loading refused to open it.
inline bool openLoaded(QWidget* w)
{
    if (auto* f = dynamic_cast<Form*>(w)) return f->showModeless();
    if (auto* m = dynamic_cast<MainForm*>(w)) return m->showMain();
    w->show();
    return true;
}

// The demonstration store, today's month of it shown; false when its store
// list cannot be read.
inline bool openDemonstrationStore()
{
    auto& g = G();
    g.TodayY = 2026;
    g.TodayM = 4;
    g.TodayD = 15;
    // The data folder, as the start makes it before anything else.
    QDir().mkpath(g.Drive + "/vorndal");
    if (!sampleSakusei()) return false;
    g.RootFolder = QStringLiteral("vorndal/sample");
    return yomiMisena(rootFile(QStringLiteral("misena.dat"))) == ReadStatus::Ok;
}
