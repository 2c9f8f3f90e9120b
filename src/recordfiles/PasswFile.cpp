#include "PasswFile.h"

#include "SharedState.h"

ReadStatus yomiPassw()
{
    SharedState& g = G();
    g.Password.clear();
    g.DataSentaku[0] = 0;
    g.PasswYobi.clear();
    return readRecordFile(g.FilePath, [&g](RecordIn& in) {
        in.get(g.Password);
        in.get(g.DataSentaku[0]);
        in.trailing();
        in.get(g.PasswYobi);
    });
}

bool hozonPassw()
{
    const SharedState& g = G();
    return writeRecordFile(g.FilePath, [&g](RecordOut& out) {
        out.put(g.Password);
        out.put(g.DataSentaku[0]);
        out.put(g.PasswYobi);
    });
}
