// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Vcl.h"

#include <QEvent>
#include <QWidget>

// Component states a control consults: being edited in a page designer, or
// being built by the page reader. Kept on the object so that any component
// can be asked.
bool IsDesigning(const QObject *component);
void SetDesigning(QObject *component, bool designing);
bool IsLoading(const QObject *component);
void SetLoading(QObject *component, bool loading);

// The control a widget is placed on in the page's terms: a form's client
// area stands for the form itself.
QWidget *ParentControl(const QWidget *control);

// Anchored children keep their distance to the anchored edges of their
// parent. Each child's bounds and its parent's size are noted together when
// the child's anchors or bounds are set, so that every later placement
// (after a resize, also one made while hidden, when Qt defers the resize
// event) follows from the parent's size alone: children placed after a
// resize, and several resizes in a row, come out right. Children aligned to
// the top span the parent's width, stacked in child order.
void NoteAnchors(QWidget *control);
void ApplyAnchors(QWidget *parent);
// Places the parent's aligned and anchored children now, the client area of
// a hidden form included: the parent is first sent an AlignRequestEvent,
// which a client area whose form lays it out accepts.
void Realign(QWidget *parent);
QEvent::Type AlignRequestEvent();

// Bounds as Qt can hold them: positions and sizes stay within Qt's own
// widget size limit, so that no edge computed from them overflows, and a
// negative size is none, as Qt takes it. Bounds set from code may be
// anything an int holds.
QRect ControlBounds(qint64 left, qint64 top, qint64 width, qint64 height);

// The properties every visual component publishes under the page's names.
// Use T_PUBLISH_CONTROL inside the class (after Q_OBJECT) and derive from
// TControlProps<Class> to get the accessors.
#define T_PUBLISH_CONTROL                                                       \
    Q_PROPERTY(int Left READ Left WRITE setLeft)                               \
    Q_PROPERTY(int Top READ Top WRITE setTop)                                  \
    Q_PROPERTY(int Width READ Width WRITE setWidth)                            \
    Q_PROPERTY(int Height READ Height WRITE setHeight)                         \
    Q_PROPERTY(int Tag READ Tag WRITE setTag)                                  \
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)                     \
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)                     \
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE setAnchors)            \
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)                           \
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)

template <class W>
class TControlProps
{
public:
    int Left() const { return self()->x(); }
    void setLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    int Top() const { return self()->y(); }
    void setTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    int Width() const { return self()->width(); }
    void setWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    int Height() const { return self()->height(); }
    void setHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    void SetBounds(int left, int top, int width, int height)
    {
        self()->setGeometry(ControlBounds(left, top, width, height));
        NoteAnchors(self());
    }

    int Tag() const { return FTag; }
    void setTag(int v) { FTag = v; }

    // The stored flag, not whether the control can be seen right now.
    bool Visible() const { return !self()->isHidden(); }
    bool Enabled() const { return !self()->testAttribute(Qt::WA_Disabled); }

    Vcl::TAnchors Anchors() const { return FAnchors; }
    void setAnchors(Vcl::TAnchors v)
    {
        FAnchors = v;
        NoteAnchors(self());
    }

    QString Hint() const { return self()->toolTip(); }
    void setHint(const QString &v) { self()->setToolTip(v); }

    // Position among the parent's focusable controls; applied by the page
    // reader once the whole page exists.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int v) { FTabOrder = v; }

private:
    W *self() { return static_cast<W *>(this); }
    const W *self() const { return static_cast<const W *>(this); }

    int FTag = 0;
    int FTabOrder = -1;
    Vcl::TAnchors FAnchors = Vcl::DefaultAnchors;
};


// Orders the focus chain of every container below root by TabOrder.
void ApplyTabOrders(QWidget *root);
