#include "RosterWriteBack.h"

#include "MsgBox.h"
#include "RootListFiles.h"
#include "RosterEdits.h"
#include "RosterFiles.h"

bool writeRosterBack(const std::optional<QString>& rosterFile, RosterEdits& edits, const QString& goOnWithout)
{
    if (!rosterFile || !edits.differs()) {
        edits.keep();
        return true;
    }
    // The save told how it ended. Unless every file stands as before, the
    // change is where it goes.
    if (saveWithIdCounters({{*rosterFile, hozonMeibo}}).oldStands()) {
        if (MsgBox(goOnWithout, Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2) != Msg::Yes) return false;
        edits.putBack();
        return true;
    }
    edits.keep();
    return true;
}
