#include "SetupCtrls/BoardHighlight.h"

#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ClassName.h"
#include "platform/Component.h"
#include "platform/MainMenu.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/MessageBox.h"
#include "platform/Mouse.h"
#include "platform/PixelRatio.h"
#include "platform/Screen.h"
#include "platform/StatusBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

struct TRingStyle
{
    TColor color;
    float idle;
    float lit;
    float glow;
};

// Indexed by THighlightType: options blue, settings yellow, calibration red.
const TRingStyle ringStyles[] = {
    {TColor(0x00FF0000), 0.25f, 0.5f, 1.0f},
    {TColor(0x0000FFFF), 0.5f, 0.75f, 1.0f},
    {TColor(0x000000FF), 0.5f, 0.75f, 1.0f},
};

// The application's title, as message boxes carry it.
QString boxCaption()
{
    const TApplication *app = TApplication::Instance();
    return app ? app->Title() : QString();
}

bool isIdentStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentChar(QChar c)
{
    return isIdentStart(c) || (c >= u'0' && c <= u'9');
}

// One colour byte: halves round to even, as the blend is specified. Both
// products are exact in double (8 by 24 bits).
int blend(int background, float k, int ring, float w)
{
    const double value = static_cast<double>(background) * k + static_cast<double>(ring) * w;
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

// The arithmetic is that of 32-bit floats rounded at each named step, with
// the intermediate sums in extended precision (long double on this
// platform), so that every pixel comes out the same on every build.
void RenderRing(QImage &bitmap, int MaxX, int MaxY, bool glow, TColor color, float strength)
{
    // A line or a point has no ellipse to speak of; nothing is drawn.
    if (MaxX <= 0 || MaxY <= 0 || bitmap.width() <= MaxX || bitmap.height() <= MaxY)
        return;
    Q_ASSERT(bitmap.depth() == 32);
    const quint32 rgb = static_cast<quint32>(color);
    const int ringRed = int(rgb & 0xFF);
    const int ringGreen = int((rgb >> 8) & 0xFF);
    const int ringBlue = int((rgb >> 16) & 0xFF);
    const float sx = static_cast<float>(2.0L / MaxX);
    const float sy = static_cast<float>(2.0L / MaxY);
    for (int y = 0; y <= MaxY; ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        const float v = static_cast<float>(static_cast<long double>(y) * sy - 1);
        for (int x = 0; x <= MaxX; ++x) {
            const float u = static_cast<float>(static_cast<long double>(x) * sx - 1);
            const float d = static_cast<float>(static_cast<long double>(u) * u + static_cast<long double>(v) * v);
            if (d >= 1)
                continue;
            QRgb pixel = line[x];
            float w;
            if (d < 0.5929L) {
                w = 0.16f;
            } else {
                const float r = static_cast<float>(std::sqrt(static_cast<long double>(d)));
                w = static_cast<float>(1 - std::fabs(static_cast<long double>(r) - 0.875L) * 8);
                if (glow) {
                    w = static_cast<float>(2.0L * w);
                    if (w > 1) {
                        // Opaque white: Qt's 32-bit pixels keep their
                        // fourth byte at 255.
                        pixel = 0xFFFFFFFFu;
                        w = static_cast<float>(2 - static_cast<long double>(w));
                    }
                }
            }
            w = static_cast<float>(static_cast<long double>(w) * strength);
            const float k = static_cast<float>(1 - static_cast<long double>(w));
            const int blue = blend(qBlue(pixel), k, ringBlue, w);
            const int green = blend(qGreen(pixel), k, ringGreen, w);
            const int red = blend(qRed(pixel), k, ringRed, w);
            line[x] = (pixel & 0xFF000000u) | (quint32(red) << 16) | (quint32(green) << 8) | quint32(blue);
        }
    }
}

TBoardHighlight::TBoardHighlight(QWidget *parent)
    : TCustomControl(parent), FConstraints(new TSizeConstraints(this))
{
    resize(65, 65);
    FIdleBitmap = QImage(0, 0, QImage::Format_RGB32);
    FGlowBitmap = FIdleBitmap;
    FLitBitmap = FIdleBitmap;
    // The stored type starts at options, so this fills the settings row.
    setHighlightType(htSettings);
    // Every pixel is copied from a finished bitmap.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TBoardHighlight::~TBoardHighlight() = default;

void TBoardHighlight::setHighlightType(THighlightType type)
{
    if (FHighlightType == type)
        return;
    FHighlightType = type;
    if (type >= htOptions && type <= htCalibration) {
        const TRingStyle &style = ringStyles[type];
        FRingColor = style.color;
        FIdleAlpha = style.idle;
        FGlowAlpha = style.glow;
        FLitAlpha = style.lit;
    }
    update();
}

void TBoardHighlight::setTitle(const QString &title)
{
    if (FTitle == title)
        return;
    FTitle = title;
    FCaptionText = StripAmpersands(title);
    FIdentText = MakeIdent(title);
}

QString TBoardHighlight::StripAmpersands(QString text)
{
    text.remove(u'&');
    return text;
}

QString TBoardHighlight::MakeIdent(QString text)
{
    const auto valid = [](const QString &s) {
        if (!isIdentStart(s[0]))
            return false;
        for (const QChar c : s) {
            if (!isIdentChar(c))
                return false;
        }
        return true;
    };
    if (text.isEmpty() || valid(text))
        return text;
    while (!text.isEmpty() && !isIdentStart(text[0]))
        text.remove(0, 1);
    for (qsizetype i = 1; i < text.size();) {
        if (isIdentChar(text[i]))
            ++i;
        else
            text.remove(i, 1);
    }
    return text;
}

bool TBoardHighlight::sameGroup(const TBoardHighlight *other) const
{
    return other->FTitle == FTitle && other->FHighlightType == FHighlightType;
}

void TBoardHighlight::SetRadioPanel(TRadioPanel *panel)
{
    if (panel == FRadioPanel)
        return;
    if (!panel) {
        FRadioPanel = nullptr;
        return;
    }
    QWidget *parent = parentWidget();
    const QObjectList siblings = parent ? parent->children() : QObjectList();
    for (QObject *child : siblings) {
        if (child == this || !IsClass(child, "TBoardHighlight"))
            continue;
        const auto *other = static_cast<const TBoardHighlight *>(child);
        if (other->FRadioPanel == panel && !sameGroup(other)) {
            if (IsDesigning(parent))
                MessageBox(QStringLiteral("%1 has already been assigned to %2.").arg(panel->objectName(), other->objectName()),
                           boxCaption(), TMsgButtons::Ok, TMsgIcon::Error);
            return;
        }
    }
    FRadioPanel = panel;
    if (!IsDesigning(this) || IsLoading(this))
        return;
    for (QObject *child : siblings) {
        if (child == this || !IsClass(child, "TBoardHighlight"))
            continue;
        auto *other = static_cast<TBoardHighlight *>(child);
        if (!sameGroup(other) || other->FRadioPanel == panel)
            continue;
        const QString question = QStringLiteral("%1's RadioPanel property changed. Synchronize linked component %2?")
                                     .arg(objectName(), other->objectName());
        if (MessageBox(question, boxCaption(), TMsgButtons::YesNo, TMsgIcon::Question) == TMsgAnswer::Yes)
            other->SyncRadioPanel(panel);
    }
}

void TBoardHighlight::SyncRadioPanel(TRadioPanel *panel)
{
    if (FRadioPanel != panel)
        FRadioPanel = panel;
}

QImage TBoardHighlight::background(qreal ratio) const
{
    QImage image(size() * ratio, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    QWidget *parent = parentWidget();
    if (auto *board = qobject_cast<TBoardImage *>(parent)) {
        // The photograph alone: painting the image itself would also move it.
        QPainter painter(&image);
        painter.translate(-pos());
        board->DrawPicture(painter);
    } else if (parent) {
        parent->render(&image, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    return image;
}

void TBoardHighlight::RenderBitmaps(qreal ratio)
{
    ++FRenderCount;
    FRenderedRatio = ratio;
    const QImage beneath = background(ratio);
    // The ring is laid out in the bitmap's own pixels, which are the
    // device's: a dense screen gets a finer glow, not a coarser one enlarged.
    const int maxX = beneath.width() - 1;
    const int maxY = beneath.height() - 1;
    FIdleBitmap = beneath.copy();
    RenderRing(FIdleBitmap, maxX, maxY, false, FRingColor, FIdleAlpha);
    FGlowBitmap = beneath.copy();
    RenderRing(FGlowBitmap, maxX, maxY, true, FRingColor, FGlowAlpha);
    FLitBitmap = beneath.copy();
    RenderRing(FLitBitmap, maxX, maxY, false, FRingColor, FLitAlpha);
}

void TBoardHighlight::Prepare(qreal ratio)
{
    RenderBitmaps(ratio);
    QWidget *parent = parentWidget();
    if (IsClass(parent, "TBoardImage")) {
        FMenu = static_cast<TBoardImage *>(parent)->Menu();
        AddMenuItem();
    } else {
        FMenu = nullptr;
    }
}


void TBoardHighlight::Paint()
{
    QPainter painter(this);
    const qreal ratio = DevicePixelRatio(painter);
    if (IsDesigning(this)) {
        RenderBitmaps(ratio);
    } else if (!FPrepared) {
        Prepare(ratio);
        FPrepared = true;
    } else if (ratio != FRenderedRatio) {
        // Moved to another screen or rescaled: the looks are made again
        // for the new pixels, once.
        RenderBitmaps(ratio);
    }
    const QImage &bitmap = FPopupActive && FLit ? FGlowBitmap : FPopupActive || FLit ? FLitBitmap : FIdleBitmap;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // At its natural size, which is the marker's: device pixels copied one
    // to one.
    painter.drawImage(QPoint(0, 0), bitmap);
}

void TBoardHighlight::setLit(bool lit)
{
    FLit = lit;
    update();
}

void TBoardHighlight::setPopupActive(bool active)
{
    FPopupActive = active;
    update();
}

void TBoardHighlight::MouseDown(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    OnMouseDown(this, MouseButtonOf(event), ShiftStateOf(event), int(event->position().x()), int(event->position().y()));
}

void TBoardHighlight::MouseMove(QMouseEvent *event)
{
    OnMouseMove(this, ShiftStateOf(event), int(event->position().x()), int(event->position().y()));
}

void TBoardHighlight::MouseUp(QMouseEvent *event)
{
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        FPressed = false;
    OnMouseUp(this, MouseButtonOf(event), ShiftStateOf(event), int(event->position().x()), int(event->position().y()));
    if (click)
        Click();
}

// ---- Hover and groups ----------------------------------------------------

QList<QPointer<TBoardHighlight>> TBoardHighlight::groupMembers() const
{
    QList<QPointer<TBoardHighlight>> members;
    QWidget *parent = parentWidget();
    if (!IsClass(parent, "TBoardImage"))
        return members;
    // Taken once, before any member is brought to the front: each member
    // is visited exactly once however the parent's order changes meanwhile.
    for (QObject *child : parent->children()) {
        if (IsClass(child, "TBoardHighlight") && sameGroup(static_cast<TBoardHighlight *>(child)))
            members.append(static_cast<TBoardHighlight *>(child));
    }
    return members;
}

void TBoardHighlight::WndProc(TMessageEvent &message)
{
    if (message.Msg == Messages::CM_MOUSEENTER) {
        message.accept();
        MouseEnter(message);
    } else if (message.Msg == Messages::CM_MOUSELEAVE) {
        message.accept();
        MouseLeave(message);
    }
}

void TBoardHighlight::MouseEnter(const TMessageEvent &message)
{
    if (FLit)
        return;
    FLit = true;
    update();
    if (FCreatePopup)
        ShowPopup();
    if (message.WParam == 1)
        return;
    // Forwarded ones carry 1 and are not forwarded again.
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member)
            SendMessage(member, Messages::CM_MOUSEENTER, 1, 0);
    }
}

void TBoardHighlight::MouseLeave(const TMessageEvent &message)
{
    if (!FLit)
        return;
    if (FPopup && !FPinned) {
        if (FPopup->ContainsScreenPoint(Mouse::CursorPos())) {
            // From the marker into its popup: it stays, until the mouse
            // leaves it.
            FPopup->FCloseOnLeave = true;
            PinGroup();
        } else {
            FPopup->Close();
        }
    }
    if (message.WParam == 1)
        return;
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member)
            SendMessage(member, Messages::CM_MOUSELEAVE, 1, 0);
    }
}

void TBoardHighlight::Click()
{
    OnClick(this);
    PinGroup();
}

void TBoardHighlight::PlayClick()
{
    SendMessage(this, Messages::CM_MOUSEENTER, 0, 0);
    Click();
    SendMessage(this, Messages::CM_MOUSELEAVE, 0, 0);
}

void TBoardHighlight::PinGroup()
{
    if (FPopup) {
        FPinned = true;
        CheckMenuItem(true);
    }
    const QList<QPointer<TBoardHighlight>> members = groupMembers();
    if (members.isEmpty())
        PinPopup();
    for (const QPointer<TBoardHighlight> &member : members) {
        if (member)
            member->PinPopup();
    }
}

void TBoardHighlight::PinPopup()
{
    if (!FPopup)
        return;
    FPinned = true;
    CheckMenuItem(true);
    // The panel keeps the focus the first showing gave it.
    FPopup->SetFocus();
}

void TBoardHighlight::ApplyPopupActive(bool Value, bool Propagate)
{
    FPopupActive = Value;
    raise();
    update();
    if (!Propagate)
        return;
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member && member != this)
            member->ApplyPopupActive(Value, false);
    }
}

