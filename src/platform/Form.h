// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/MainMenu.h"
#include "platform/Vcl.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>

#include <optional>

class QStyleOptionTitleBar;
class TButton;

// procedure (Sender; var Action): the handler may change how the form closes.
using TCloseEvent = TEvent<void(QObject *Sender, Vcl::TCloseAction &Action)>;

// A top-level window as the page describes it. Its controls live on the
// client area below the menu bar; positions are client coordinates.
// One class over three files, which call each other as members do: Form.cpp,
// FormEmbedded.cpp (placed inside another window) and FormCycle.cpp (the
// walk over the open windows).
class TForm : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE setClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE setClientHeight)
    Q_PROPERTY(Vcl::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(Vcl::TWindowState WindowState READ WindowState WRITE setWindowState)
    Q_PROPERTY(Vcl::TPosition Position READ Position WRITE setPosition)
    Q_PROPERTY(TColor Color READ Color WRITE setColor)
    Q_PROPERTY(TFont *Font READ Font)
    Q_PROPERTY(TMainMenu *Menu READ Menu WRITE setMenu)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE setPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE setTextHeight)
    Q_PROPERTY(bool OldCreateOrder READ OldCreateOrder WRITE setOldCreateOrder)
    Q_PROPERTY(TNotifyEvent OnCreate MEMBER OnCreate)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(Vcl::TFormStyle FormStyle READ FormStyle WRITE setFormStyle)
    Q_PROPERTY(TCloseEvent OnClose MEMBER OnClose)
    Q_PROPERTY(TNotifyEvent OnActivate MEMBER OnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate MEMBER OnDeactivate)

