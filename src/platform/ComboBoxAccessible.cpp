// SPDX-License-Identifier: MIT
// How a drop-down list reads to a screen reader. Qt names a list by its
// current item on Linux, so a list named for what it holds ("IRQ") would be
// read as the item it shows; here the name given wins, and the item is the
// value. Orca reads a list's value from its text alone, and hears a new
// choice only as the list's active item: the list offers both.

#include "platform/ComboBox.h"

#include "platform/AccessibleEvents.h"
#include "platform/Application.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

// One item of a list, for screen readers to name as the list's choice.
class TComboItemAccessible : public QAccessibleInterface
{
public:
    TComboItemAccessible(QComboBox *combo, int index) : FCombo(combo), FIndex(index) {}

    bool isValid() const override { return FCombo && FIndex < FCombo->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FCombo ? FCombo->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FCombo); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? FCombo->itemText(FIndex) : QString();
    }

    // Where the list shows its choice: the items themselves lie in a popup.
    QRect rect() const override
    {
        return FCombo ? QRect(FCombo->mapToGlobal(QPoint(0, 0)), FCombo->size()) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.selected = isValid() && FCombo->currentIndex() == FIndex;
        s.invisible = !FCombo || !FCombo->isVisible();
        return s;
    }

private:
    QPointer<QComboBox> FCombo;
    int FIndex;
};

class TComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TComboBoxAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    ~TComboBoxAccessible() override { dropItems(); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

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

    // The items, so that a change of choice can name the one chosen.
    int childCount() const override { return combo()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= combo()->count())
            return nullptr;
        if (FItems.size() != combo()->count()) {
            dropItems();
            for (int i = 0; i < combo()->count(); ++i)
                FItems.append(QAccessible::registerAccessibleInterface(new TComboItemAccessible(combo(), i)));
        }
        return QAccessible::accessibleInterface(FItems.at(index));
    }

    int indexOfChild(const QAccessibleInterface *item) const override
    {
        for (qsizetype i = 0; i < FItems.size(); ++i) {
            if (QAccessible::accessibleInterface(FItems.at(i)) == item)
                return int(i);
        }
        return -1;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &name) override
    {
        if (name == showMenuAction() || name == pressAction())
            combo()->showPopup();
    }

    // The text is the item shown, read-only.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = combo()->currentText();
        if (endOffset < 0 || endOffset > shown.size())
            endOffset = int(shown.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(combo()->currentText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    void dropItems() const
    {
        for (QAccessible::Id id : std::as_const(FItems))
            QAccessible::deleteAccessibleInterface(id);
        FItems.clear();
    }

    mutable QList<QAccessible::Id> FItems;
};

QAccessibleInterface *comboBoxFactory(const QString &, QObject *object)
{
    if (auto *combo = qobject_cast<TComboBox *>(object))
        return new TComboBoxAccessible(combo);
    return nullptr;
}

// Tells a choice made by a key or the wheel on the closed list as the
// list's active item: there no item takes the focus, and Orca reads no
// change of a list's value. Open, the list's own items take the focus and
// are read as they do; a choice the program makes is no news.
class TChoiceTeller : public QObject
{
public:
    explicit TChoiceTeller(QComboBox *combo) : QObject(combo), FCombo(combo)
    {
        combo->installEventFilter(this);
        connect(combo, &QComboBox::activated, this, [this](int index) {
            Guard([this, index] {
                if (FByKeys && index >= 0 && FCombo->hasFocus())
                    AnnounceActiveChild(FCombo, index);
            });
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool keys = event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel;
        if (keys && !FCombo->view()->isVisible()) {
            // The list handles the event right after this filter, choice
            // and all; the mark lasts as long as that.
            FByKeys = true;
            QMetaObject::invokeMethod(this, [this] { FByKeys = false; }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QComboBox *FCombo;
    bool FByKeys = false;
};

} // namespace

void InstallComboBoxAccessibility(QComboBox *combo)
{
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    (void)installed;
    new TChoiceTeller(combo);
}
