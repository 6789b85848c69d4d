// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

// A 32-bit colour: red in the lowest byte, then green, then blue. Negative
// values name a system colour, resolved through the application palette.
// Its own type, so that a colour never passes for a plain number (nor a
// number for a colour) without a cast, and properties of this type can be
// told from int ones.
enum TColor : std::int32_t {};

namespace Colors {
// Colours are written as in the page (0xFF000005); the conversion to the
// underlying int32 wraps, which is what the system colours rely on.
constexpr TColor MakeColor(std::uint32_t value)
{
    return TColor(std::int32_t(value));
}

inline constexpr TColor clSysColor = MakeColor(0xFF000000u);
inline constexpr TColor clScrollBar = MakeColor(0xFF000000u | 0);
inline constexpr TColor clBackground = MakeColor(0xFF000000u | 1);
inline constexpr TColor clActiveCaption = MakeColor(0xFF000000u | 2);
inline constexpr TColor clWindow = MakeColor(0xFF000000u | 5);
inline constexpr TColor clWindowText = MakeColor(0xFF000000u | 8);
inline constexpr TColor clHighlight = MakeColor(0xFF000000u | 13);
inline constexpr TColor clHighlightText = MakeColor(0xFF000000u | 14);
inline constexpr TColor clBtnFace = MakeColor(0xFF000000u | 15);
inline constexpr TColor clBtnShadow = MakeColor(0xFF000000u | 16);
inline constexpr TColor clGrayText = MakeColor(0xFF000000u | 17);
inline constexpr TColor clBtnText = MakeColor(0xFF000000u | 18);
inline constexpr TColor clInfoText = MakeColor(0xFF000000u | 23);
inline constexpr TColor clInfoBk = MakeColor(0xFF000000u | 24);

inline constexpr TColor clBlack = MakeColor(0x000000);
inline constexpr TColor clMaroon = MakeColor(0x000080);
inline constexpr TColor clGreen = MakeColor(0x008000);
inline constexpr TColor clOlive = MakeColor(0x008080);
inline constexpr TColor clNavy = MakeColor(0x800000);
inline constexpr TColor clPurple = MakeColor(0x800080);
inline constexpr TColor clTeal = MakeColor(0x808000);
inline constexpr TColor clGray = MakeColor(0x808080);
inline constexpr TColor clSilver = MakeColor(0xC0C0C0);
inline constexpr TColor clRed = MakeColor(0x0000FF);
inline constexpr TColor clLime = MakeColor(0x00FF00);
inline constexpr TColor clYellow = MakeColor(0x00FFFF);
inline constexpr TColor clBlue = MakeColor(0xFF0000);
inline constexpr TColor clFuchsia = MakeColor(0xFF00FF);
inline constexpr TColor clAqua = MakeColor(0xFFFF00);
inline constexpr TColor clWhite = MakeColor(0xFFFFFF);
} // namespace Colors

// The colour a TColor stands for now; system colours follow the palette.
QColor ColorToQColor(TColor color);

// The plain RGB value of a colour (system colours resolved), red lowest.
TColor ColorToRGB(TColor color);

TColor QColorToColor(const QColor &color);

// Colour identifiers of a page description ("clWhite", "clBtnFace").
bool IdentToColor(const QString &ident, TColor &color);