void TBoardHighlight::Unlight()
{
    FLit = false;
    update();
}

// ---- The popup -----------------------------------------------------------

void TBoardHighlight::ShowPopup()
{
    if (FPopup) {
        if (FPopup->isHidden())
            FPinned = false;
        FPopup->show();
        FPopup->raise();
        return;
    }
    const int tag = int(FHighlightType);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const auto *form = qobject_cast<const TForm *>(window);
        if (form && form->Caption() == FCaptionText && form->Tag() == tag)
            return;
    }

    auto *popup = new TPopupForm(this);
    FPopup = popup;
    popup->setBorderStyle(TForm::bsSizeToolWin);
    popup->setFormStyle(Vcl::fsStayOnTop);
    FPinned = false;

    TRadioPanel *panel = FRadioPanel;
    int memo = 58;
    QPoint home;
    if (panel) {
        memo = panel->MemoHeight();
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        home = QPoint(panel->Left(), panel->Top());
        panel->SetBounds(0, 0, panel->Width(), panel->Height());
        popup->setClientWidth(panel->Width());
        popup->setClientHeight(panel->Height() + memo + 51);
        // The panel stays the page's component; the popup only hosts it.
        panel->setParent(popup->ClientArea());
        panel->setVisible(true);
        panel->setAnchors(panel->FinalAnchors());
        panel->SetInPopup();
    } else {
        popup->setWidth(194);
        popup->setHeight(141);
    }
    popup->setCaption(FCaptionText);
    popup->setWidth(std::max(194, popup->Width()));
    popup->setHeight(std::max(122, popup->Height()));
    // The first size is the smallest the user may give it.
    popup->setMinimumSize(popup->size());
    popup->setTag(tag);

    QWidget *parent = parentWidget();
    if (parent) {
        const auto *board = IsClass(parent, "TBoardImage") ? static_cast<const TBoardImage *>(parent) : nullptr;
        const QPoint at = parent->pos();
        if (panel && board)
            popup->move(at.x() - (board->HomeLeft() - home.x()), at.y() - (board->HomeTop() - home.y()));
        else if (panel)
            popup->move(at);
        else
            popup->move(at.x(), at.y() + parent->height() + 38);
    }
    popup->OnClose = TCloseEvent(this, &TBoardHighlight::PopupClose);

    const int cw = popup->ClientWidth();
    const int ch = popup->ClientHeight();
    QWidget *client = popup->ClientArea();
    auto adopt = [popup](QObject *child, const char *name) {
        SetOwner(child, popup);
        SetComponentName(child, QLatin1String(name));
    };
    auto *status = new TStatusBar(client);
    adopt(status, "PopupStatus");
    status->SetBounds(0, ch - 19, cw, 19);
    status->setAnchors(Vcl::akLeft | Vcl::akRight | Vcl::akBottom);
    status->setSizeGrip(true);
    popup->PopupStatus = status;
    auto button = [&](const char *name, const char *caption, int left, Vcl::TAnchors anchors,
                      void (TBoardHighlight::*handler)(QObject *)) {
        auto *b = new TButton(client);
        adopt(b, name);
        b->setCaption(QLatin1String(caption));
        b->SetBounds(left, ch - 44, 58, 25);
        b->setAnchors(anchors);
        b->OnClick = TNotifyEvent(this, handler);
        return b;
    };
    button("PreviousButton", "Previous", 6, Vcl::akLeft | Vcl::akBottom, &TBoardHighlight::PreviousButtonClick);
    button("NextButton", "Next", (cw - 58) / 2, Vcl::akBottom, &TBoardHighlight::NextButtonClick);
    TButton *done = button("DoneButton", "Done", cw - 64, Vcl::akRight | Vcl::akBottom, &TBoardHighlight::DoneButtonClick);
    auto *lines = new TMemo(client);
    adopt(lines, "StatusMemo");
    lines->SetBounds(6, done->Top() - 6 - memo, cw - 12, memo);
    lines->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    lines->setReadOnly(true);
    lines->setScrollBars(Vcl::ssVertical);
    lines->setLines(panel ? panel->Lines() : QStringList());
    // The explanation reads under the popup's caption.
    lines->setAccessibleName(FCaptionText);

    // On the screen, each axis corrected once.
    if (popup->Left() < 0)
        popup->move(0, popup->Top());
    else if (popup->Left() + popup->Width() > Screen::Width())
        popup->move(Screen::Width() - popup->Width(), popup->Top());
    if (popup->Top() < 0)
        popup->move(popup->Left(), 0);
    else if (popup->Top() + popup->Height() > Screen::Height())
        popup->move(popup->Left(), Screen::Height() - popup->Height());

    popup->show();
    popup->activateWindow();
    if (panel)
        panel->setFocus(Qt::OtherFocusReason);
    else
        done->setFocus(Qt::OtherFocusReason);
}

