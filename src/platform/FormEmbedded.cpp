// SPDX-License-Identifier: MIT
// A form as a small window inside another window: its caption and frame,
// dragging, the close box, and activation by the keyboard focus.

#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>
#include <utility>

namespace {
TForm *formOf(const QWidget *widget)
{
    return widget ? qobject_cast<TForm *>(WindowSystem::WindowOf(widget)) : nullptr;
}
} // namespace

// What the window system does for windows of their own, done for the forms
// inside other windows: a press on a form activates it, and the keyboard
// focus moving between such a form and another activates one and
// deactivates the other.
class TEmbeddedForms : public QObject
{
public:
    static void Install()
    {
        static TEmbeddedForms *watcher = nullptr;
        if (watcher)
            return;
        watcher = new TEmbeddedForms;
        qApp->installEventFilter(watcher);
        connect(qApp, &QApplication::focusChanged, watcher,
                [](QWidget *old, QWidget *now) { Guard([&] { focusMoved(old, now); }); });
    }

protected:
    // The form hears the press before the control under the mouse does.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        Guard([watched] {
            TForm *form = formOf(static_cast<QWidget *>(watched));
            if (!form)
                return;
            if (form->Embedded()) {
                form->FActivatingByClick = true;
                form->activateEmbedded();
                form->FActivatingByClick = false;
            } else {
                form->takeFocusBack();
            }
        });
        return false;
    }

private:
    static void focusMoved(QWidget *old, QWidget *now)
    {
        TForm *from = formOf(old);
        TForm *to = formOf(now);
        if (from == to || !((from && from->Embedded()) || (to && to->Embedded())))
            return;
        // Between windows of their own the window system tells each.
        const bool oneWindow = from && to && from->window() == to->window();
        if (from && (from->Embedded() || oneWindow)) {
            from->activated(false, old);
            from->update();
        }
        if (to && (to->Embedded() || oneWindow)) {
            if (to->Embedded())
                to->raise();
            to->activated(true);
            to->update();
        }
    }
};

void TForm::EmbedIn(QWidget *area)
{
    const QSize inner = innerSize();
    setParent(area, Qt::SubWindow);
    setAttribute(Qt::WA_NoMousePropagation);
    setAccessibleName(windowTitle());
    frameChanged();
    resize(inner.grownBy(contentsMargins()));
    SyncClientArea();
    TEmbeddedForms::Install();
    // The window it lies in may get smaller (un-maximised, tiled, snapped):
    // the form comes back inside it rather than being cut off by its edge.
    area->installEventFilter(this);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && Embedded() && watched == parentWidget())
        Guard([this] { KeepInPlacementArea(); });
    return QMainWindow::eventFilter(watched, event);
}

bool TForm::focusHeldInside() const
{
    const TForm *holder = formOf(focusWidget());
    return holder && holder != this && holder->Embedded() && isAncestorOf(holder);
}

// A window takes the focus back from a form inside it: to the control that
// last had it, or itself.
void TForm::takeFocusBack()
{
    if (!focusHeldInside())
        return;
    QWidget *back = FFocusWhenInactive;
    if (back && formOf(back) == this && back->isVisible() && back->isEnabled())
        back->setFocus(Qt::ActiveWindowFocusReason);
    else
        setFocus(Qt::ActiveWindowFocusReason);
}

int TForm::frameWidth() const
{
    return style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
}

QRect TForm::captionRect() const
{
    QStyleOptionTitleBar option;
    option.initFrom(this);
    const int frame = frameWidth();
    const int height = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    return {frame, frame, width() - 2 * frame, height};
}

// A tool window's caption: its title and a close box.
QStyleOptionTitleBar TForm::captionOption() const
{
    QStyleOptionTitleBar caption;
    caption.initFrom(this);
    caption.rect = captionRect();
    caption.titleBarFlags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    caption.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
    return caption;
}

bool TForm::closeBoxAt(QPoint at) const
{
    const QStyleOptionTitleBar caption = captionOption();
    return style()->hitTestComplexControl(QStyle::CC_TitleBar, &caption, at, this) == QStyle::SC_TitleBarCloseButton;
}

