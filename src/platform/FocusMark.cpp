#include "platform/FocusMark.h"

#include <QPainter>
#include <QWidget>

QRect UncoveredRect(const QWidget *control)
{
    QRect r = control->rect();
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return r;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(control)) + 1; i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(siblings[i]);
        if (!above || above->isWindow() || above->isHidden())
            continue;
        const QRect over = above->geometry().translated(-control->pos()) & r;
        if (over.isEmpty())
            continue;
        if (over.top() <= r.top() && over.bottom() >= r.bottom()) {
            if (over.left() <= r.left())
                r.setLeft(over.right() + 1);
            else if (over.right() >= r.right())
                r.setRight(over.left() - 1);
        } else if (over.left() <= r.left() && over.right() >= r.right()) {
            if (over.top() <= r.top())
                r.setTop(over.bottom() + 1);
            else if (over.bottom() >= r.bottom())
                r.setBottom(over.top() - 1);
        }
    }
    return r;
}

void DrawFocusMark(QPainter &painter, const QWidget *control)
{
    const QRect r = UncoveredRect(control);
    if (r.width() < 2 || r.height() < 2)
        return;
    const QColor color = control->palette().color(QPalette::Highlight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
    painter.restore();
}
