// SPDX-License-Identifier: MIT
#pragma once

#include "SetupCtrls/RadioPanel.h"
#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/CustomControl.h"
#include "platform/Event.h"
#include "platform/Messages.h"
#include "platform/SizeConstraints.h"

#include <QImage>
#include <QPointer>

#include <utility>

class TMainMenu;
class TMenuItem;
class TPopupForm;
class QMouseEvent;

// A highlight circle over one group of jumpers on the board image: a
// glowing ring in the colour of its kind. The ring is rendered once, at the
// first paint, over what lies beneath; every later paint copies one of
// three finished looks (idle, lit, glowing). A paint for other device pixels
// than the looks were made for renders them once more.
class TBoardHighlight : public TCustomControl, public TControlProps<TBoardHighlight>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE setCreatePopup)
    Q_PROPERTY(THighlightType HighlightType READ HighlightType WRITE setHighlightType)
    Q_PROPERTY(TRadioPanel *RadioPanel READ RadioPanel WRITE SetRadioPanel)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(Vcl::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(TSizeConstraints *Constraints READ Constraints)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE setParentShowHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(TMouseEvent OnMouseDown MEMBER OnMouseDown)
    Q_PROPERTY(TMouseMoveEvent OnMouseMove MEMBER OnMouseMove)
    Q_PROPERTY(TMouseEvent OnMouseUp MEMBER OnMouseUp)

public:
    enum THighlightType : quint8 { htOptions, htSettings, htCalibration };
    Q_ENUM(THighlightType)

    explicit TBoardHighlight(QWidget *parent = nullptr);
    ~TBoardHighlight() override;

    bool CreatePopup() const { return FCreatePopup; }
    void setCreatePopup(bool create) { FCreatePopup = create; }
    THighlightType HighlightType() const { return FHighlightType; }
    void setHighlightType(THighlightType type);
    TRadioPanel *RadioPanel() const { return FRadioPanel; }
    // Refused, silently at run time, when a marker of another group on the
    // same image already names the panel.
    void SetRadioPanel(TRadioPanel *panel);
    QString Title() const { return FTitle; }
    void setTitle(const QString &title);
    Vcl::TAlign Align() const { return FAlign; }
    void setAlign(Vcl::TAlign align) { FAlign = align; }
    TSizeConstraints *Constraints() const { return FConstraints; }
    bool ParentShowHint() const { return FParentShowHint; }
    void setParentShowHint(bool v) { FParentShowHint = v; }
    bool ShowHint() const { return FShowHint; }
    void setShowHint(bool v) { FShowHint = v; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // The title without any "&", and reduced to identifier characters.
    QString CaptionText() const { return FCaptionText; }
    QString IdentText() const { return FIdentText; }
    static QString StripAmpersands(QString text);
    static QString MakeIdent(QString text);

    // The ring's colour and its three strengths, as the type set them.
    TColor RingColor() const { return FRingColor; }
    float IdleAlpha() const { return FIdleAlpha; }
    float LitAlpha() const { return FLitAlpha; }
    float GlowAlpha() const { return FGlowAlpha; }

    // The three looks, in device pixels with the device pixel ratio they
    // were rendered for.
    const QImage &IdleBitmap() const { return FIdleBitmap; }
    const QImage &GlowBitmap() const { return FGlowBitmap; }
    const QImage &LitBitmap() const { return FLitBitmap; }
    bool Prepared() const { return FPrepared; }
    TMainMenu *Menu() const { return FMenu; }

    bool Lit() const { return FLit; }
    bool Pinned() const { return FPinned; }
    bool PopupActive() const { return FPopupActive; }
    TPopupForm *Popup() const;

    // The marker's click: OnClick, then the group's popup pinned.
    void Click();
    // A click as the mouse gives it: the marker entered, clicked and left,
    // wherever the mouse really is. Entry and exit see the message's WParam.
    void PlayClick(const TMessageEvent &message = TMessageEvent(Messages::CM_MOUSEENTER));
    void PinGroup();
    // Called by the popup on its owner when it becomes, or stops being, the
    // active window.
    void SetPopupActive(bool Value) { ApplyPopupActive(Value, true); }
    // Where the circle's entry stands in the menu: its category's place in
    // the menu bar, then its own place in the category (-1 without an
    // entry). Without a menu bar, the place its category would take there.
    std::pair<int, int> MenuOrder() const;
    // The order the circles were made in, which bringing one to the front
    // does not change.
    quint64 MadeAs() const { return FMadeAs; }
    // Circles of one group share a popup, a menu entry and a number.
    bool SameGroup(const TBoardHighlight *other) const;
    void Unlight();
    // Builds the popup on first need, or shows the one there is.
    void ShowPopup();

    // Handlers of the popup's buttons and close, and of the menu entry.
    void PopupClose(QObject *Sender, Vcl::TCloseAction &Action);
    void DoneButtonClick(QObject *Sender);
    void PreviousButtonClick(QObject *Sender);
    void NextButtonClick(QObject *Sender);
    void MenuItemClick(QObject *Sender);
    void CheckMenuItem(bool Value);
    // How many times the rings were rendered; they are costly.
    int RenderCount() const { return FRenderCount; }

protected:
    void Paint() override;
    void WndProc(TMessageEvent &message) override;
    void MouseDown(QMouseEvent *event) override;
    void MouseUp(QMouseEvent *event) override;
    void MouseClick() override;
    void MouseMove(QMouseEvent *event) override;

    // The marker's state as the hover and popup logic changes it.
    void setLit(bool lit);
    void setPopupActive(bool active);

private:
    void RenderBitmaps(qreal ratio);
    void Prepare(qreal ratio);
    void AddMenuItem();
    void SyncRadioPanel(TRadioPanel *panel);
    void MouseEnter(const TMessageEvent &message);
    void MouseLeave(const TMessageEvent &message);
    void PinPopup();
    void ApplyPopupActive(bool Value, bool Propagate);
    // The markers of this one's group on the same board image, in the
    // parent's order; none when the parent is no board image.
    QList<QPointer<TBoardHighlight>> groupMembers() const;
    TMenuItem *findMenuItem() const;
    void walkMenu(bool forward);
    // What the parent draws beneath the marker, at the marker's size in
    // device pixels.
    QImage background(qreal ratio) const;

    QImage FIdleBitmap;
    QImage FGlowBitmap;
    QImage FLitBitmap;
    float FIdleAlpha = 0;
    float FGlowAlpha = 0;
    float FLitAlpha = 0;
    TColor FRingColor = Colors::clBlack;
    THighlightType FHighlightType = htOptions;
    bool FLit = false;
    QPointer<TPopupForm> FPopup;
    quint64 FMadeAs;
    QString FTitle;
    QString FCaptionText;
    QString FIdentText;
    TMainMenu *FMenu = nullptr;
    bool FPrepared = false;
    bool FCreatePopup = true;
    bool FPinned = false;
    QPointer<TRadioPanel> FRadioPanel;
    bool FPopupActive = false;

    Vcl::TAlign FAlign = Vcl::alNone;
    TSizeConstraints *FConstraints;
    bool FParentShowHint = true;
    bool FShowHint = false;
    int FRenderCount = 0;
    qreal FRenderedRatio = 1;
};

// Blends an elliptical ring filling the 32-bit image into it, row by row
// through the scan lines: a faint tint inside radius 0.77, the ring peaking
// at 0.875 and fading out at 1. The glow profile doubles the weight and
// turns the peak white. MaxX and MaxY are the image's last column and row,
// in its own pixels whatever its device pixel ratio.
void RenderRing(QImage &bitmap, int MaxX, int MaxY, bool glow, TColor color, float strength);
