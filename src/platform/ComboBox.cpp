// SPDX-License-Identifier: MIT
#include "platform/ComboBox.h"

#include "platform/Application.h"

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    resize(145, 21);
    InstallComboBoxAccessibility(this);
    connect(this, &QComboBox::activated, this, [this] { Guard([this] { OnChange(this); }); });
}

void TComboBox::setStyle(Vcl::TComboBoxStyle style)
{
    FStyle = style;
    if (!IsLoading(this))
        applyStyle();
}

// An editable combo box builds its line edit, completer and list at once,
// a good part of the page's start-up; a page that asks for a plain list
// must not pay for them, so the style is applied once it is known.
void TComboBox::applyStyle()
{
    FStyleApplied = true;
    setEditable(FStyle == Vcl::csDropDown || FStyle == Vcl::csSimple);
}

void TComboBox::Loaded()
{
    applyStyle();
}

bool TComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && !FStyleApplied)
        Guard([this] { applyStyle(); });
    return QComboBox::event(event);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TComboBox::setItems(const QStringList &items)
{
    clear();
    addItems(items);
    setCurrentIndex(-1);
}
