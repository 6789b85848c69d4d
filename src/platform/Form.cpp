// SPDX-License-Identifier: MIT
#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/MainMenu.h"
#include "platform/Screen.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
// The frame the window system last gave a form, by border style.
QHash<int, QMargins> &framesSeen()
{
    static QHash<int, QMargins> frames;
    return frames;
}

QMargins frameOf(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The client area answers Realign's request for its form: a hidden form
// lays it out only when it shows, so it is placed now, children included.
class TClientArea : public QWidget
{
public:
    explicit TClientArea(TForm *form) : QWidget(form), FForm(form) {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != AlignRequestEvent() || FForm->isVisible())
            return QWidget::event(event);
        FForm->SyncClientArea();
        event->accept();
        return true;
    }

private:
    TForm *FForm;
};
} // namespace

TForm::TForm(QWidget *parent) : QMainWindow(parent), FClient(new TClientArea(this)), FFont(new TFont(this))
{
    FClient->setObjectName(QStringLiteral("ClientArea"));
    FClient->setAutoFillBackground(true);
    setCentralWidget(FClient);
    setColor(FColor);
    RememberFormOrder(this);
}

TForm::~TForm() = default;

QMargins TForm::FrameMargins() const
{
    if (Embedded())
        return contentsMargins();
    if (FFramed)
        return frameOf(this);
    if (const auto it = framesSeen().constFind(FBorderStyle); it != framesSeen().cend())
        return *it;
    // A main form that was never shown has no frame either: none then.
    const TApplication *app = TApplication::Instance();
    if (const QWidget *main = app ? app->MainForm() : nullptr; main && main != this)
        return frameOf(main);
    return {};
}

void TForm::ForgetFrames()
{
    framesSeen().clear();
}

void TForm::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // Inside another window it is no window to screen readers; its name is
    // its caption all the same.
    if (Embedded())
        setAccessibleName(caption);
}

void TForm::setLeft(int v)
{
    move(ControlBounds(v, y(), 0, 0).topLeft());
}

void TForm::setTop(int v)
{
    move(ControlBounds(x(), v, 0, 0).topLeft());
}

int TForm::Width() const
{
    const QMargins frame = FrameMargins();
    return innerSize().width() + frame.left() + frame.right();
}

void TForm::setWidth(int v)
{
    const QMargins frame = FrameMargins();
    resizeWithin(qint64(v) - frame.left() - frame.right(), innerSize().height());
}

int TForm::Height() const
{
    const QMargins frame = FrameMargins();
    return innerSize().height() + frame.top() + frame.bottom();
}

void TForm::setHeight(int v)
{
    const QMargins frame = FrameMargins();
    resizeWithin(innerSize().width(), qint64(v) - frame.top() - frame.bottom());
}

int TForm::ClientWidth() const
{
    return innerSize().width();
}

void TForm::setClientWidth(int v)
{
    resizeWithin(v, innerSize().height());
}

int TForm::ClientHeight() const
{
    return innerSize().height() - menuBarHeight();
}

void TForm::setClientHeight(int v)
{
    resizeWithin(innerSize().width(), qint64(v) + menuBarHeight());
}

// Sizes set from code may be anything an int holds; the frame and menu bar
// are added to them in 64 bits and the sum kept to what Qt can hold.
void TForm::resizeWithin(qint64 width, qint64 height)
{
    const QMargins frame = contentsMargins();
    resize(ControlBounds(0, 0, width, height).size().grownBy(frame));
    SyncClientArea();
}

// The height QMainWindow's layout gives the menu bar at this width, so that
// the client area placed here is the one the layout makes when shown.
int TForm::menuBarHeight() const
{
    const QWidget *bar = menuWidget();
    if (!bar || bar->isHidden())
        return 0;
    return std::max(bar->heightForWidth(std::max(innerSize().width(), bar->minimumWidth())), bar->sizeHint().height());
}

void TForm::SyncClientArea()
{
    if (isVisible())
        return;
    const int bar = menuBarHeight();
    const QRect inner = contentsRect();
    if (QWidget *menu = menuWidget())
        menu->setGeometry(inner.left(), inner.top(), inner.width(), bar);
    FClient->setGeometry(inner.left(), inner.top() + bar, inner.width(), inner.height() - bar);
    ApplyAnchors(FClient);
}

