// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/CustomControl.h"
#include "platform/Event.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <optional>

// A drawn two-pin header jumper: grey base, two yellow pins, a dark red cap
// when installed (closed). A click toggles the cap.
class QPainter;

class TTwoJumper : public TCustomControl, public TControlProps<TTwoJumper>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(bool Closed READ Closed WRITE setClosed)
    Q_PROPERTY(TColor BaseColor READ BaseColor WRITE setBaseColor)
    Q_PROPERTY(TColor PinColor READ PinColor WRITE setPinColor)
    Q_PROPERTY(TColor JumperColor READ JumperColor WRITE setJumperColor)
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(Vcl::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)

public:
    enum TOrientationType { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    explicit TTwoJumper(QWidget *parent = nullptr);

    bool Closed() const { return FClosed; }
    void setClosed(bool closed);
    TColor BaseColor() const { return FBaseColor; }
    void setBaseColor(TColor color);
    TColor PinColor() const { return FPinColor; }
    void setPinColor(TColor color);
    TColor JumperColor() const { return FJumperColor; }
    void setJumperColor(TColor color);
    TOrientationType Orientation() const { return FOrientation; }
    void setOrientation(TOrientationType orientation);
    Vcl::TBorderStyle BorderStyle() const { return FBorderStyle; }
    void setBorderStyle(Vcl::TBorderStyle style);

    // Toggles, applies the radio rule of a radio panel parent, then raises
    // OnClick: a handler sees the state after both.
    void Click();

    // The drawing lying horizontally, and turned to Orientation, as the last
    // paint made them: in device pixels, with that paint's pixel ratio.
    const QImage &DrawBitmap() const { return FDrawBitmap; }
    const QImage &ViewBitmap() const { return FViewBitmap; }

    // How a model is drawn: as the popup shows it, or for paper, where it
    // stands on white and must read in black and white: a removed jumper is
    // a pale outlined base with dark pins, an installed one its dark cap.
    enum class TLook { Screen, Paper };
    // Paints the jumper's model as shapes, turned to its Orientation, into
    // box (the jumper's Width by Height scaled to it): for output that must
    // stay vector, such as a printed page.
    // closed, when given, draws that state in place of the jumper's own.
    static void PaintModel(QPainter &painter, const TTwoJumper &jumper, const QRectF &box,
                           TLook look = TLook::Screen, std::optional<bool> closed = std::nullopt);
    // The paper model's body and pins, installed or removed.
    static QColor PaperBody(const TTwoJumper &jumper, bool closed);
    static QColor PaperPins(const TTwoJumper &jumper, bool closed);

    TNotifyEvent OnClick;

protected:
    void Paint() override;
    void MouseClick() override;

private:
    void notifyChecked();
    void renderDrawing(int w, int h, qreal ratio);
    void turnDrawing();
    TColor backgroundColor() const;

    QImage FDrawBitmap;
    QImage FViewBitmap;
    bool FClosed = false;
    TColor FBaseColor = Colors::clGray;
    TColor FPinColor = Colors::clYellow;
    TColor FJumperColor = Colors::clMaroon;
    TOrientationType FOrientation = otUp;
    Vcl::TBorderStyle FBorderStyle = Vcl::bsSingle;
    bool FSwapPending = false;
    bool FPainted = false;
};
