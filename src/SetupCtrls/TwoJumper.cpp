// SPDX-License-Identifier: MIT
#include "SetupCtrls/TwoJumper.h"

#include "SetupCtrls/RadioPanel.h"
#include "platform/AccessibleEvents.h"
#include "platform/Application.h"
#include "platform/ClassName.h"
#include "platform/FocusMark.h"
#include "platform/PixelRatio.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

// Rounds halves to the even neighbour, as the drawing's geometry requires.
int nearest(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// Fills the ellipse inscribed in box (logical, right and bottom exclusive):
// every device pixel whose centre lies inside, so that the pin covers its
// whole box.
void fillEllipse(QImage &image, const QRect &box, QRgb color)
{
    const double ratio = image.devicePixelRatio();
    const QRectF scaled(box.x() * ratio, box.y() * ratio, box.width() * ratio, box.height() * ratio);
    const double cx = scaled.center().x();
    const double cy = scaled.center().y();
    const double rx = scaled.width() / 2.0;
    const double ry = scaled.height() / 2.0;
    if (rx <= 0 || ry <= 0)
        return;
    const QRect clipped = scaled.toAlignedRect() & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double dy = (y + 0.5 - cy) / ry;
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            if (dx * dx + dy * dy <= 1.0)
                line[x] = color;
        }
    }
}

TRadioPanel *radioParent(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    return IsClass(parent, "TRadioPanel") ? static_cast<TRadioPanel *>(parent) : nullptr;
}

// The pins of a lying w x h jumper: centred Cx from either end, on the
// middle row Cy, of radius R. The bitmap and the vector model share them.
struct TPins
{
    int Cx, Cy, R;
};

TPins pinsOf(int w, int h)
{
    const int a = nearest(w / 3.5);
    return {a + 1, h / 2, std::min(a / 3, nearest(h / 4.0))};
}

} // namespace

TTwoJumper::TTwoJumper(QWidget *parent) : TCustomControl(parent)
{
    resize(34, 18);
    // Windowless in spirit: the panel keeps the focus and works the jumpers.
    setFocusPolicy(Qt::NoFocus);
}

void TTwoJumper::setClosed(bool closed)
{
    if (FClosed == closed)
        return;
    FClosed = closed;
    update();
    notifyChecked();
}

// A screen reader hears the jumper go in or out, however that happened.
void TTwoJumper::notifyChecked()
{
    QAccessible::State changed;
    changed.checked = true;
    AnnounceStateChange(this, changed);
}

void TTwoJumper::setBaseColor(TColor color)
{
    if (FBaseColor == color)
        return;
    FBaseColor = color;
    update();
}

void TTwoJumper::setPinColor(TColor color)
{
    if (FPinColor == color)
        return;
    FPinColor = color;
    update();
}

void TTwoJumper::setJumperColor(TColor color)
{
    if (FJumperColor == color)
        return;
    FJumperColor = color;
    update();
}

void TTwoJumper::setOrientation(TOrientationType orientation)
{
    if (FOrientation == orientation)
        return;
    const bool wasLying = FOrientation == otUp || FOrientation == otDown;
    const bool willLie = orientation == otUp || orientation == otDown;
    if (wasLying != willLie)
        FSwapPending = true;
    FOrientation = orientation;
    update();
}

void TTwoJumper::setBorderStyle(Vcl::TBorderStyle style)
{
    if (FBorderStyle == style)
        return;
    FBorderStyle = style;
    update();
}

void TTwoJumper::Click()
{
    if (TRadioPanel *panel = radioParent(this))
        panel->JumperUsed(this);
    FClosed = !FClosed;
    update();
    notifyChecked();
    if (TRadioPanel *panel = radioParent(this); panel && panel->RadioEnabled())
        panel->UpdateRadio(this);
    OnClick(this);
}

void TTwoJumper::MouseClick()
{
    Click();
}

TColor TTwoJumper::backgroundColor() const
{
    if (const TRadioPanel *panel = radioParent(this))
        return panel->Color();
    return Colors::clBtnFace;
}

