// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/CustomControl.h"
#include "platform/Event.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class TTwoJumper;

// The container of one group of jumper models and their controls, with the
// group's help lines. Hidden on the page; a popup adopts it. With
// RadioEnabled it keeps exactly one of its jumpers closed.
class TRadioPanel : public TCustomControl, public TControlProps<TRadioPanel>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE setRadioEnabled)
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE setMemoHeight)
    Q_PROPERTY(Vcl::TAnchors FinalAnchors READ FinalAnchors WRITE setFinalAnchors)
    Q_PROPERTY(TColor Color READ Color WRITE setColor)
    Q_PROPERTY(Vcl::TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
    Q_PROPERTY(Vcl::TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(Vcl::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TNotifyEvent OnRadioChange MEMBER OnRadioChange)
    Q_PROPERTY(TNotifyEvent OnActivate MEMBER OnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate MEMBER OnDeactivate)
    Q_PROPERTY(TNotifyEvent OnEnter MEMBER OnEnter)
    Q_PROPERTY(TNotifyEvent OnExit MEMBER OnExit)

public:
    explicit TRadioPanel(QWidget *parent = nullptr);

    bool RadioEnabled() const { return FRadioEnabled; }
    void setRadioEnabled(bool enabled) { FRadioEnabled = enabled; }
    // Assigning copies the lines; the panel never shares the given list.
    QStringList Lines() const { return FLines; }
    void setLines(const QStringList &lines) { FLines = lines; }
    int MemoHeight() const { return FMemoHeight; }
    void setMemoHeight(int height) { FMemoHeight = height; }
    Vcl::TAnchors FinalAnchors() const { return FFinalAnchors; }
    void setFinalAnchors(Vcl::TAnchors anchors);
    TColor Color() const { return FColor; }
    void setColor(TColor color);
    Vcl::TBevelCut BevelInner() const { return FBevelInner; }
    void setBevelInner(Vcl::TBevelCut bevel);
    Vcl::TBevelCut BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(Vcl::TBevelCut bevel);
    int BevelWidth() const { return FBevelWidth; }
    void setBevelWidth(int width);
    int BorderWidth() const { return FBorderWidth; }
    void setBorderWidth(int width);
    Vcl::TBorderStyle BorderStyle() const { return FBorderStyle; }
    void setBorderStyle(Vcl::TBorderStyle style);

    // The radio rule for a clicked jumper: it closes, every other jumper of
    // the panel opens; OnRadioChange fires when any state differed.
    void UpdateRadio(TTwoJumper *jumper);

    // The jumpers placed directly on the panel that can be used, as they
    // read: rows from top to bottom, each from left to right.
    QList<TTwoJumper *> Jumpers() const;
    // The jumper the keys work on while the panel has the focus. The
    // jumpers never take the focus themselves: the panel keeps it, and
    // screen readers follow the current jumper as its active descendant.
    TTwoJumper *CurrentJumper() const;
    // Where a key moves the current jumper: the arrow keys, Home and End,
    // stopping at the ends; nullptr for any other key.
    TTwoJumper *JumperFor(TTwoJumper *from, int key) const;
    // A jumper was clicked: it becomes current.
    void JumperUsed(TTwoJumper *jumper);
    // The current jumper wears the focus mark: the panel has the focus and
    // the keyboard brought it there or has been used since.
    bool ShowsCurrentJumper() const;

    // Pressed in any control of the panel's window that Tab reaches (its
    // edit box or list, the popup's buttons), returns the focus to the panel
    // and so to its jumpers; no Tab stop is added for them.
    static constexpr int ReturnKey = Qt::Key_Up;
    static constexpr Qt::KeyboardModifier ReturnModifier = Qt::ControlModifier;

    // The jumper that tells a screen reader how the keys work: the one the
    // focus came in on, until the keys or a click move on; none otherwise.
    TTwoJumper *KeysHintJumper() const;

    // Called by the popup that adopted the panel, once it sits there.
    void SetInPopup();
    bool InPopup() const { return FInPopup; }

    TNotifyEvent OnRadioChange;
    // Never raised by the panel: the popup that adopts it copies them.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void WndProc(TMessageEvent &message) override;
    void Paint() override;
    // With the panel focused: the arrow keys, Home and End move the current
    // jumper, Space clicks it, and typing goes into the panel's edit box;
    // the last two only once the panel takes keys (see FTakesKeys).
    void KeyDown(QKeyEvent *event) override;
    void MouseDown(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applyColor();
    void setCurrent(TTwoJumper *jumper);
    void setShowsCurrent(bool shows);
    void setKeysHintJumper(TTwoJumper *jumper);

    bool FRadioEnabled = false;
    QStringList FLines;
    int FMemoHeight = 58;
    Vcl::TAnchors FFinalAnchors = Vcl::DefaultAnchors;
    TColor FColor = Colors::clBtnFace;
    Vcl::TBevelCut FBevelInner = Vcl::bvNone;
    Vcl::TBevelCut FBevelOuter = Vcl::bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    Vcl::TBorderStyle FBorderStyle = Vcl::bsNone;
    bool FInPopup = false;
    bool FDesignHidden = false;
    QPointer<TTwoJumper> FCurrentJumper;
    QPointer<TTwoJumper> FKeysHintJumper;
    bool FShowsCurrent = false;
    // Space and typing act: the keyboard brought the focus, an arrow key
    // was used since, or the user clicked into the panel.
    bool FTakesKeys = false;
    bool FLeftWithFocus = false;
};
