// SPDX-License-Identifier: MIT
#include "platform/Color.h"

#include <QApplication>
#include <QPalette>

#include <array>
#include <utility>

using namespace Colors;

namespace {

// Picks the palette role for a system colour by its low byte; bytes without a case, such as 0 for
// clScrollBar or 2 for clActiveCaption, get Button, the role of clBtnFace.
QPalette::ColorRole systemRole(TColor color)
{
    switch (color & 0xFF) {
    case 5: return QPalette::Base;
    case 8: return QPalette::WindowText;
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Dark;
    case 17: return QPalette::PlaceholderText;
    case 18: return QPalette::ButtonText;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    case 15:
    default: return QPalette::Button;
    }
}

// The identifiers IdentToColor accepts; clLtGray is an alias carrying clSilver's value.
constexpr std::array<std::pair<const char *, TColor>, 30> colorNames{{
    {"clBlack", clBlack},         {"clMaroon", clMaroon},       {"clGreen", clGreen},
    {"clOlive", clOlive},         {"clNavy", clNavy},           {"clPurple", clPurple},
    {"clTeal", clTeal},           {"clGray", clGray},           {"clSilver", clSilver},
    {"clRed", clRed},             {"clLime", clLime},           {"clYellow", clYellow},
    {"clBlue", clBlue},           {"clFuchsia", clFuchsia},     {"clAqua", clAqua},
    {"clWhite", clWhite},         {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clWindow", clWindow}, {"clWindowText", clWindowText},
    {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText},   {"clBtnText", clBtnText},
    {"clInfoText", clInfoText},   {"clInfoBk", clInfoBk},       {"clLtGray", clSilver},
}};

} // namespace

QColor ColorToQColor(TColor color)
{
    // A set top byte makes the int32 negative, which marks a system colour read from the active
    // palette group.
    if (color < 0)
        return QApplication::palette().color(QPalette::Active, systemRole(color));
    // Plain colours unpack red from the lowest byte: clNavy 0x800000 gives red 0, green 0, blue
    // 128.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor ColorToRGB(TColor color)
{
    // Only system colours go through the palette; others come back unchanged.
    return color < 0 ? QColorToColor(ColorToQColor(color)) : color;
}

TColor QColorToColor(const QColor &color)
{
    // Alpha is dropped and the top byte stays zero, so the result never names a system colour.
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

bool IdentToColor(const QString &ident, TColor &color)
{
    for (const auto &[name, value] : colorNames) {
        // Case is ignored, so "CLWHITE" matches; with no match color is left unchanged.
        if (ident.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            color = value;
            return true;
        }
    }
    return false;
}
