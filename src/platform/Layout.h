// SPDX-License-Identifier: MIT
#pragma once

class QWidget;
class TButton;
class TForm;

// The layout steps the small dialog-like windows share.

// A dialog button: top 105, the given width, height 25, and the window's
// cancel button (Escape presses it).
void PlaceDialogButton(TButton *button, int width);

// The client area becomes the bounding box of the visible controls, and
// every control moves by the same amount so that the box starts at the
// client area's top-left corner.
void FitToContents(TForm *form);

// Horizontally centred (the half rounded toward zero) and anchored to the
// bottom edge only, so that it stays centred at the bottom on any resize.
void CenterAtBottom(TButton *button);

// The control the window focuses when it opens, first in its tab order.
// Qt's focus chain is a ring, in which two controls follow each other
// either way round, so the order alone cannot say which comes first.
void SetFirstInTabOrder(QWidget *control);