Vcl::TWindowState TForm::WindowState() const
{
    if (isVisible())
        return isMaximized() ? Vcl::wsMaximized : isMinimized() ? Vcl::wsMinimized : Vcl::wsNormal;
    return FWindowState;
}

void TForm::setWindowState(Vcl::TWindowState state)
{
    FWindowState = state;
    if (isVisible())
        Show();
}

void TForm::setColor(TColor color)
{
    FColor = color;
    QPalette palette = FClient->palette();
    palette.setColor(QPalette::Window, ColorToQColor(color));
    FClient->setPalette(palette);
}

void TForm::setMenu(TMainMenu *menu)
{
    if (FMenu == menu)
        return;
    if (FMenu)
        FMenu->AttachTo(nullptr);
    FMenu = menu;
    if (menu)
        menu->AttachTo(menuBar());
    SyncClientArea();
}

void TForm::setBorderStyle(TFormBorderStyle style)
{
    if (FBorderStyle == style)
        return;
    FBorderStyle = style;
    applyWindowFlags();
}

void TForm::setFormStyle(Vcl::TFormStyle style)
{
    if (FFormStyle == style)
        return;
    FFormStyle = style;
    applyWindowFlags();
}

void TForm::applyWindowFlags()
{
    constexpr Qt::WindowFlags caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    Qt::WindowFlags flags;
    switch (FBorderStyle) {
    case bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case bsSingle:
        flags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | caption | Qt::WindowSystemMenuHint
                | Qt::WindowMinMaxButtonsHint;
        break;
    case bsSizeable: flags = Qt::Window; break;
    case bsDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | caption | Qt::WindowSystemMenuHint; break;
    case bsToolWindow: flags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | caption; break;
    case bsSizeToolWin: flags = Qt::Tool | caption; break;
    }
    if (FFormStyle == Vcl::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    // New flags hide a shown window.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown)
        show();
}

void TForm::Loaded()
{
    for (QWidget *control : FClient->findChildren<QWidget *>())
        NoteAnchors(control);
}

void TForm::Show()
{
    if (Embedded()) {
        FPlaced = true;
        show();
        return;
    }
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen->availableGeometry();
    if (FAlign == Vcl::alClient && !parentWidget())
        setGeometry(workArea);
    else if (!WindowSystem::PlacesWindows())
        // The window system places it, over the main window if it belongs to one.
        keepOverMainForm();
    else if (FPosition == Vcl::poScreenCenter || FPosition == Vcl::poDesktopCenter)
        move(workArea.center() - rect().center());
    else if (FPosition == Vcl::poMainFormCenter && !FPlaced) {
        // Centred over the main window the first time; later where it was.
        const auto *app = TApplication::Instance();
        const QWidget *main = app ? app->MainForm() : nullptr;
        if (main && main != this)
            move(main->frameGeometry().center() - QPoint(Width() / 2, Height() / 2));
    }
    FPlaced = true;
    switch (FWindowState) {
    case Vcl::wsMaximized: showMaximized(); break;
    case Vcl::wsMinimized: showMinimized(); break;
    case Vcl::wsNormal: showNormal(); break;
    }
}

void TForm::BringToFront()
{
    if (!isVisible())
        Show();
    raise();
    if (Embedded()) {
        activateEmbedded();
        return;
    }
    activateWindow();
    takeFocusBack();
}

void TForm::SetFocus()
{
    if (Embedded()) {
        activateEmbedded();
        return;
    }
    activateWindow();
    if (focusHeldInside())
        takeFocusBack();
    else if (QWidget *focused = focusWidget())
        focused->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool TForm::ContainsScreenPoint(QPoint point) const
{
    // Inside one window the mapping is exact, wherever the window system
    // keeps the window itself.
    if (Embedded())
        return rect().contains(mapFromGlobal(point));
    const QPoint p = point - QPoint(Left(), Top());
    return p.x() >= 0 && p.y() >= 0 && p.x() < Width() && p.y() < Height();
}

QSize TForm::PlacementArea() const
{
    if (Embedded())
        return parentWidget()->size();
    return {Screen::Width(), Screen::Height()};
}

void TForm::KeepInPlacementArea()
{
    const QSize area = PlacementArea();
    if (Left() < 0)
        move(0, Top());
    else if (Left() + Width() > area.width())
        move(area.width() - Width(), Top());
    if (Top() < 0)
        move(Left(), 0);
    else if (Top() + Height() > area.height())
        move(Left(), area.height() - Height());
}

void TForm::keepOverMainForm()
{
    const auto *app = TApplication::Instance();
    const QWidget *main = app ? app->MainForm() : nullptr;
    if (!main || main == this || !main->windowHandle())
        return;
    create();
    windowHandle()->setTransientParent(main->windowHandle());
}

void TForm::DoCreate()
{
    OnCreate(this);
}

bool TForm::HandleActivation(bool)
{
    return false;
}

bool TForm::event(QEvent *event)
{
    bool result = false;
    Guard([&] {
        result = QMainWindow::event(event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize: noteFrame(); break;
        case QEvent::Hide:
            if (Embedded())
                embeddedHidden();
            break;
        // While a form inside it holds the focus, that form is the active one.
        case QEvent::WindowActivate:
            if (!focusHeldInside())
                activated(true);
            break;
        case QEvent::WindowDeactivate:
            if (!focusHeldInside())
                activated(false);
            break;
        default: break;
        }
    });
    return result;
}

void TForm::activated(bool active, QWidget *focused)
{
    if (active) {
        const bool back = std::exchange(FFocusBackOnActivate, false);
        if (HandleActivation(true) && !(back && giveFocusBack()))
            keepFocusOutOfControls();
        OnActivate(this);
    } else {
        FFocusWhenInactive = focused ? focused : focusWidget();
        HandleActivation(false);
        OnDeactivate(this);
    }
}

void TForm::noteFrame()
{
    if (!isVisible() || !windowHandle() || Embedded())
        return;
    FFramed = true;
    framesSeen().insert(FBorderStyle, frameOf(this));
}

// Qt gives the focus to the window's last focused control, or its first
// one, right after the activation event; a focused form keeps it itself.
void TForm::keepFocusOutOfControls()
{
    const QWidget *pending = focusWidget();
    if (pending && pending != this && pending != FFocusWhenInactive)
        return;
    setFocus(Qt::ActiveWindowFocusReason);
}

bool TForm::giveFocusBack()
{
    QWidget *back = FFocusWhenInactive;
    if (!back || back == this || WindowSystem::WindowOf(back) != this || !back->isVisible() || !back->isEnabled())
        return false;
    back->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

void TForm::closeEvent(QCloseEvent *event)
{
    // Stays open unless the handler ran through and allowed the close.
    event->ignore();
    Guard([&] {
        Vcl::TCloseAction action = Vcl::caHide;
        OnClose(this, action);
        if (action == Vcl::caNone)
            return;
        // Closing the first form ends the program, whatever other windows
        // (stay-on-top popups, help) are still open. The program owns it.
        if (TApplication::Instance() && TApplication::Instance()->MainForm() == this) {
            event->accept();
            QCoreApplication::quit();
            return;
        }
        switch (action) {
        case Vcl::caMinimize: showMinimized(); return;
        case Vcl::caFree: deleteLater(); break;
        default: break;
        }
        event->accept();
    });
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    Guard([&] {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        TButton *button = nullptr;
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
            button = roleButton(&TButton::Default);
        else if (plain && event->key() == Qt::Key_Escape)
            button = roleButton(&TButton::Cancel);
        if (!button) {
            if (cycleForms(event))
                event->accept();
            else
                QMainWindow::keyPressEvent(event);
            return;
        }
        event->accept();
        button->Click();
    });
}

TButton *TForm::roleButton(bool (TButton::*role)() const) const
{
    for (TButton *button : findChildren<TButton *>()) {
        if (WindowSystem::WindowOf(button) == this && (button->*role)() && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}
