#include "frmpersLookups.h"

#include "LookupFiles.h"
#include "Paths.h"
#include "SharedState.h"
#include "frmpers.h"

frmpersLookups::frmpersLookups(frmpers& card) : w(card) {}

void frmpersLookups::wire() { (void)w; }

void frmpersLookups::saveLists()
{
    auto& g = G();
    g.FilePath = rootFile(QStringLiteral("Sitem.dat"));
    hozonSitem();
    g.FilePath = rootFile(QStringLiteral("GKitem.dat"));
    hozonGKitem();
    g.FilePath = rootFile(QStringLiteral("HMitem.dat"));
    hozonHMitem();
}