void TBoardHighlight::PopupClose(QObject *, Vcl::TCloseAction &)
{
    CheckMenuItem(false);
    if (FPopup)
        FPopup->FCloseOnLeave = false;
    Unlight();
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member)
            member->Unlight();
    }
}

void TBoardHighlight::DoneButtonClick(QObject *)
{
    if (FPopup)
        FPopup->Close();
}

// ---- The menu ------------------------------------------------------------

namespace {

struct TCategory
{
    const char *caption;
    const char *prefix;
    QStringList before;
};

const TCategory &categoryOf(TBoardHighlight::THighlightType type)
{
    static const TCategory categories[] = {
        {"&Options", "Options", {QStringLiteral("&Help")}},
        {"&Settings", "Settings", {QStringLiteral("&Calibration"), QStringLiteral("&Options"), QStringLiteral("&Help")}},
        {"&Calibration", "Calibration", {QStringLiteral("&Options"), QStringLiteral("&Help")}},
    };
    return categories[std::clamp(int(type), 0, 2)];
}

TMenuItem *categoryItem(const TMainMenu *menu, const QString &caption)
{
    for (int i = 0; i < menu->Count(); ++i) {
        if (menu->Items(i)->Caption() == caption)
            return menu->Items(i);
    }
    return nullptr;
}

} // namespace

