// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Control.h"

#include <QPlainTextEdit>

// A multi-line edit box. Lines are its text split at the line breaks; the
// text breaks at CR LF as well as LF.
class TMemo : public QPlainTextEdit, public TControlProps<TMemo>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(Vcl::TScrollStyle ScrollBars READ ScrollBars WRITE setScrollBars)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)

public:
    explicit TMemo(QWidget *parent = nullptr);

    QStringList Lines() const;
    void setLines(const QStringList &lines);
    QString Text() const { return toPlainText(); }
    void setText(const QString &text);
    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool v) { QPlainTextEdit::setReadOnly(v); }
    Vcl::TScrollStyle ScrollBars() const { return FScrollBars; }
    void setScrollBars(Vcl::TScrollStyle style);
    // Long lines wrap at the memo's width, unless it scrolls horizontally.
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool v);

protected:
    // Marked while it holds the focus the keyboard brought, as the jumpers
    // are: a read-only memo shows no caret to tell that it has it.
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyScrolling();

    bool FFocusByKeyboard = false;

    Vcl::TScrollStyle FScrollBars = Vcl::ssNone;
    bool FWordWrap = true;
};
