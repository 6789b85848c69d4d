// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QRect>

class QPainter;
class QWidget;

// The part of a control that no sibling stacked above it hides along its
// edges: controls placed edge to edge often overlap by a pixel or two.
QRect UncoveredRect(const QWidget *control);

// The contrast ratio of two colours as WCAG defines it, from 1 to 21.
double ContrastRatio(const QColor &a, const QColor &b);

// The colour of the focus mark beside the given colours: the palette's
// highlight where it stands out from each of them by 3:1, else the nearest
// shade of it that does, else black or white.
QColor FocusMarkColor(const QColor &highlight, const QList<QColor> &beside);

// Marks the control that has the keyboard focus: a ring two logical pixels
// wide just inside its uncovered part, in FocusMarkColor of the colours it
// lies between. Filled without smoothing, so it stays sharp at any ratio.
void DrawFocusMark(QPainter &painter, const QWidget *control, const QList<QColor> &beside);
