#pragma once

#include <QRect>

class QPainter;
class QWidget;

// The part of a control that no sibling stacked above it hides along its
// edges: controls placed edge to edge often overlap by a pixel or two.
QRect UncoveredRect(const QWidget *control);

// Marks the control that has the keyboard focus: a rectangle one logical
// pixel wide just inside its uncovered part, in the palette's highlight
// colour. Filled without smoothing, so it stays sharp at any pixel ratio.
void DrawFocusMark(QPainter &painter, const QWidget *control);
