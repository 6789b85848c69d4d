// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Color.h"
#include "platform/Control.h"

#include <QTextEdit>

// A multi-line box of formatted text, loaded from RTF.
class TRichEdit : public QTextEdit, public TControlProps<TRichEdit>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(Vcl::TScrollStyle ScrollBars READ ScrollBars WRITE setScrollBars)
    Q_PROPERTY(TColor Color READ Color WRITE setColor)

public:
    explicit TRichEdit(QWidget *parent = nullptr);

    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool v) { QTextEdit::setReadOnly(v); }
    Vcl::TScrollStyle ScrollBars() const { return FScrollBars; }
    void setScrollBars(Vcl::TScrollStyle style);
    TColor Color() const { return FColor; }
    void setColor(TColor color);

    // Replaces the content with the document the RTF describes.
    void LoadFromRtf(const QByteArray &rtf);

private:
    Vcl::TScrollStyle FScrollBars = Vcl::ssNone;
    TColor FColor = Colors::clWindow;
};