// The marker's entry in the menu bar, under the category of its type; made
// once, at the first paint.
void TBoardHighlight::AddMenuItem()
{
    if (!FMenu)
        return;
    const TCategory &category = categoryOf(FHighlightType);
    const QString caption = QLatin1String(category.caption);
    QObject *owner = Owner(FMenu) ? Owner(FMenu) : FMenu->parent();
    auto newItem = [owner](const QString &prefix, const QString &text) {
        auto *item = new TMenuItem(owner);
        if (owner)
            SetOwner(item, owner);
        SetComponentName(item, UniqueComponentName(owner, prefix));
        item->setCaption(text);
        return item;
    };
    TMenuItem *parent = categoryItem(FMenu, caption);
    if (parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            if (parent->Items(i)->Caption() == FTitle)
                return;
        }
    } else {
        int place = FMenu->Count();
        for (int i = 0; i < FMenu->Count(); ++i) {
            if (category.before.contains(FMenu->Items(i)->Caption())) {
                place = i;
                break;
            }
        }
        parent = newItem(QLatin1String(category.prefix), caption);
        FMenu->Insert(place, parent);
    }
    if (FTitle.isEmpty())
        return;
    TMenuItem *entry = newItem(FIdentText, FTitle);
    entry->OnClick = TNotifyEvent(this, &TBoardHighlight::MenuItemClick);
    parent->Add(entry);
}