public:
    // A window's border; kept apart from the controls' Vcl::TBorderStyle,
    // whose bsNone and bsSingle it shares.
    enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
    Q_ENUM(TFormBorderStyle)

    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Raised by every close, the close box's as well as Close(). Action
    // starts as caHide: caNone keeps the form open, caHide hides it, caFree
    // hides it and deletes it later, caMinimize minimises it. Closing the
    // main form ends the program unless the action is caNone.
    TCloseEvent OnClose;
    // Raised when the form becomes, or stops being, the active window.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // Where the form's controls are placed.
    QWidget *ClientArea() const { return FClient; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption);
    int Left() const { return x(); }
    void setLeft(int v);
    int Top() const { return y(); }
    void setTop(int v);
    // The outer size, frame and menu bar included (see FrameMargins).
    int Width() const;
    void setWidth(int v);
    int Height() const;
    void setHeight(int v);
    int ClientWidth() const;
    void setClientWidth(int v);
    int ClientHeight() const;
    void setClientHeight(int v);
    Vcl::TAlign Align() const { return FAlign; }
    void setAlign(Vcl::TAlign align) { FAlign = align; }
    Vcl::TWindowState WindowState() const;
    void setWindowState(Vcl::TWindowState state);
    Vcl::TPosition Position() const { return FPosition; }
    void setPosition(Vcl::TPosition position) { FPosition = position; }
    TColor Color() const { return FColor; }
    void setColor(TColor color);
    TFont *Font() const { return FFont; }
    TMainMenu *Menu() const { return FMenu; }
    void setMenu(TMainMenu *menu);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void setPixelsPerInch(int v) { FPixelsPerInch = v; }
    int TextHeight() const { return FTextHeight; }
    void setTextHeight(int v) { FTextHeight = v; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void setOldCreateOrder(bool v) { FOldCreateOrder = v; }
    int Tag() const { return FTag; }
    void setTag(int v) { FTag = v; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void setBorderStyle(TFormBorderStyle style);
    Vcl::TFormStyle FormStyle() const { return FFormStyle; }
    void setFormStyle(Vcl::TFormStyle style);

    // The frame around the client area and menu bar. Once the window system
    // has framed this window, its real frame. Before that, the frame the
    // window system gave the last framed form of the same border style,
    // else the main form's frame, else none: the best guess of the frame
    // this window will get, so that an outer size set while hidden comes
    // out as set once shown.
    QMargins FrameMargins() const;
    // Gives the window the keyboard focus, as a window takes it back: it
    // becomes active and its last focused control, or else the window
    // itself, has the focus.
    void SetFocus();
    // Whether a screen point lies on the window, caption and frame
    // included: the left and top edges are on it, the right and bottom not.
    bool ContainsScreenPoint(QPoint point) const;

    // Makes the form a small window inside another window's area, for a
    // window system that does not let the program place its windows. It
    // draws its own caption and frame, is dragged by its caption, and is
    // active while the keyboard focus is in it; Left and Top are then in
    // the area's coordinates.
    void EmbedIn(QWidget *area);
    bool Embedded() const { return windowType() == Qt::SubWindow; }
    // Where the form may lie: the screen, or the area it is embedded in.
    QSize PlacementArea() const;
    // Moves the form back onto its placement area, each axis corrected once:
    // a form that fits stays where it is; one larger than the area keeps
    // its right or bottom edge on the area's. An embedded form does so
    // again whenever its area changes size, shown or hidden.
    void KeepInPlacementArea();
    // Forgets the frames seen so far, for tests that need a fresh start.
    static void ForgetFrames();

    // Places the client area below the menu bar from the window's size. Qt
    // does so only when a hidden window shows; the form does it at once, so
    // that the client size and the anchored controls are right before then.
    void SyncClientArea();

    // Notes the anchored controls of the page just read.
    Q_INVOKABLE void Loaded();

    // Shows the form in its WindowState, placed by Align and Position.
    void Show();
    // Shows the form and brings it to the front.
    void BringToFront();
    // Closes the form the way its close box does, OnClose included.
    void Close() { close(); }

protected:
    // Raises OnCreate once the form and its page exist.
    void DoCreate();
    // A form that answers true takes over its activation: activating it
    // then moves the keyboard focus into none of its controls, unless the
    // program gave one the focus since the form was last active.
    virtual bool HandleActivation(bool active);

    bool event(QEvent *event) override;
    // An embedded form hears its area's size change.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

public:
    TNotifyEvent OnCreate;

private:
    int menuBarHeight() const;
    // The size inside the frame: the window's own size, but for an embedded
    // form, which draws its frame itself.
    QSize innerSize() const { return contentsRect().size(); }
    // Raises the activation events. Deactivated, the form notes the control
    // that had the focus, by default the one it keeps.
    void activated(bool active, QWidget *focused = nullptr);
    // The focus is in a form inside this window, which is active instead.
    bool focusHeldInside() const;
    void takeFocusBack();
    // A window the window system places: over the main window.
    void keepOverMainForm();
    // An embedded form: the keyboard focus entering or leaving it, a click
    // on it, its caption and frame.
    void activateEmbedded();
    void frameChanged();
    QRect captionRect() const;
    QStyleOptionTitleBar captionOption() const;
    bool closeBoxAt(QPoint at) const;
    bool focusInside() const;
    void embeddedHidden();
    int frameWidth() const;
    void paintFrame();
    void moveWithin(QPoint to);
    void resizeWithin(qint64 width, qint64 height);
    void applyWindowFlags();
    void noteFrame();
    void keepFocusOutOfControls();
    // Reached by the keyboard's walk through the windows: the control that
    // had the focus when the form was left takes it again, so that the keys
    // go on where they were. False when there is none.
    bool giveFocusBack();
    // The visible, enabled button of this window whose role test is true.
    TButton *roleButton(bool (TButton::*role)() const) const;
    // Ctrl+Tab and F6 (with Shift, backwards) activate the next visible form
    // in the order they were made, as MDI programs walk their windows.
    bool cycleForms(const QKeyEvent *event);

    QWidget *FClient;
    TFont *FFont;
    TMainMenu *FMenu = nullptr;
    TColor FColor = Colors::clBtnFace;
    Vcl::TAlign FAlign = Vcl::alNone;
    Vcl::TPosition FPosition = Vcl::poDesigned;
    Vcl::TWindowState FWindowState = Vcl::wsNormal;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
    int FTag = 0;
    TFormBorderStyle FBorderStyle = bsSizeable;
    Vcl::TFormStyle FFormStyle = Vcl::fsNormal;
    bool FFramed = false;
    bool FPlaced = false;
    QPointer<QWidget> FFocusWhenInactive;
    // The next activation comes from Ctrl+Tab or F6.
    bool FFocusBackOnActivate = false;
    // An embedded form being dragged by its caption: where the mouse took
    // it, in its own coordinates; and whether its close box is held down.
    std::optional<QPoint> FDragFrom;
    bool FCloseHeld = false;
    bool FActivatingByClick = false;

    friend class TEmbeddedForms;
};

// Notes a new form's place in the order Ctrl+Tab and F6 walk them.
void RememberFormOrder(TForm *form);
// Every form there is, shown or hidden, in the order they were made.
QList<TForm *> Forms();
