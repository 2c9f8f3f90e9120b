// Every record file with its reader, its writer and its generated content,
// for the benchmarks, the fuzz targets and the crash-safe save test.
#pragma once

#include "StoreGenerator.h"

#include "LookupFiles.h"
#include "MonthFiles.h"
#include "PasswFile.h"
#include "RecordCodec.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "SharedState.h"
#include "StoreSettingsFiles.h"

#include <cstring>
#include <vector>

// Ties a record file's name on disk to the functions that read, write and generate it, so that
// callers can loop over the files instead of naming them. The table is built on the first call and
// handed out by const reference; a lookup by short name returns a pointer into it. Since reader
// and writer take only a path, the records pass between them outside these signatures.
struct FileKind {
    const char* name;     // short name of the file, e.g. "meibo"
    const char* fileName; // the file's name in its folder
    ReadStatus (*read)(const QString& path);
    bool (*write)(const QString& path);
    // Use one size for a whole store: at Small, nippou draws on employees 1000 and 1001, the two
    // that meibo generates at that size.
    QByteArray (*generate)(storegen::Size);
};

inline const std::vector<FileKind>& fileKinds()
{
    using namespace storegen;
    // Entries follow the field order of the struct; the unqualified last one is the storegen
    // generator. As a static local the vector outlives the call, which keeps returned references
    // and pointers valid.
    static const std::vector<FileKind> kinds = {
        {"ttid", "ttid.dat", yomiTtid, hozonTtid, ttid},
        {"misena", "misena.dat", yomiMisena, hozonMisena, misena},
        {"kanri", "kanri.dat", yomiKanri, hozonKanri, kanri},
        {"kouza", "kouza.dat", yomiKouza, hozonKouza, kouza},
        {"siire", "siire.dat", yomiSiire, hozonSiire, siire},
        {"tekiyou", "tekiyou.dat", yomiTekiyou, hozonTekiyou, tekiyou},
        {"ty", "ty.dat", yomiTy, hozonTy, ty},
        {"opt", "opt.dat", yomiOpt, hozonOpt, opt},
        {"passw", "passw.dat", yomiPassw, hozonPassw, passw},
        {"gkitem", "GKitem.dat", yomiGKitem, hozonGKitem, gkitem},
        {"sitem", "Sitem.dat", yomiSitem, hozonSitem, sitem},
        {"hmitem", "HMitem.dat", yomiHMitem, hozonHMitem, hmitem},
        {"msf", "msf.dat", yomiMsf, hozonMsf, msf},
        {"mt", "mt20261.dat", yomiMt, hozonMt, mt},
        {"kinmu", "kinmu.dat", yomiKinmu, hozonKinmu, kinmu},
        {"simebi", "simebi.dat", yomiSimebi, hozonSimebi, simebi},
        {"kesan", "kesan.dat", yomiKesan, hozonKesan, kesan},
        {"smbk", "smbk.dat", yomiSmbk, hozonSmbk, smbk},
        {"odbk", "odbk.dat", yomiOdbk, hozonOdbk, odbk},
        {"frt", "frt.dat", yomiFrt, hozonFrt, frt},
        {"hkyuyo", "Hkyuyo.dat", yomiHkyuyo, hozonHkyuyo, hkyuyo},
        {"meibo", "meibo.dat", yomiMeibo, hozonMeibo, meibo},
        {"meibok", "meibok.dat", yomiMeibok, hozonMeibok, meibok},
        {"nippou", "20261.dat", yomiNippou, hozonNippou, nippou},
        {"meisai", "20261.dat2", yomiMeisai, hozonMeisai, meisai},
        {"siwake", "20261u.dat", yomiSiwake, hozonSiwake, siwake},
        {"sif", "sif20261.dat", yomiSif, hozonSif, sif},
        {"vdat", "20261v.dat", yomiVdat, hozonVdat, vdat},
        {"sk", "20261sk.dat", yomiSk, hozonSk, sk},
    };
    return kinds;
}

// Matches the short name exactly, case included: "gkitem" finds GKitem.dat, while "GKitem" gives
// null. The name itself must not be null, as strcmp reads it.
inline const FileKind* findFileKind(const char* name)
{
    for (const FileKind& k : fileKinds())
        if (std::strcmp(k.name, name) == 0) return &k;
    return nullptr;
}
