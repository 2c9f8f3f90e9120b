#include "PasswFile.h"

#include "RecordLayout.h"
#include "SharedState.h"

namespace {

// passw.dat: the password and the data choice; the spare text as a
// trailing block.
template <class IO, class S>
void passwLayout(IO& io, S& g)
{
    io.field(g.Password);
    io.field(g.DataSentaku[0]);
    io.trailing();
    io.field(g.PasswYobi);
}

} // namespace

ReadStatus yomiPassw(const QString& path)
{
    SharedState& g = G();
    g.Password.clear();
    g.DataSentaku[0] = 0;
    g.PasswYobi.clear();
    return readLayout(path, [&](LayoutReader& io) { passwLayout(io, g); });
}

bool hozonPassw(const QString& path)
{
    const SharedState& g = G();
    return writeLayout(path, [&](LayoutWriter& io) { passwLayout(io, g); });
}
