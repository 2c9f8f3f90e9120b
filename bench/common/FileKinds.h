// Every record file with its reader, its writer and its generated content,
// for the benchmarks, the fuzz targets and the crash-safe save test.
//
// A group of files appears here once the header of its readers exists, so
// these programs cover each reader as soon as it is written.
#pragma once

#include "StoreGenerator.h"

#include "RecordCodec.h"
#include "SharedState.h"

#include <cstring>
#include <vector>

#if __has_include("RootListFiles.h")
#include "RootListFiles.h"
#define LUMORA_HAVE_ROOT_LISTS 1
#endif
#if __has_include("PasswFile.h")
#include "PasswFile.h"
#define LUMORA_HAVE_PASSW 1
#endif
#if __has_include("LookupFiles.h")
#include "LookupFiles.h"
#define LUMORA_HAVE_LOOKUPS 1
#endif
#if __has_include("StoreSettingsFiles.h")
#include "StoreSettingsFiles.h"
#define LUMORA_HAVE_STORE_SETTINGS 1
#endif
#if __has_include("SalaryFile.h")
#include "SalaryFile.h"
#define LUMORA_HAVE_SALARY 1
#endif
#if __has_include("RosterFiles.h")
#include "RosterFiles.h"
#define LUMORA_HAVE_ROSTER 1
#endif
#if __has_include("MonthFiles.h")
#include "MonthFiles.h"
#define LUMORA_HAVE_MONTHS 1
#endif

struct FileKind {
    const char* name;     // short name of the file, e.g. "meibo"
    const char* fileName; // the file's name in its folder
    ReadStatus (*read)();
    bool (*write)();
    QByteArray (*generate)(storegen::Size);
};

inline const std::vector<FileKind>& fileKinds()
{
    using namespace storegen;
    static const std::vector<FileKind> kinds = {
#ifdef LUMORA_HAVE_ROOT_LISTS
        {"ttid", "ttid.dat", yomiTtid, hozonTtid, ttid},
        {"misena", "misena.dat", yomiMisena, hozonMisena, misena},
        {"kanri", "kanri.dat", yomiKanri, hozonKanri, kanri},
        {"kouza", "kouza.dat", yomiKouza, hozonKouza, kouza},
        {"siire", "siire.dat", yomiSiire, hozonSiire, siire},
        {"tekiyou", "tekiyou.dat", yomiTekiyou, hozonTekiyou, tekiyou},
        {"ty", "ty.dat", yomiTy, hozonTy, ty},
        {"opt", "opt.dat", yomiOpt, hozonOpt, opt},
#endif
#ifdef LUMORA_HAVE_PASSW
        {"passw", "passw.dat", yomiPassw, hozonPassw, passw},
#endif
#ifdef LUMORA_HAVE_LOOKUPS
        {"gkitem", "GKitem.dat", yomiGKitem, hozonGKitem, gkitem},
        {"sitem", "Sitem.dat", yomiSitem, hozonSitem, sitem},
        {"hmitem", "HMitem.dat", yomiHMitem, hozonHMitem, hmitem},
        {"msf", "msf.dat", yomiMsf, hozonMsf, msf},
        {"mt", "mt20261.dat", yomiMt, hozonMt, mt},
#endif
#ifdef LUMORA_HAVE_STORE_SETTINGS
        {"kinmu", "kinmu.dat", yomiKinmu, hozonKinmu, kinmu},
        {"simebi", "simebi.dat", yomiSimebi, hozonSimebi, simebi},
        {"kesan", "kesan.dat", yomiKesan, hozonKesan, kesan},
        {"smbk", "smbk.dat", yomiSmbk, hozonSmbk, smbk},
        {"odbk", "odbk.dat", yomiOdbk, hozonOdbk, odbk},
        {"frt", "frt.dat", yomiFrt, hozonFrt, frt},
#endif
#ifdef LUMORA_HAVE_SALARY
        {"hkyuyo", "Hkyuyo.dat", yomiHkyuyo, hozonHkyuyo, hkyuyo},
#endif
#ifdef LUMORA_HAVE_ROSTER
        {"meibo", "meibo.dat", yomiMeibo, hozonMeibo, meibo},
        {"meibok", "meibok.dat", yomiMeibok, hozonMeibok, meibok},
#endif
#ifdef LUMORA_HAVE_MONTHS
        {"nippou", "20261.dat", yomiNippou, hozonNippou, nippou},
        {"meisai", "20261.dat2", yomiMeisai, hozonMeisai, meisai},
        {"siwake", "20261u.dat", yomiSiwake, hozonSiwake, siwake},
        {"sif", "sif20261.dat", yomiSif, hozonSif, sif},
        {"vdat", "20261v.dat", yomiVdat, hozonVdat, vdat},
        {"sk", "20261sk.dat", yomiSk, hozonSk, sk},
#endif
    };
    return kinds;
}

inline const FileKind* findFileKind(const char* name)
{
    for (const FileKind& k : fileKinds())
        if (std::strcmp(k.name, name) == 0) return &k;
    return nullptr;
}
