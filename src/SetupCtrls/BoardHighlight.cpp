// SPDX-License-Identifier: MIT
#include "SetupCtrls/BoardHighlight.h"

#include "SetupCtrls/PopupForm.h"

#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/Application.h"
#include "platform/ClassName.h"
#include "platform/Component.h"
#include "platform/MessageBox.h"
#include "platform/PixelRatio.h"

#include <QPainter>

#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct TRingStyle
{
    TColor color;
    float idle;
    float lit;
    float glow;
};

// Indexed by THighlightType: options blue, settings yellow, calibration red.
const TRingStyle ringStyles[] = {
    {TColor(0x00FF0000), 0.25f, 0.5f, 1.0f},
    {TColor(0x0000FFFF), 0.5f, 0.75f, 1.0f},
    {TColor(0x000000FF), 0.5f, 0.75f, 1.0f},
};

// The application's title, as message boxes carry it.
QString boxCaption()
{
    const TApplication *app = TApplication::Instance();
    return app ? app->Title() : QString();
}

// One colour byte: halves round to even, as the blend is specified. Both
// products are exact in double (8 by 24 bits). SSE2's conversion rounds in
// the current mode, as nearbyint does, without a call per byte.
int blend(int background, float k, int ring, float w)
{
    const double value = static_cast<double>(background) * k + static_cast<double>(ring) * w;
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(value));
#else
    return static_cast<int>(std::nearbyint(value));
#endif
}

} // namespace

// The arithmetic is that of 32-bit floats rounded at each named step, with
// the intermediate sums in extended precision (long double on this
// platform), so that every pixel comes out the same on every build.
void RenderRing(QImage &bitmap, int MaxX, int MaxY, bool glow, TColor color, float strength)
{
    // A line or a point has no ellipse to speak of; nothing is drawn.
    if (MaxX <= 0 || MaxY <= 0 || bitmap.width() <= MaxX || bitmap.height() <= MaxY)
        return;
    Q_ASSERT(bitmap.depth() == 32);
    const quint32 rgb = static_cast<quint32>(color);
    const int ringRed = int(rgb & 0xFF);
    const int ringGreen = int((rgb >> 8) & 0xFF);
    const int ringBlue = int((rgb >> 16) & 0xFF);
    const float sx = static_cast<float>(2.0L / MaxX);
    const float sy = static_cast<float>(2.0L / MaxY);
    // The squares of u, once per column. A product of two floats is exact
    // in long double, so these are the values the formula adds.
    std::vector<long double> uu(size_t(MaxX) + 1);
    for (int x = 0; x <= MaxX; ++x) {
        const float u = static_cast<float>(static_cast<long double>(x) * sx - 1);
        uu[size_t(x)] = static_cast<long double>(u) * u;
    }
    // Inside the ring every pixel takes the same tint, so each channel's
    // result depends on its old byte alone: worked out once per byte.
    const float tint = static_cast<float>(static_cast<long double>(0.16f) * strength);
    const float tintK = static_cast<float>(1 - static_cast<long double>(tint));
    quint8 tinted[3][256];
    for (int b = 0; b < 256; ++b) {
        tinted[0][b] = quint8(blend(b, tintK, ringBlue, tint));
        tinted[1][b] = quint8(blend(b, tintK, ringGreen, tint));
        tinted[2][b] = quint8(blend(b, tintK, ringRed, tint));
    }
    for (int y = 0; y <= MaxY; ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        const float v = static_cast<float>(static_cast<long double>(y) * sy - 1);
        const long double vv = static_cast<long double>(v) * v;
        for (int x = 0; x <= MaxX; ++x) {
            const float d = static_cast<float>(uu[size_t(x)] + vv);
            if (d >= 1)
                continue;
            QRgb pixel = line[x];
            if (d < 0.5929L) {
                line[x] = (pixel & 0xFF000000u) | (quint32(tinted[2][qRed(pixel)]) << 16)
                        | (quint32(tinted[1][qGreen(pixel)]) << 8) | quint32(tinted[0][qBlue(pixel)]);
                continue;
            }
            // Each step below is one operation on floats whose exact result
            // long double holds, so float arithmetic, which rounds that
            // exact result once, gives the same value; and the float square
            // root is the correctly rounded one.
            const float r = std::sqrt(d);
            float w = 1 - std::fabs(r - 0.875f) * 8;
            if (glow) {
                w = 2 * w;
                if (w > 1) {
                    // Opaque white: Qt's 32-bit pixels keep their fourth
                    // byte at 255.
                    pixel = 0xFFFFFFFFu;
                    w = 2 - w;
                }
            }
            w = w * strength;
            const float k = 1 - w;
            const int blue = blend(qBlue(pixel), k, ringBlue, w);
            const int green = blend(qGreen(pixel), k, ringGreen, w);
            const int red = blend(qRed(pixel), k, ringRed, w);
            line[x] = (pixel & 0xFF000000u) | (quint32(red) << 16) | (quint32(green) << 8) | quint32(blue);
        }
    }
}

