// SPDX-License-Identifier: MIT
#include "platform/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

int made = 0;

// Stands for the style's icon and makes it on the first request for its
// pixels or sizes; the engine's null test alone does not make it.
class TDeferredIconEngine : public QIconEngine
{
public:
    TDeferredIconEngine(QStyle *style, QStyle::StandardPixmap which) : FStyle(style), FWhich(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return FMade ? FIcon.isNull() : false; }
    QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
    QIconEngine *clone() const override { return new TDeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!FMade) {
            FMade = true;
            ++made;
            // The style may be gone by now; then there is nothing to show.
            if (FStyle)
                FIcon = FStyle->standardIcon(FWhich);
        }
        return FIcon;
    }

    QPointer<QStyle> FStyle;
    QStyle::StandardPixmap FWhich;
    bool FMade = false;
    QIcon FIcon;
};

} // namespace

QIcon TDeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new TDeferredIconEngine(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

int TDeferredIconStyle::Made()
{
    return made;
}
