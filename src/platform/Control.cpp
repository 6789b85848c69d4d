// SPDX-License-Identifier: MIT
#include "platform/Control.h"

#include "platform/WindowSystem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QVariant>

#include <algorithm>

namespace {
constexpr char designingKey[] = "_designing";
constexpr char loadingKey[] = "_loading";
constexpr char anchorBoundsKey[] = "_anchorBounds";
constexpr char anchorParentKey[] = "_anchorParent";

// The states and notes are dynamic properties. QObject::property() looks
// through the class's published properties before them, string by string,
// and the page's build asks for these hundreds of times: a note is looked
// for among the dynamic names first.
bool hasNote(const QObject *object, const char *key)
{
    return object->dynamicPropertyNames().contains(key);
}

void dropNote(QObject *object, const char *key)
{
    if (hasNote(object, key))
        object->setProperty(key, QVariant());
}

Vcl::TAnchors anchorsOf(const QObject *control)
{
    const QVariant v = control->property("Anchors");
    return v.isValid() ? v.value<Vcl::TAnchors>() : Vcl::DefaultAnchors;
}

Vcl::TAlign alignOf(const QObject *control)
{
    const QVariant v = control->property("Align");
    return v.isValid() ? v.value<Vcl::TAlign>() : Vcl::alNone;
}

// Returns the offset and length along one axis, from the control's as noted
// and the parent's length then and now. Unanchored on both sides, the
// control keeps its centre's offset from the parent's centre.
std::pair<int, int> anchorAxis(bool nearEdge, bool farEdge, int pos, int len, int was, int now)
{
    const int delta = now - was;
    if (nearEdge && farEdge)
        return {pos, len + delta};
    if (farEdge)
        return {pos + delta, len};
    if (!nearEdge)
        return {pos + delta / 2, len};
    return {pos, len};
}
} // namespace

// The two states are stored only while they are on.
bool IsDesigning(const QObject *component)
{
    return component && hasNote(component, designingKey);
}

void SetDesigning(QObject *component, bool designing)
{
    if (designing)
        component->setProperty(designingKey, true);
    else
        dropNote(component, designingKey);
}

bool IsLoading(const QObject *component)
{
    return component && hasNote(component, loadingKey);
}

void SetLoading(QObject *component, bool loading)
{
    if (loading)
        component->setProperty(loadingKey, true);
    else
        dropNote(component, loadingKey);
}

QRect ControlBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    constexpr qint64 limit = QWIDGETSIZE_MAX;
    return QRect(int(std::clamp(left, -limit, limit)), int(std::clamp(top, -limit, limit)),
                 int(std::clamp<qint64>(width, 0, limit)), int(std::clamp<qint64>(height, 0, limit)));
}

QWidget *ParentControl(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    if (parent) {
        if (auto *window = qobject_cast<QMainWindow *>(parent->parentWidget());
            window && window->centralWidget() == parent)
            return window;
    }
    return parent;
}

void NoteAnchors(QWidget *control)
{
    dropNote(control, anchorBoundsKey);
    dropNote(control, anchorParentKey);
    QWidget *parent = control->parentWidget();
    // A page notes its controls once it is complete (TForm::Loaded), when
    // the parents have their final sizes.
    if (!parent || WindowSystem::IsWindow(control) || IsLoading(control) || anchorsOf(control) == Vcl::DefaultAnchors)
        return;
    // A hidden form lays out its client area only when it shows; the
    // distances must be measured against the size it will have then.
    Realign(parent);
    control->setProperty(anchorBoundsKey, control->geometry());
    control->setProperty(anchorParentKey, parent->size());
}

QEvent::Type AlignRequestEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void Realign(QWidget *parent)
{
    QEvent request(AlignRequestEvent());
    request.ignore();
    QCoreApplication::sendEvent(parent, &request);
    if (!request.isAccepted())
        ApplyAnchors(parent);
}

void ApplyAnchors(QWidget *parent)
{
    qint64 top = 0;
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || WindowSystem::IsWindow(w))
            continue;
        if (alignOf(w) == Vcl::alTop) {
            w->setGeometry(ControlBounds(0, top, parent->width(), w->height()));
            if (!w->isHidden())
                top += w->height();
            continue;
        }
        if (!hasNote(w, anchorBoundsKey))
            continue;
        const QRect b = w->property(anchorBoundsKey).toRect();
        const QSize was = w->property(anchorParentKey).toSize();
        const Vcl::TAnchors a = anchorsOf(w);
        const auto [x, width] = anchorAxis(a & Vcl::akLeft, a & Vcl::akRight, b.x(), b.width(), was.width(), parent->width());
        const auto [y, height] = anchorAxis(a & Vcl::akTop, a & Vcl::akBottom, b.y(), b.height(), was.height(), parent->height());
        w->setGeometry(ControlBounds(x, y, width, height));
    }
}

void ApplyTabOrders(QWidget *root)
{
    QList<QWidget *> containers = root->findChildren<QWidget *>();
    containers.prepend(root);
    for (QWidget *container : containers) {
        QList<QWidget *> ordered;
        for (QObject *child : container->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || WindowSystem::IsWindow(w))
                continue;
            const QVariant order = w->property("TabOrder");
            if (order.isValid() && order.toInt() >= 0)
                ordered.append(w);
        }
        std::stable_sort(ordered.begin(), ordered.end(), [](QWidget *a, QWidget *b) {
            return a->property("TabOrder").toInt() < b->property("TabOrder").toInt();
        });
        for (qsizetype i = 1; i < ordered.size(); ++i)
            QWidget::setTabOrder(ordered[i - 1], ordered[i]);
    }
}
