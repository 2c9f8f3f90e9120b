// The window frame every master-list editor shares: the list of names, the
// name box, insert / delete / rename, the four moves, save and close with
// the save questions. An editor supplies its list (EditedList), its file's
// reader and writer (modosi, hozon), its texts and its rename dialog, and
// may add to the insert, delete and rename steps through the hooks below.
//
// Editor state: the list's file as it holds the list (KeptAsSaved: the
// bytes its writer wrote, kept as the window reads the file and after every
// save that stands) and the remembered selection IdouIdx. A change is what
// differs from that file, not a flag set on the way: the closing question
// is asked only while a save of the list in memory (names, IDs, order and
// every further field of the editor's record) would write other bytes, so
// a move and the move back, or a field changed and changed back, asks
// nothing. An act begun and not finished changes
// nothing: a rename dialog cancelled (or OK on the name as it was) renames
// and saves nothing and leaves the entry chosen with the clerk on 変更; a
// move at the list's end moves nothing.
//
// After 挿入 the new entry is the one chosen (as a click chooses it), the
// clerk on it in the list; after a rename carried out the entry renamed
// stays chosen, the clerk back on 変更; after 削除 the entry that took the
// deleted one's place (the last, when the deleted one was last) is chosen
// with the clerk on it in the list, or on the list itself once it is
// empty, so the next Enter saves nothing he did not ask for. The choosing
// is the frame's alone (showChosen, showInPlaceOf), for every editor.
#pragma once

#include "EditedList.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "RootListFiles.h"

#include <QString>
#include <array>

class ListBox;
class TextBox;
class QLabel;
class QPushButton;
class QGridLayout;

class ListEditorFrame : public Form {
    Q_OBJECT
public:
    explicit ListEditorFrame(QWidget* parent = nullptr);

    ListBox* List1 = nullptr;
    TextBox* Text1 = nullptr;
    std::array<QPushButton*, 3> cmdname{};  // 0 insert, 1 delete, 2 rename
    std::array<QPushButton*, 4> Command4{}; // 0 up, 1 down, 2 top, 3 bottom
    QPushButton* Command5 = nullptr;        // save
    QPushButton* Command6 = nullptr;        // close
    QLabel* Label2 = nullptr;

    // Event procedures.
    void List1_Click();
    void cmdname_Click(int index);
    void Command4_Click(int index);
    void Command5_Click();
    void Command6_Click();
    void Text1_Change();
    void Text1_KeyDown(int keyCode);

    // Whether the list in memory differs from the one its file holds (as
    // read, or as last saved): what the closing question asks about.
    bool changed();
    // The remembered selection: the entry last clicked, moved along by the
    // move buttons (-1 none).
    int IdouIdx = -1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    // Procedures. hajime runs once on load (the list as the window finds it
    // kept first); modosi reads the list back from its file and keeps what
    // it read; lstIre refills the list (nothing selected; the entry buttons
    // left as they are, what shows an entry emptied); hozon writes the
    // list and the ID counters and returns whether every write succeeded (on
    // failure memory keeps the edits, which still differ from the file).
    virtual void hajime();
    virtual void modosi() = 0;
    virtual void lstIre();
    virtual bool hozon() = 0;

    virtual EditedList& list() = 0;
    // The list's file (or files) with the writer that saves it: what the
    // closing question compares.
    virtual std::vector<ListFileWrite> listFiles() const = 0;
    virtual QString saveQuestion() const = 0;
    // Shows the list's rename dialog modally (HenkouIdx is set).
    virtual void openRenameDialog() = 0;

    // Hooks of the editors that add to the frame.
    // Before a new name goes in (after the duplicate, capacity and ID tests);
    // false refuses the insert with nothing changed (the editor says why;
    // the clerk is then back in the name box, its text selected, as after
    // a name already in the list).
    virtual bool acceptNewName(const QString&) { return true; }
    // After the entry went in at `at` (its ID set).
    virtual void entryInserted(int) {}
    // Why entry `idx` cannot be deleted (an entry the program relies on);
    // empty when it can. The clerk is told so at 削除 and the list stays as
    // it was, the entry chosen and the clerk on 削除.
    virtual QString deleteRefusal(int idx) const
    {
        (void)idx;
        return {};
    }
    // A warning before the delete question about the chosen entry, named
    // `name`; false ends the delete.
    virtual bool confirmDeleteFirst(const QString& name)
    {
        (void)name;
        return true;
    }
    // The first delete question of an editor whose delete leaves behind what
    // uses the entry: `what` (saying what becomes of it) with 本当に削除しますか？,
    // OK and キャンセル; whether the clerk went on.
    static bool askWhatTheDeleteLeaves(const QString& what);
    // A confirmation before the rename dialog; false ends the rename.
    virtual bool confirmRenameFirst() { return true; }
    // Gives entry `idx` the (checked) name, another than it has (a rename
    // cancelled, or to the same name, changes nothing and calls nothing);
    // the frame's version renames it. Editors that save at once override
    // it; one that refuses the name leaves the list as it was. Either way
    // the frame then shows the list again with the entry chosen and the
    // clerk on 変更 (showChosen).
    virtual void applyRename(int idx, const QString& newName);
    // An entry was clicked (or chosen again after a move).
    virtual void entryChosen(int) {}

    // Common steps.
    // Saves the list's files with the ID counters, all or none
    // (saveWithIdCounters): the list is kept as saved when every file was
    // written, else the edits stay in memory, differing from the file. Inside
    // another save (the store register's rename) that save decides: true,
    // nothing kept yet.
    bool saveList(const std::vector<ListFileWrite>& files);
    // After a save of the list that ended as `out`: the list is kept as its
    // file now holds it once what the save wrote stands (saved, or finished
    // by the next start); a save pending inside another leaves it to that
    // one. Whether it stands.
    bool settleChanged(const SaveOutcome& out);
    void refillAfterEdit();      // lstIre, entry buttons off
    // lstIre, then the entry at row `at` of the list chosen as a click
    // chooses it (none there: the entry buttons off) and the clerk on
    // `clerkOn` (none: he stays where he is). The buttons stay armed
    // meanwhile, so the focus on one of them stays where it is.
    void showChosen(int at, QWidget* clerkOn);
    // After a delete of the entry at row `row`: lstIre, then the entry that
    // took its place chosen (the last when none did), the clerk on the list.
    void showInPlaceOf(int row);
    void setEntryButtons(bool on);
    // The save questions of closing; true when the window may close.
    bool closeQuestions();
    // The list in memory is what its file holds (just read, or saved); no
    // file holds it (its file could not be written): it differs until kept.
    void keepList() { m_asSaved.keep(); }
    void forgetList() { m_asSaved.forget(); }

    void setBackColor(const QColor& c);
    QGridLayout* grid = nullptr; // the frame's layout; editors add beside it

private:
    void choose(int at, QWidget* clerkOn);
    KeptAsSaved m_asSaved{[this] { return bytesOfFiles(listFiles()); }};
    void insertEntry();
    void deleteEntry();
    void renameEntry();
};
