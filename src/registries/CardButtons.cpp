/*
 * Creates a card's paging, new-entry and close buttons and connects them to handlers the card
 * passes in. makeButtons has to run first, because the layout and the wiring use the pointers it
 * sets.
 */
#include "CardButtons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace cardfields {

void CardButtons::makeButtons(QWidget* card)
{
    Command4 = new QPushButton(QStringLiteral("▲▲"), card);
    Command2 = new QPushButton(QStringLiteral("▲"), card);
    Label9[0] = new QLabel(card);
    Command3 = new QPushButton(QStringLiteral("▼"), card);
    Command5 = new QPushButton(QStringLiteral("▼▼"), card);
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command2, Label9[0], Command3, Command5})
        w->setToolTip(QStringLiteral("表示する人を切り替えます"));
    Command6 = new QPushButton(QStringLiteral("新規追加"), card);
    Command9 = new QPushButton(QStringLiteral("戻る"), card);
}

void CardButtons::layPaging(QBoxLayout* row) const
{
    // Only the paging widgets go into the row; Command6 and Command9 are left for the caller to
    // place.
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command2, Label9[0], Command3, Command5})
        row->addWidget(w);
}

void CardButtons::wireButtons(QWidget* card, const std::function<void(CardPage)>& page,
                              const std::function<void()>& newEntry, const std::function<void()>& close) const
{
    const std::pair<QPushButton*, CardPage> pages[] = {
        {Command4, CardPage::First}, {Command2, CardPage::Previous}, {Command3, CardPage::Next}, {Command5, CardPage::Last}};
    // Each lambda copies `page` and its own `p`, so clicks still work after this call returns.
    // With `card` as context, the connections end when it is destroyed.
    for (const auto& [button, p] : pages)
        QObject::connect(button, &QPushButton::clicked, card, [page, p] { page(p); });
    QObject::connect(Command6, &QPushButton::clicked, card, newEntry);
    QObject::connect(Command9, &QPushButton::clicked, card, close);
}

} // namespace cardfields