TMenuItem *TBoardHighlight::findMenuItem() const
{
    if (!FMenu)
        return nullptr;
    const QString caption = QLatin1String(categoryOf(FHighlightType).caption);
    for (int i = 0; i < FMenu->Count(); ++i) {
        TMenuItem *category = FMenu->Items(i);
        if (category->Caption() != caption)
            continue;
        for (int j = 0; j < category->Count(); ++j) {
            if (category->Items(j)->Caption() == FTitle)
                return category->Items(j);
        }
    }
    return nullptr;
}

void TBoardHighlight::CheckMenuItem(bool Value)
{
    if (TMenuItem *entry = findMenuItem())
        entry->setChecked(Value);
}

void TBoardHighlight::MenuItemClick(QObject *Sender)
{
    if (IsClass(Sender, "TMenuItem") && static_cast<TMenuItem *>(Sender)->Checked()) {
        if (FPopup) {
            FPopup->Close();
            return;
        }
        for (const QPointer<TBoardHighlight> &member : groupMembers()) {
            if (member && member != this && member->FPopup)
                member->MenuItemClick(Sender);
        }
        return;
    }
    SendMessage(this, Messages::CM_MOUSEENTER, 0, 0);
    PinGroup();
    SendMessage(this, Messages::CM_MOUSELEAVE, 0, 0);
}

void TBoardHighlight::PreviousButtonClick(QObject *)
{
    walkMenu(false);
}

void TBoardHighlight::NextButtonClick(QObject *)
{
    walkMenu(true);
}

// Closes this popup and opens the neighbouring entry's, wrapping around; a
// neighbour without a handler is passed over.
void TBoardHighlight::walkMenu(bool forward)
{
    TMenuItem *entry = findMenuItem();
    if (!entry || !entry->Parent())
        return;
    TMenuItem *category = entry->Parent();
    const int n = category->Count();
    int j = category->IndexOf(entry);
    if (FPopup)
        FPopup->Close();
    for (int step = 0; step < n; ++step) {
        j = forward ? (j + 1) % n : (j + n - 1) % n;
        TMenuItem *target = category->Items(j);
        if (target->OnClick) {
            const TNotifyEvent handler = target->OnClick;
            handler(this);
            return;
        }
    }
}
