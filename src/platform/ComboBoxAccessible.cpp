// SPDX-License-Identifier: MIT
// How a drop-down list reads to a screen reader. Qt names a list by its
// current item on Linux, so a list named for what it holds ("IRQ") would be
// read as the item it shows; here the name given wins, and the item is the
// value.

#include "platform/ComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class TComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit TComboBoxAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !combo()->accessibleName().isEmpty())
            return combo()->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &name) override
    {
        if (name == showMenuAction() || name == pressAction())
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *comboBoxFactory(const QString &, QObject *object)
{
    if (auto *combo = qobject_cast<TComboBox *>(object))
        return new TComboBoxAccessible(combo);
    return nullptr;
}

} // namespace

void InstallComboBoxAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    (void)installed;
}
