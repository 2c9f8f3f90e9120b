// Shared set-up of the roster and card tests: a data root with two stores,
// A (three persons, the second has left) and B (one person), managers and
// work kinds.
#pragma once

#include "Controls.h"
#include "KeptAsSaved.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QStringList>

inline MeiboRec person(const QString& name, qint32 id, qint16 taiten = 0)
{
    MeiboRec r;
    r.TennaiMei = name;
    r.Id = id;
    r.Taiten = taiten;
    return r;
}

// Writes the roster of store `s` and leaves the roster in memory empty.
inline void writeRoster(int s, const QList<MeiboRec>& people)
{
    auto& g = G();
    clearMeibo();
    for (int i = 0; i < people.size(); ++i) g.MeiboData[static_cast<size_t>(i)] = people[i];
    g.MeiboCount = qint32(people.size());
    ASSERT_TRUE(hozonMeibo(storeFile(s, "meibo.dat").value()));
    clearMeibo();
}

// Puts a roster into memory, as a caller of the card has it loaded.
inline void loadRoster(const QList<MeiboRec>& people)
{
    auto& g = G();
    clearMeibo();
    for (int i = 0; i < people.size(); ++i) g.MeiboData[static_cast<size_t>(i)] = people[i];
    g.MeiboCount = qint32(people.size());
}

inline QStringList listItems(const ListBox* l)
{
    QStringList s;
    for (int i = 0; i < l->ListCount(); ++i) s << l->List(i);
    return s;
}

inline QStringList rosterNames()
{
    QStringList s;
    for (int i = 0; i < G().MeiboCount; ++i) s << G().MeiboData[static_cast<size_t>(i)].TennaiMei;
    return s;
}

class RegistryTest : public DriveTest {
protected:
    // The roster in memory against the roster as last marked (what
    // meibo.dat would hold then): whether a card changed it, as the window
    // that saves the roster tells it.
    void markRoster() { m_roster.keep(); }
    bool rosterChanged() const { return m_roster.differs(); }
    KeptAsSaved m_roster{[] { return bytesOfFiles({{QStringLiteral("meibo.dat"), hozonMeibo}}); }};

    void SetUp() override
    {
        drive.makeStores({"A", "B"});
        auto& g = G();
        g.KanriCount = 2;
        g.KanriName[0] = "佐藤";
        g.KanriId[0] = 7;
        g.KanriName[1] = "鈴木";
        g.KanriId[1] = 3;
        ASSERT_TRUE(hozonKanri(rootFile("kanri.dat")));
        g.KinmuCount = 2;
        g.KinmuId[0] = 10;
        g.KinmuName[0] = "早番";
        g.KinmuId[1] = 40;
        g.KinmuName[1] = "遅番";
        ASSERT_TRUE(hozonKinmu(storeFile(0, "kinmu.dat").value()));
        clearKinmu();
        writeRoster(0, {person("あい", 11), person("かな", 12, 1), person("さくら", 13)});
        writeRoster(1, {person("ゆい", 21)});
        g.IdKojin = 30;
        g.YusenTenpo = 0;
    }
};
