// SPDX-License-Identifier: MIT
#include "platform/Font.h"

#include "platform/Fonts.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// Word's largest size, 1638 points, at 96 dots per inch: heights set from
// code stay within it, so that neither the sign nor the cell height
// overflows.
constexpr int kMaxPixels = 2184;
} // namespace

// Read from the request, not from QFontInfo, which would load a font
// engine that the page's own font replaces straight away.
TFont::TFont(QWidget *control) : QObject(control), FControl(control), FName(control->font().family())
{
    const QFont font = control->font();
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    FHeight = -std::max(1, pixels);
}

QString TFont::Name() const
{
    return FName;
}

void TFont::setName(const QString &name)
{
    FName = name;
    apply();
}

void TFont::setHeight(int height)
{
    FHeight = std::clamp(height, -kMaxPixels, kMaxPixels);
    apply();
}

// Points at the 96 dots per inch the page is laid out for.
int TFont::Size() const
{
    return static_cast<int>(std::lround(std::abs(FHeight) * 72.0 / 96.0));
}

void TFont::setSize(int points)
{
    const double pixels = std::clamp(points * 96.0 / 72.0, -double(kMaxPixels), double(kMaxPixels));
    setHeight(-static_cast<int>(std::lround(pixels)));
}

void TFont::setColor(TColor color)
{
    FColor = color;
    apply();
}

void TFont::setStyle(Vcl::TFontStyles style)
{
    FStyle = style;
    apply();
}

void TFont::apply()
{
    QFont font(InstalledFamily(FName));
    // A positive height counts the internal leading too; take it as the
    // usual fifth of the cell.
    font.setPixelSize(std::max(1, FHeight < 0 ? -FHeight : FHeight * 4 / 5));
    font.setBold(FStyle.testFlag(Vcl::fsBold));
    font.setItalic(FStyle.testFlag(Vcl::fsItalic));
    font.setUnderline(FStyle.testFlag(Vcl::fsUnderline));
    font.setStrikeOut(FStyle.testFlag(Vcl::fsStrikeOut));
    // Whole-pixel glyphs, as the screen fonts the page was laid out with;
    // the same text then looks the same in every kind of control.
    font.setHintingPreference(QFont::PreferFullHinting);
    FControl->setFont(font);
    QPalette palette = FControl->palette();
    palette.setColor(QPalette::WindowText, ColorToQColor(FColor));
    palette.setColor(QPalette::Text, ColorToQColor(FColor));
    FControl->setPalette(palette);
}
