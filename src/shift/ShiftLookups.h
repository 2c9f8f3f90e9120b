// Look-ups of the shift table over the loaded store: work-kind ID -> kind
// slot (the first kind holding the ID, workKindPosition) and person ID ->
// roster index (a person is the roster entry her ID names, rosterIndexOf),
// each a map built with the store (so any ID fits, and every cell of a full
// plan is looked up at once), and the text a plan cell shows. Slots at or
// above KinmuCount belong to no kind.
#pragma once

#include "ShiftPlan.h"

#include <QHash>
#include <QString>

class ShiftLookups {
public:
    // Rebuilds the kind map from the store's work kinds and the person map
    // from MeiboData/MeiboCount.
    void build();
    // Slot of a kind of the store (the first kind holding the ID), -1 when
    // the ID is none of its kinds.
    int kindSlot(qint32 kinmuId) const;
    // Roster index of a person, -1 when the person is not in the roster.
    int rosterIndex(qint32 personId) const;
    // Stage name, or an empty text when not in the roster.
    QString name(qint32 personId) const;

private:
    QHash<qint32, int> m_kinmu;
    QHash<qint32, int> m_meibo;
};

// Kind slot s (0..13) of a kind button: its mark, empty beyond the kinds.
QString kindMark(int slot);
QString kindName(int slot);

// Whether the cell's times are the standard times of kind slot s.
bool standardTimes(const PlanCell& c, int slot);
// Sets a cell to kind slot s with its standard times; a slot beyond the
// store's kinds clears it.
void setKind(PlanCell& c, int slot);

// What a plan cell shows: the kind's mark, "(mark)" when the times differ
// from the kind's, "Help" for a kind no longer listed (deleted, with its
// times or none) or times without a known kind, else nothing.
enum class CellLook { Empty, Mark, Bracketed, Help };
CellLook cellLook(const PlanCell& c, int slot);
QString cellText(const PlanCell& c, int slot);
