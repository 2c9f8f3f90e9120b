// The work kinds of one store (kinmu.dat): name, display mark and standard
// start and end times. Part of the list-editor family: insert, delete,
// rename and the four moves; saving happens only through the save question
// on closing and on a store change. A typed hour outside 0..24 or minute
// outside 0..60 (24 and 60 carry, as the spins do) is refused with the range
// allowed: the box gets its time back and the kind keeps it.
//
// A change is what differs from kinmu.dat as the store's file was read or
// last saved (KeptAsSaved: the kinds as a save would write them, the shown
// kind's times and mark as its boxes show them): a time spun and spun back,
// a move at the list's end or a rename cancelled asks nothing. The kind
// shown is the kind chosen, its buttons armed: after an insert the new
// kind, the clerk in its start hour; after a rename the kind renamed, the
// clerk back on 変更; after a delete the first; the last kind
// deleted leaves the time frame empty and locked, the clerk in the name box.
#pragma once

#include "Controls.h"
#include "FieldRange.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "RootListFiles.h"
#include "SpinBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

class KinmuList;

class frmKinmu : public Form {
    Q_OBJECT
public:
    explicit frmKinmu(QWidget* parent = nullptr);
    ~frmKinmu() override;

    ComboBox* Combo1 = nullptr; // stores
    ListBox* List1 = nullptr;   // kinds
    TextBox* Text3 = nullptr;   // name of a new kind
    std::array<QPushButton*, 3> cmdname{};  // 挿入, 削除, 変更
    std::array<QPushButton*, 4> Command4{}; // up, down, top, bottom
    QGroupBox* fraTime = nullptr;
    std::array<TextBox*, 2> Text1{};    // start / end hour
    std::array<SpinBar*, 2> VScroll1{};
    std::array<TextBox*, 2> Text2{};    // start / end minute
    std::array<SpinBar*, 2> VScroll2{};
    QLabel* Label4 = nullptr;           // hours
    TextBox* Text4 = nullptr;           // display mark
    ComboBox* Combo2 = nullptr;         // symbol list
    QPushButton* Command6 = nullptr;    // 戻る

    void Combo1_Click();
    void List1_Click();
    void cmdname_Click(int Index);
    void Command4_Click(int Index);
    void VScroll1_Change(int Index);
    void VScroll2_Change(int Index);
    void Text1_Change(int Index);
    void Text2_Change(int Index);
    void Text3_Change();
    void Text4_Change();
    void Combo2_Click();
    void Command6_Click();

    // Whether the kinds (the shown one as its boxes show it) differ from
    // kinmu.dat as read or last saved.
    bool changed();
    double hours() const { return m_hours; }

    // The 23 symbols of the symbol list, in order.
    static const QStringList& symbols();
    // Hours between two times of day; a shift across midnight adds 24.
    static double kinmuHours(int sh, int sm, int eh, int em);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    // kinmu.dat of the store loaded with its writer (none without a store).
    std::vector<ListFileWrite> kindFiles() const;
    // The shown kind's times and mark as its boxes show them.
    void shownInto(std::array<qint16, 5>& times, QString& mark) const;
    // Kind i chosen in the list (shown, its buttons armed); none: the frame
    // empty and locked.
    void choose(int i);
    void showNoKind();
    bool hozon();
    void kakunin();
    void lstIre();
    void Hyouji();
    void preHozon();
    void tkeisan();
    void enableEntryButtons(bool on);
    void afterEdit();
    void takeTypedTime(TextBox* box, SpinBar* spin);
    bool storeLoaded() const;

    std::unique_ptr<KinmuList> m_list;
    int m_loadedStore = -1;
    int m_shown = 0;
    int m_selected = -1;
    // The kinds as a save writes them: the shown kind's boxes taken first.
    KeptAsSaved m_asSaved{[this] {
        preHozon();
        return bytesOfFiles(kindFiles());
    }};
    bool m_showing = false;
    bool m_typing = false;
    bool m_cancelled = false;
    bool m_echo = false;        // the window itself writes a time box
    bool m_fillingSymbols = false;
    bool m_restoringStore = false;
    double m_hours = 0;
};