bool TForm::focusInside() const
{
    const QWidget *focused = QApplication::focusWidget();
    return focused && (focused == this || isAncestorOf(focused));
}

// Hidden with the focus in it, the form leaves the focus to the window it
// lies in, as a closed window leaves it to the one below.
void TForm::embeddedHidden()
{
    if (!focusInside())
        return;
    if (TForm *below = formOf(parentWidget()))
        below->takeFocusBack();
    else if (parentWidget())
        parentWidget()->setFocus(Qt::ActiveWindowFocusReason);
}

// The caption and frame take their room from the style, as a window
// system's decorations would.
void TForm::frameChanged()
{
    const int frame = frameWidth();
    setContentsMargins(frame, frame + captionRect().height(), frame, frame);
}

// As a window that is activated: its last focused control takes the focus
// back, or the form itself.
void TForm::activateEmbedded()
{
    if (focusInside())
        return;
    // The main window may be behind another program's; the window system
    // decides whether it comes to the front.
    if (window() && !window()->isActiveWindow())
        window()->activateWindow();
    QWidget *last = focusWidget();
    if (last && last != this && !FActivatingByClick)
        last->setFocus(Qt::ActiveWindowFocusReason);
    else
        setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::paintEvent(QPaintEvent *event)
{
    if (!Embedded()) {
        QMainWindow::paintEvent(event);
        return;
    }
    Guard([this] { paintFrame(); });
}

void TForm::paintFrame()
{
    QPainter painter(this);
    const bool active = focusInside();

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = frameWidth();
    frame.midLineWidth = 1;
    if (active)
        frame.state |= QStyle::State_Active;
    else
        frame.state &= ~QStyle::State_Active;
    painter.fillRect(rect(), palette().window());
    style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, this);

    QStyleOptionTitleBar caption = captionOption();
    caption.activeSubControls = FCloseHeld ? QStyle::SC_TitleBarCloseButton : QStyle::SC_None;
    if (FCloseHeld)
        caption.state |= QStyle::State_Sunken;
    caption.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    // As Qt's own sub-windows tell the style: the window state, and the
    // active flag among the states.
    if (active) {
        caption.state |= QStyle::State_Active;
        caption.titleBarState = Qt::WindowActive | QStyle::State_Active;
    } else {
        caption.state &= ~QStyle::State_Active;
        caption.titleBarState = Qt::WindowNoState;
    }
    const QRect label = style()->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarLabel, this);
    caption.text = caption.fontMetrics.elidedText(windowTitle(), Qt::ElideRight, label.width());
    style()->drawComplexControl(QStyle::CC_TitleBar, &caption, &painter, this);
}

void TForm::mousePressEvent(QMouseEvent *event)
{
    if (!Embedded() || event->button() != Qt::LeftButton) {
        QMainWindow::mousePressEvent(event);
        return;
    }
    event->accept();
    Guard([&] {
        const QPoint at = event->position().toPoint();
        if (closeBoxAt(at)) {
            FCloseHeld = true;
            update();
        } else if (captionRect().contains(at)) {
            FDragFrom = at;
        }
    });
}

void TForm::mouseMoveEvent(QMouseEvent *event)
{
    if (!Embedded() || !FDragFrom) {
        QMainWindow::mouseMoveEvent(event);
        return;
    }
    event->accept();
    Guard([&] { moveWithin(mapToParent(event->position().toPoint()) - *FDragFrom); });
}

void TForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (!Embedded() || event->button() != Qt::LeftButton) {
        QMainWindow::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    Guard([&] {
        FDragFrom.reset();
        if (!std::exchange(FCloseHeld, false))
            return;
        update();
        if (closeBoxAt(event->position().toPoint()))
            Close();
    });
}

// Dragged, the form stays whole inside the area where it fits there.
void TForm::moveWithin(QPoint to)
{
    const QSize area = PlacementArea();
    to.setX(std::clamp(to.x(), 0, std::max(0, area.width() - width())));
    to.setY(std::clamp(to.y(), 0, std::max(0, area.height() - height())));
    move(to);
}
