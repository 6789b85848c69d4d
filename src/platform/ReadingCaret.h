// SPDX-License-Identifier: MIT
// Read-only text that the arrow keys walk with a caret, line by line.
#pragma once

class QPlainTextEdit;
class QTextEdit;

// The text stays read-only; a caret shows while it has the focus and the
// arrow keys, Home, End and the page keys move it, so that a screen reader
// reads the line, word or character the user moves to. The mouse selects
// as before.
void ReadWithCaret(QTextEdit *text);
void ReadWithCaret(QPlainTextEdit *text);
