/*
 * Edits a few of a store's salary settings in number boxes, each known by a key. Choosing a store
 * settles unsaved changes, loads the new settings, keeps them as the saved state and fills the
 * boxes. A typed number passes through boxChange() to the derived window's store(). HyoujiChu
 * marks the form's own filling of the boxes, and m_restoring its return of the list to the loaded
 * store.
 */
#include "KyuyoBoxesForm.h"

#include "Busy.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SalaryFile.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "TableRows.h"

KyuyoBoxesForm::KyuyoBoxesForm(QWidget* parent) : Form(parent)
{
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(185);
    Command3 = new QPushButton(QStringLiteral("戻る"), this);
    boxesArea = new QWidget(this);
    Combo1->onClick = [this] { Combo1_Click(); };
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

// Call this from the derived constructor or later: in this base's constructor field() would still
// give the default range.
TextBox* KyuyoBoxesForm::addBox(QWidget* parent, int key)
{
    auto* b = new TextBox(parent);
    b->setAlignment(Qt::AlignRight);
    b->setAttribute(Qt::WA_InputMethodEnabled, false);
    b->setFitText(true);
    b->setNumberField(field(key)); // the window making its boxes is the one asked
    b->onChange = [this, key] { boxChange(key); };
    m_boxes[key] = b;
    return b;
}

void KyuyoBoxesForm::Form_Load()
{
    HozonPath.reset();
    // With no store loaded changed() is false, so the first choice of a store asks nothing.
    m_loadedStore = -1;
    if (!readStoreList()) {
        Unload();
        return;
    }
    fillStoreBox(Combo1);
    choosePreferredStore(Combo1);
    boxesArea->setEnabled(storeLoaded());
}

void KyuyoBoxesForm::Form_Activate() { setBusy(false); }

bool KyuyoBoxesForm::hozon()
{
    if (!storeLoaded() || !HozonPath) return false;
    if (!hozonHkyuyo(*HozonPath)) return false; // a failure is reported by the writer
    // Only after a successful write: kept earlier, changes that failed to save would count as
    // saved.
    m_asSaved.keep();
    return true;
}

std::vector<QByteArray> KyuyoBoxesForm::settingsBytes() const
{
    if (!storeLoaded() || !HozonPath) return {};
    // Uses the same writer as hozon(), so the comparison also covers values no box shows.
    return recordBytesOf([this] { return hozonHkyuyo(*HozonPath); });
}

bool KyuyoBoxesForm::changed() const { return storeLoaded() && m_asSaved.differs(); }

bool KyuyoBoxesForm::saveQuestion(const QString& text)
{
    return !changed() || saveOrDrop(text, [this] { return hozon(); });
}

void KyuyoBoxesForm::Combo1_Click()
{
    if (m_restoring) return;
    const int i = Combo1->ListIndex();
    if (i < 0) return;
    // Asked before HozonPath changes, since a save must still go to the old store's file.
    if (!saveQuestion(storeChangeQuestion())) {
        returnToStore(Combo1, m_loadedStore, m_restoring);
        return;
    }
    HozonPath = storeFile(i, QStringLiteral("Hkyuyo.dat"));
    openStore(i, {.salary = true});
    m_loadedStore = i;
    // Needs the path, the store index and the loaded settings in place: settingsBytes() is empty
    // without a store or path.
    m_asSaved.keep();
    boxesArea->setEnabled(true);
    Hyouji();
}

void KyuyoBoxesForm::Hyouji()
{
    HyoujiChu = 1;
    for (auto& [key, box] : m_boxes) {
        const double v = value(key);
        box->setText(v == 0 ? QString() : plainDigits(v));
    }
    HyoujiChu = 0;
}

void KyuyoBoxesForm::boxChange(int key)
{
    // Showing the settings stores nothing: a box shows its setting as it is.
    if (HyoujiChu == 1) return;
    const std::optional<double> v = m_boxes[key]->takeNumber();
    if (!v) return;
    store(key, *v);
}

void KyuyoBoxesForm::Form_QueryUnload(bool& cancel)
{
    if (!saveQuestion(QStringLiteral("給料設定に変更があります。保存しますか？"))) cancel = true;
}
