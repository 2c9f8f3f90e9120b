/*
 * Reads the list files one after another into the shared tables and, after each read, lifts the
 * matching ID counter to the largest ID found there. Counters only go up, so one already ahead of
 * the data stays as it is. The store list is read before the per-store files because its count
 * drives their loop. The tables are only borrowed and get their former contents back on return,
 * while the counters keep their new values.
 */
#include "IdRecovery.h"

#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SharedState.h"
#include "StoreSettingsFiles.h"

#include <algorithm>
#include <tuple>

namespace {

// Keeps copies of shared tables and puts them back at the end of the scope.
template <class... T>
class KeepTables {
public:
    explicit KeepTables(T&... v) : m_refs(v...), m_copies(v...) {}
    // Assigning to a tuple of references writes through them, so this copies the saved values into
    // the live tables, on an early exit too.
    ~KeepTables() { m_refs = m_copies; }
    KeepTables(const KeepTables&) = delete;
    KeepTables& operator=(const KeepTables&) = delete;

private:
    std::tuple<T&...> m_refs;
    std::tuple<T...> m_copies;
};

// With counter 5, IDs 3, 9, 7 and a count of 2, the counter becomes 9; the third entry is not
// looked at. changed is only ever set, so one flag can gather the result of many calls.
template <class Ids>
void raiseTo(qint32& counter, const Ids& ids, qint64 count, bool& changed)
{
    // A count below zero reads nothing, and one beyond the table stops at its end.
    const qint64 n = std::clamp<qint64>(count, 0, static_cast<qint64>(ids.size()));
    for (qint64 i = 0; i < n; ++i) {
        const qint32 id = ids[static_cast<std::size_t>(i)];
        if (id > counter) {
            counter = id;
            changed = true;
        }
    }
}

// As raiseTo, for tables whose rows are records carrying their own Id.
template <class Recs>
void raiseToRecords(qint32& counter, const Recs& recs, qint64 count, bool& changed)
{
    const qint64 n = std::clamp<qint64>(count, 0, static_cast<qint64>(recs.size()));
    for (qint64 i = 0; i < n; ++i) {
        const qint32 id = recs[static_cast<std::size_t>(i)].Id;
        if (id > counter) {
            counter = id;
            changed = true;
        }
    }
}

} // namespace

bool raiseIdCountersFromData()
{
    SharedState& g = G();
    // Must stand before the first read. A table filled below but not listed here would be left
    // holding the last file read into it.
    KeepTables keep(g.TenpoCount, g.TenpoName, g.TenpoId, g.TenpoAdr1, g.TenpoAdr2, g.TenpoAdr3,
                    g.TenpoBanti, g.TenpoTel, g.TenpoFax, g.TenpoYubin, g.KanriCount, g.KanriName, g.KanriId,
                    g.KouzaCount, g.KouzaName, g.KouzaId, g.SiireCount, g.SiireName, g.SiireId, g.SiireKubun,
                    g.SiireSimebi, g.SiireTenpo, g.SiireTuki, g.TekiyouCount, g.TekiyouName, g.TekiyouId, g.TyCount,
                    g.TyName, g.TyId, g.TyOya, g.MeiboCount, g.MeiboData, g.KokyakuCount, g.KokyakuData,
                    g.KinmuCount, g.KinmuId, g.KinmuName, g.KinmuMark, g.KinmuTime, g.FrtCount, g.FrtData);
    bool changed = false;
    // Only what a read really holds counts (a failed read leaves its count 0
    // or at the rows read).
    auto read = [&](const QString& path, ReadStatus (*reader)(const QString&)) { reader(path); };
    read(rootFile("kanri.dat"), yomiKanri);
    raiseTo(g.IdKanri, g.KanriId, g.KanriCount, changed);
    read(rootFile("kouza.dat"), yomiKouza);
    raiseTo(g.IdKouza, g.KouzaId, g.KouzaCount, changed);
    read(rootFile("siire.dat"), yomiSiire);
    raiseTo(g.IdSiire, g.SiireId, g.SiireCount, changed);
    read(rootFile("tekiyou.dat"), yomiTekiyou);
    raiseTo(g.IdTekiyou, g.TekiyouId, g.TekiyouCount, changed);
    read(rootFile("ty.dat"), yomiTy);
    raiseTo(g.IdTy, g.TyId, g.TyCount, changed);
    read(rootFile("misena.dat"), yomiMisena);
    raiseTo(g.IdTenpo, g.TenpoId, g.TenpoCount, changed);

    const qint32 stores = std::clamp<qint32>(g.TenpoCount, 0, static_cast<qint32>(g.TenpoName.size()));
    for (qint32 i = 0; i < stores; ++i) {
        // A store without a folder has no files to read.
        const StoreFolder folder = storeFolder(i);
        if (!folder) continue;
        read(*folder + "meibo.dat", yomiMeibo);
        // Roster and customers draw on the same counter, so it ends at or above the largest ID of
        // both.
        raiseToRecords(g.IdKojin, g.MeiboData, g.MeiboCount, changed);
        read(*folder + "meibok.dat", yomiMeibok);
        raiseToRecords(g.IdKojin, g.KokyakuData, g.KokyakuCount, changed);
        read(*folder + "kinmu.dat", yomiKinmu);
        raiseTo(g.IdKinmu, g.KinmuId, g.KinmuCount, changed);
        read(*folder + "frt.dat", yomiFrt);
        // frt.dat holds rows 0 .. FrtCount; the spare row's ID counts too.
        raiseToRecords(g.IdFrt, g.FrtData, qint64(g.FrtCount) + 1, changed);
    }
    return changed;
}

QString idCountersRebuiltMessage()
{
    return QStringLiteral("IDファイル(ttid.dat)が壊れていたため、登録済みのデータから"
                          "IDの番号を設定し直しました。");
}
