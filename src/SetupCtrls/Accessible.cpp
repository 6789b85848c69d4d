// SPDX-License-Identifier: MIT
#include "SetupCtrls/Accessible.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "platform/Application.h"
#include "platform/Label.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <limits>

namespace {

// A circle reads as a button named by its title, as its popup's caption
// reads, and described by the first line of its panel's explanation.
class THighlightAccessible : public QAccessibleWidget
{
public:
    explicit THighlightAccessible(TBoardHighlight *highlight) : QAccessibleWidget(highlight, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *highlight = static_cast<const TBoardHighlight *>(widget());
        if (t == QAccessible::Name && highlight->accessibleName().isEmpty())
            return TBoardHighlight::StripAmpersands(highlight->Title());
        if (t == QAccessible::Description && highlight->accessibleDescription().isEmpty()) {
            const TRadioPanel *panel = highlight->RadioPanel();
            return panel && !panel->Lines().isEmpty() ? panel->Lines().first().trimmed() : QString();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // As the mouse clicks a circle, which leaves the popup pinned.
    void doAction(const QString &name) override
    {
        if (name != pressAction())
            return;
        auto *highlight = static_cast<TBoardHighlight *>(widget());
        Guard([highlight] { highlight->PlayClick(); });
    }
};

// The label that sits nearest a control in its parent, if one is close
// enough to be read as its caption.
QString nearestLabel(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return QString();
    const QPoint centre = control->geometry().center();
    const int reach = 2 * std::max(control->width(), control->height());
    const TLabel *nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (const TLabel *label : parent->findChildren<TLabel *>(Qt::FindDirectChildrenOnly)) {
        const int distance = (label->geometry().center() - centre).manhattanLength();
        if (distance < best && distance <= reach) {
            best = distance;
            nearest = label;
        }
    }
    return nearest ? TBoardHighlight::StripAmpersands(nearest->Caption()) : QString();
}

// A jumper reads as a check box that is checked while the jumper is
// installed. Its name says where it is on the card: the page's own name for
// it, else the label beside it.
class TJumperAccessible : public QAccessibleWidget
{
public:
    explicit TJumperAccessible(TTwoJumper *jumper) : QAccessibleWidget(jumper, QAccessible::CheckBox) {}

    // The panel keeps the keyboard focus; its current jumper is what the
    // keys work on, and reads as focused.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = jumper()->Closed();
        const auto *panel = qobject_cast<const TRadioPanel *>(jumper()->parentWidget());
        s.focusable = panel != nullptr;
        s.focused = panel && panel->hasFocus() && panel->CurrentJumper() == jumper();
        return s;
    }

    // The description says how the keys work, not whether the jumper is
    // installed: that is the checked state, announced as it changes, where a
    // description would be read from a screen reader's stale copy. Read
    // with every jumper, the hint would be heard at every move: only the
    // jumper the focus came in on carries it.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return JumperName(jumper());
        if (t == QAccessible::Value)
            return jumper()->Closed() ? QStringLiteral("installed") : QStringLiteral("removed");
        if (t == QAccessible::Description && jumper()->accessibleDescription().isEmpty()) {
            const auto *panel = qobject_cast<const TRadioPanel *>(jumper()->parentWidget());
            return panel && panel->KeysHintJumper() == jumper() ? KeysHint() : QString();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }

    void doAction(const QString &name) override
    {
        if (name != pressAction() && name != toggleAction())
            return;
        TTwoJumper *target = jumper();
        Guard([target] { target->Click(); });
    }

private:
    TTwoJumper *jumper() const { return static_cast<TTwoJumper *>(widget()); }
};

// A panel keeps the focus while its keys work on the current jumper, which
// screen readers follow as the focused child.
class TPanelAccessible : public QAccessibleWidget
{
public:
    explicit TPanelAccessible(TRadioPanel *panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }

    QAccessibleInterface *focusChild() const override
    {
        const auto *panel = static_cast<const TRadioPanel *>(widget());
        if (panel->hasFocus() && panel->CurrentJumper())
            return QAccessible::queryAccessibleInterface(panel->CurrentJumper());
        return QAccessibleWidget::focusChild();
    }
};

QAccessibleInterface *setupCtrlsFactory(const QString &, QObject *object)
{
    if (auto *panel = qobject_cast<TRadioPanel *>(object))
        return new TPanelAccessible(panel);
    if (auto *highlight = qobject_cast<TBoardHighlight *>(object))
        return new THighlightAccessible(highlight);
    if (auto *jumper = qobject_cast<TTwoJumper *>(object))
        return new TJumperAccessible(jumper);
    return nullptr;
}

} // namespace

QString KeysHint()
{
    return QStringLiteral("Arrow keys choose a jumper, Space installs or removes it; Ctrl+Up comes back to the "
                          "jumpers from the other controls");
}

void InstallSetupCtrlsAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(setupCtrlsFactory);
}

QString JumperName(const TTwoJumper *jumper)
{
    if (!jumper->accessibleName().isEmpty())
        return jumper->accessibleName();
    const QString label = nearestLabel(jumper);
    return label.isEmpty() ? jumper->objectName() : label;
}
