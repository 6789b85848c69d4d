// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// The enumerations a page description names by identifier (akLeft, bsNone,
// alClient ...). Registered with the meta-object system so that the page
// reader can turn identifiers into values by name.
namespace Vcl {
// Gives the namespace a meta-object, which each Q_ENUM_NS and Q_FLAG_NS below needs so that
// QMetaEnum can map names such as alClient to values.
Q_NAMESPACE

enum TAnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
// Single-bit values, so akLeft with akRight is 0x1 | 0x4 = 5; Q_FLAG_NS on TAnchors lets a
// property take the whole set.
Q_ENUM_NS(TAnchorKind)
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
Q_ENUM_NS(TAlign)

enum TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
Q_ENUM_NS(TPosition)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TTextLayout { tlTop, tlCenter, tlBottom };
Q_ENUM_NS(TTextLayout)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
Q_ENUM_NS(TCloseAction)

enum TFormStyle { fsNormal, fsStayOnTop };
Q_ENUM_NS(TFormStyle)

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)

enum TMouseButton { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)

enum TShiftStateElement { ssShift = 0x1, ssAlt = 0x2, ssCtrl = 0x4, ssLeft = 0x8, ssRight = 0x10, ssMiddle = 0x20,
                          ssDouble = 0x40 };
Q_ENUM_NS(TShiftStateElement)
Q_DECLARE_FLAGS(TShiftState, TShiftStateElement)
Q_FLAG_NS(TShiftState)

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
Q_ENUM_NS(TComboBoxStyle)

enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
// These enums are unscoped and share one namespace, so every enumerator name must be unique across
// them, as fsBold and TFormStyle's fsNormal are.
Q_ENUM_NS(TFontStyle)
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

inline constexpr TAnchors DefaultAnchors = TAnchors(akLeft | akTop);

} // namespace Vcl

// With these declarations, | on two enumerators of a set yields the flags type rather than a plain
// int.
Q_DECLARE_OPERATORS_FOR_FLAGS(Vcl::TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(Vcl::TFontStyles)
Q_DECLARE_OPERATORS_FOR_FLAGS(Vcl::TShiftState)
