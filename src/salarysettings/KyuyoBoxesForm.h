// The frame of the small windows that edit a few values of a store's salary
// settings (Hkyuyo.dat) in number boxes: the nomination point settings and
// the personal-sales unit prices. It lists the stores, loads the chosen
// store's settings (all cleared when the file cannot be read), asks the save
// question at a store change and at closing, and saves the whole file with
// every other value as loaded. A window adds its boxes (addBox) and says how
// a box's number is stored (store) and in what field (field): a typed text
// that is no number the field holds is refused with what the box takes
// (TextBox::takeNumber), and the box and the setting keep what they held. A box shows its setting as it is (0 as an
// empty box); showing stores nothing.
//
// The save question is asked only while the settings held differ from the
// file as loaded or last saved (KeptAsSaved): a figure typed and typed back
// asks nothing. With no store loaded nothing can be edited or saved. Cancel,
// or No and then No, at a store change puts the store list back to the
// loaded store. A save that fails keeps the changes and stops the store
// change or the closing.
#pragma once

#include "Controls.h"
#include "FieldRange.h"
#include "Form.h"
#include "KeptAsSaved.h"

#include <QPushButton>
#include <QWidget>
#include <map>
#include <optional>

class KyuyoBoxesForm : public Form {
    Q_OBJECT
public:
    explicit KyuyoBoxesForm(QWidget* parent = nullptr);

    ComboBox* Combo1 = nullptr;      // stores
    QPushButton* Command3 = nullptr; // 戻る
    QWidget* boxesArea = nullptr;    // holds every box; disabled without a store

    void Combo1_Click();
    void Command3_Click() { Unload(); }
    void Hyouji();

    std::optional<QString> HozonPath; // the file of the store loaded; none without one
    qint32 HyoujiChu = 0;
    // Whether the settings differ from the file as loaded or last saved.
    bool changed() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    // A number box with its key; its change stores through store(key, number).
    TextBox* addBox(QWidget* parent, int key);
    // The value a box shows and the storing of a typed number.
    virtual double value(int key) const = 0;
    virtual void store(int key, double number) = 0;
    // The range of the field a box's number is kept in (a double, money's
    // range, unless a window says otherwise). Asked when the box is made.
    virtual FieldRange field(int key) const { (void)key; return kMoneyField; }
    // The question at a store change.
    virtual QString storeChangeQuestion() const = 0;

    std::map<int, TextBox*> m_boxes;

private:
    void boxChange(int key);
    bool hozon();
    // The question `text`, asked only when the settings changed; false when
    // the caller must stop (Cancel, No and No, a save that failed).
    bool saveQuestion(const QString& text);
    std::vector<QByteArray> settingsBytes() const; // what a save would write now
    bool storeLoaded() const { return m_loadedStore >= 0; }
    int m_loadedStore = -1;
    bool m_restoring = false;
    KeptAsSaved m_asSaved{[this] { return settingsBytes(); }};
};