void TTwoJumper::renderDrawing(int w, int h, qreal ratio)
{
    // Drawn in logical units on a bitmap of the device's pixels, as a paint
    // straight on the control would be.
    const QSize device = QSize(w, h) * ratio;
    if (FDrawBitmap.size() != device)
        FDrawBitmap = QImage(device, QImage::Format_RGB32);
    FDrawBitmap.setDevicePixelRatio(ratio);
    QPainter p(&FDrawBitmap);
    // A shape (left, top, right, bottom) covers columns left to right - 1;
    // a one-pixel outline drawn on a rect of size - 1 covers the same.
    const QColor background = ColorToQColor(backgroundColor());
    p.fillRect(0, 0, w, h, background);

    const QColor body = ColorToQColor(FClosed ? FJumperColor : FBaseColor);
    QPen pen(FBorderStyle == Vcl::bsSingle ? QColor(Qt::black) : body);
    if (ratio != 1) {
        // The one-pixel pen covers the pixel right of and below its line; a
        // wider one straddles the line. Half a pixel over, a pen of one
        // logical pixel covers those same pixels, and mitred corners stay
        // square.
        p.translate(0.5, 0.5);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    p.setPen(pen);
    p.setBrush(body);
    if (FClosed) {
        p.drawRect(0, 0, w - 1, h - 1);
    } else {
        const double radius = (h / 2) / 2.0;
        p.drawRoundedRect(QRectF(1, 1, w - 3, h - 3), radius, radius);
    }

    const auto [cx, cy, r] = pinsOf(w, h);
    p.end();
    const QRgb pin = ColorToQColor(FPinColor).rgb();
    fillEllipse(FDrawBitmap, QRect(cx - r, cy - r, 2 * r, 2 * r), pin);
    fillEllipse(FDrawBitmap, QRect(w - cx - r, cy - r, 2 * r, 2 * r), pin);
}

void TTwoJumper::turnDrawing()
{
    // Quarter turns are exact in Qt: pixels move and none is interpolated.
    QTransform turn;
    switch (FOrientation) {
    case otUp: break;
    case otDown: turn.rotate(180); break;
    case otLeft: turn.rotate(270); break;
    case otRight: turn.rotate(90); break;
    }
    FViewBitmap = turn.isIdentity() ? FDrawBitmap : FDrawBitmap.transformed(turn);
    FViewBitmap.setDevicePixelRatio(FDrawBitmap.devicePixelRatio());
}

void TTwoJumper::Paint()
{
    const int W = width();
    const int H = height();
    const bool lying = FOrientation == otUp || FOrientation == otDown;
    QPainter painter(this);
    renderDrawing(lying ? W : H, lying ? H : W, DevicePixelRatio(painter));
    turnDrawing();
    if (FSwapPending) {
        FSwapPending = false;
        // Before the first paint the stored size already fits the stored
        // orientation; afterwards a turn between lying and standing swaps.
        if (FPainted)
            resize(H, W);
    }
    painter.drawImage(0, 0, FViewBitmap);
    // The mark lies between the panel around the jumper and its body.
    if (const TRadioPanel *panel = radioParent(this); panel && panel->ShowsCurrentJumper() && panel->CurrentJumper() == this)
        DrawFocusMark(painter, this, {ColorToQColor(backgroundColor()), ColorToQColor(FClosed ? FJumperColor : FBaseColor)});
    FPainted = true;
}

QColor TTwoJumper::PaperBody(const TTwoJumper &jumper, bool closed)
{
    if (closed)
        return ColorToQColor(jumper.FJumperColor);
    // A fifth of the base's colour on white: light enough that any cap
    // colour darker than mid grey stands apart from it on a grey printer.
    const QColor base = ColorToQColor(jumper.FBaseColor);
    return QColor(255 - (255 - base.red()) / 5, 255 - (255 - base.green()) / 5, 255 - (255 - base.blue()) / 5);
}

QColor TTwoJumper::PaperPins(const TTwoJumper &jumper, bool closed)
{
    return closed ? ColorToQColor(jumper.FPinColor) : QColor(Qt::black);
}

void TTwoJumper::PaintModel(QPainter &painter, const TTwoJumper &jumper, const QRectF &box, TLook look,
                            std::optional<bool> closed)
{
    const bool shut = closed.value_or(jumper.FClosed);
    const bool lying = jumper.FOrientation == otUp || jumper.FOrientation == otDown;
    const int W = jumper.width();
    const int H = jumper.height();
    const int w = lying ? W : H;
    const int h = lying ? H : W;
    if (w <= 0 || h <= 0)
        return;
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / W, box.height() / H);
    // The same turns as the bitmap's, as transforms of the lying drawing.
    switch (jumper.FOrientation) {
    case otUp: break;
    case otDown: painter.translate(w, h); painter.rotate(180); break;
    case otLeft: painter.translate(0, w); painter.rotate(-90); break;
    case otRight: painter.translate(h, 0); painter.rotate(90); break;
    }
    const bool paper = look == TLook::Paper;
    if (!paper)
        painter.fillRect(QRectF(0, 0, w, h), ColorToQColor(jumper.backgroundColor()));
    const QColor body = paper ? PaperBody(jumper, shut) : ColorToQColor(shut ? jumper.FJumperColor : jumper.FBaseColor);
    // On paper every model has its outline, so that a pale base shows.
    QPen pen(jumper.FBorderStyle == Vcl::bsSingle || paper ? QColor(Qt::black) : body, 1);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(body);
    // Outlines run half a pixel inside the shape's edges, as the bitmap's
    // one-pixel pen covers its outermost pixels.
    if (shut) {
        painter.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    } else {
        const double radius = (h / 2) / 2.0;
        painter.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), radius, radius);
    }
    const auto [cx, cy, r] = pinsOf(w, h);
    // A pin is a dot of its diameter: one round-capped point, which a
    // page holds far smaller than the curves of a filled circle.
    painter.setPen(QPen(paper ? PaperPins(jumper, shut) : ColorToQColor(jumper.FPinColor), 2 * r, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoint(QPointF(cx, cy));
    painter.drawPoint(QPointF(w - cx, cy));
    painter.restore();
}
