// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Control.h"

#include <QLabel>

// A static text. With AutoSize it takes the size of its caption.
class TLabel : public QLabel, public TControlProps<TLabel>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(Vcl::TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(Vcl::TTextLayout Layout READ Layout WRITE setLayout)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(Vcl::TAlign Align READ Align WRITE setAlign)

public:
    explicit TLabel(QWidget *parent = nullptr);

    // The caption is the label's text itself and is not stored separately.
    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
    bool AutoSize() const { return FAutoSize; }
    void setAutoSize(bool autoSize);
    Vcl::TAlignment Alignment() const { return FAlignment; }
    void setAlignment(Vcl::TAlignment alignment);
    Vcl::TTextLayout Layout() const { return FLayout; }
    void setLayout(Vcl::TTextLayout layout);
    // Transparent means the label does not fill its own background.
    bool Transparent() const { return !autoFillBackground(); }
    void setTransparent(bool transparent) { setAutoFillBackground(!transparent); }
    bool WordWrap() const { return wordWrap(); }
    // Word wrap is not measured again here: the next adjustBounds still gives a one-line height.
    void setWordWrap(bool wrap) { QLabel::setWordWrap(wrap); }
    // alTop: the parent's full width at its top, following its resizes.
    Vcl::TAlign Align() const { return FAlign; }
    // Setting the value it already has does nothing; any change measures the label again and, for
    // alTop, lays out the parent.
    void setAlign(Vcl::TAlign align);

    // Invokable by name through the meta-object, so a loader can call it once loading is done and
    // apply the bounds that were skipped meanwhile.
    Q_INVOKABLE void Loaded();

protected:
    void changeEvent(QEvent *event) override;

private:
    void adjustBounds();
    void applyAlignment();

    // On by default, so a new label takes the size of its caption.
    bool FAutoSize = true;
    Vcl::TAlignment FAlignment = Vcl::taLeftJustify;
    Vcl::TTextLayout FLayout = Vcl::tlTop;
    // alNone means adjustBounds never lays out the parent.
    Vcl::TAlign FAlign = Vcl::alNone;
};