TBoardHighlight::TBoardHighlight(QWidget *parent)
    : TCustomControl(parent), FConstraints(new TSizeConstraints(this))
{
    static quint64 made = 0;
    FMadeAs = ++made;
    resize(65, 65);
    FIdleBitmap = QImage(0, 0, QImage::Format_RGB32);
    FGlowBitmap = FIdleBitmap;
    FLitBitmap = FIdleBitmap;
    // The stored type starts at options, so this fills the settings row.
    setHighlightType(htSettings);
    // Every pixel is copied from a finished bitmap.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TPopupForm *TBoardHighlight::Popup() const
{
    return FPopup;
}

TBoardHighlight::~TBoardHighlight()
{
    // A popup inside the main window has that window's area as its parent;
    // the marker still owns it.
    if (FPopup && FPopup->parent() != this)
        delete FPopup;
}

void TBoardHighlight::setHighlightType(THighlightType type)
{
    if (FHighlightType == type)
        return;
    FHighlightType = type;
    if (type >= htOptions && type <= htCalibration) {
        const TRingStyle &style = ringStyles[type];
        FRingColor = style.color;
        FIdleAlpha = style.idle;
        FGlowAlpha = style.glow;
        FLitAlpha = style.lit;
    }
    update();
}

void TBoardHighlight::setTitle(const QString &title)
{
    if (FTitle == title)
        return;
    FTitle = title;
    FCaptionText = StripAmpersands(title);
    FIdentText = MakeIdent(title);
}

QString TBoardHighlight::StripAmpersands(QString text)
{
    text.remove(u'&');
    return text;
}

QString TBoardHighlight::MakeIdent(QString text)
{
    if (text.isEmpty() || IsIdentifier(text))
        return text;
    while (!text.isEmpty() && !IsIdentifierStart(text[0]))
        text.remove(0, 1);
    for (qsizetype i = 1; i < text.size();) {
        if (IsIdentifierChar(text[i]))
            ++i;
        else
            text.remove(i, 1);
    }
    return text;
}

void TBoardHighlight::SetRadioPanel(TRadioPanel *panel)
{
    if (panel == FRadioPanel)
        return;
    if (!panel) {
        FRadioPanel = nullptr;
        return;
    }
    QWidget *parent = parentWidget();
    const QObjectList siblings = parent ? parent->children() : QObjectList();
    for (QObject *child : siblings) {
        if (child == this || !IsClass(child, "TBoardHighlight"))
            continue;
        const auto *other = static_cast<const TBoardHighlight *>(child);
        if (other->FRadioPanel == panel && !SameGroup(other)) {
            if (IsDesigning(parent))
                MessageBox(QStringLiteral("%1 has already been assigned to %2.").arg(panel->objectName(), other->objectName()),
                           boxCaption(), TMsgButtons::Ok, TMsgIcon::Error);
            return;
        }
    }
    FRadioPanel = panel;
    if (!IsDesigning(this) || IsLoading(this))
        return;
    for (QObject *child : siblings) {
        if (child == this || !IsClass(child, "TBoardHighlight"))
            continue;
        auto *other = static_cast<TBoardHighlight *>(child);
        if (!SameGroup(other) || other->FRadioPanel == panel)
            continue;
        const QString question = QStringLiteral("%1's RadioPanel property changed. Synchronize linked component %2?")
                                     .arg(objectName(), other->objectName());
        if (MessageBox(question, boxCaption(), TMsgButtons::YesNo, TMsgIcon::Question) == TMsgAnswer::Yes)
            other->SyncRadioPanel(panel);
    }
}

void TBoardHighlight::SyncRadioPanel(TRadioPanel *panel)
{
    if (FRadioPanel != panel)
        FRadioPanel = panel;
}

QImage TBoardHighlight::background(qreal ratio) const
{
    QImage image(size() * ratio, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    QWidget *parent = parentWidget();
    if (auto *board = qobject_cast<TBoardImage *>(parent)) {
        // The photograph alone: painting the image itself would also move it.
        // Markers beneath this one are left out; on the card's page they
        // overlap by two pixels outside both rings, so nothing shows.
        QPainter painter(&image);
        painter.translate(-pos());
        board->DrawPicture(painter);
    } else if (parent) {
        parent->render(&image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    return image;
}

void TBoardHighlight::RenderBitmaps(qreal ratio)
{
    ++FRenderCount;
    FRenderedRatio = ratio;
    const QImage beneath = background(ratio);
    // The ring is laid out in the bitmap's own pixels, which are the
    // device's: a dense screen gets a finer glow, not a coarser one enlarged.
    const int maxX = beneath.width() - 1;
    const int maxY = beneath.height() - 1;
    FIdleBitmap = beneath.copy();
    RenderRing(FIdleBitmap, maxX, maxY, false, FRingColor, FIdleAlpha);
    FGlowBitmap = beneath.copy();
    RenderRing(FGlowBitmap, maxX, maxY, true, FRingColor, FGlowAlpha);
    FLitBitmap = beneath.copy();
    RenderRing(FLitBitmap, maxX, maxY, false, FRingColor, FLitAlpha);
}

void TBoardHighlight::Prepare(qreal ratio)
{
    RenderBitmaps(ratio);
    QWidget *parent = parentWidget();
    if (IsClass(parent, "TBoardImage")) {
        FMenu = static_cast<TBoardImage *>(parent)->Menu();
        AddMenuItem();
    } else {
        FMenu = nullptr;
    }
}

void TBoardHighlight::Paint()
{
    QPainter painter(this);
    const qreal ratio = DevicePixelRatio(painter);
    if (IsDesigning(this)) {
        RenderBitmaps(ratio);
    } else if (!FPrepared) {
        Prepare(ratio);
        FPrepared = true;
    } else if (ratio != FRenderedRatio) {
        // Moved to another screen or rescaled: the looks are made again
        // for the new pixels, once.
        RenderBitmaps(ratio);
    }
    const QImage &bitmap = FPopupActive && FLit ? FGlowBitmap : FPopupActive || FLit ? FLitBitmap : FIdleBitmap;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // At its natural size, which is the marker's: device pixels copied one
    // to one.
    painter.drawImage(QPoint(0, 0), bitmap);
}

void TBoardHighlight::setLit(bool lit)
{
    FLit = lit;
    update();
}

void TBoardHighlight::setPopupActive(bool active)
{
    FPopupActive = active;
    update();
}
