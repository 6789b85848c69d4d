// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Color.h"
#include "platform/Form.h"
#include "platform/WindowSystem.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QObject>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

class QWidget;

// Qt Test's QTRY and QVERIFY macros report to Qt Test's own log and merely
// return, which GoogleTest counts as a pass. These wait the same way and
// fail the test. They return as soon as the condition holds; the ceiling
// only ends a wait that has failed, and is wide enough for a machine busy
// with other builds.
constexpr int SoonCeilingMs = 60000;
#define EXPECT_SOON(expr) \
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(expr); }, SoonCeilingMs)) << "waited in vain for " #expr
#define EXPECT_EQ_SOON(actual, expected) \
    do { \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, SoonCeilingMs); \
        EXPECT_EQ(actual, expected) << "after waiting"; \
    } while (false)

// A test's stand-in for one of the program's seams (message boxes, save
// dialogs, the desktop's viewer), in place for as long as it lives. Set is
// the seam's own setter, which returns the implementation it replaces.
template <class I, I *(*Set)(I *)>
class TStandIn : public I
{
public:
    TStandIn() : FPrevious(Set(this)) {}
    ~TStandIn() override { Set(FPrevious); }
    TStandIn(const TStandIn &) = delete;
    TStandIn &operator=(const TStandIn &) = delete;

private:
    I *FPrevious;
};

// Records every message box instead of showing it, answering with the next
// queued answer (Ok when none is queued).
class TRecordingMessageBoxes : public TStandIn<IMessageBoxes, SetMessageBoxes>
{
public:
    TMsgAnswer show(const TMessageBoxRequest &request) override;

    QList<TMessageBoxRequest> Shown;
    QList<TMsgAnswer> Answers;
    // Called as each box opens, to look at the program while it waits.
    std::function<void(const TMessageBoxRequest &)> OnShow;
};

// Counts the paints a widget receives, once installed as its event filter.
class TPaintCounter : public QObject
{
public:
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A plain-coloured JPEG of the given size, as test material.
QByteArray jpegOf(QSize size, QColor color = Qt::red);
// The image as a JPEG of the best quality.
QByteArray jpegFrom(const QImage &image);

// Alternating black and white columns, one pixel each: detail that only
// survives where a picture is drawn at least at its own resolution.
QImage stripes(QSize size);

// What the widget shows, rendered at its current size.
QImage Render(QWidget *widget);

// Processor time this thread has used: for comparing the cost of two pieces
// of work in one run, whatever else the machine is doing.
qint64 ThreadCpuNanoseconds();
// The same on a device of the given pixel ratio.
QImage RenderAt(QWidget *widget, qreal ratio);

// Pixel colour as 0xRRGGBB.
inline unsigned Rgb(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

// The same, for a page colour (red in the lowest byte).
unsigned RgbOf(TColor color);

// Where a form's frame begins on the screen, whether it is a window of its
// own or lies inside another window.
inline QPoint ScreenTopLeft(const TForm *form)
{
    return form->Embedded() ? form->parentWidget()->mapToGlobal(form->pos()) : QPoint(form->Left(), form->Top());
}

// The active window as a user sees it: the one the keyboard focus is in, a
// popup inside the main window counting as one, else the window system's.
inline QWidget *ActiveWindow()
{
    if (QWidget *focused = QApplication::focusWidget())
        return WindowSystem::WindowOf(focused);
    return QApplication::activeWindow();
}

// Sets an environment variable for the scope's length (a null value unsets
// it), and puts back what was there.
class TEnvironment
{
public:
    TEnvironment(const char *name, const char *value)
        : FName(name), FSaved(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~TEnvironment()
    {
        if (FHad)
            qputenv(FName, FSaved);
        else
            qunsetenv(FName);
    }
    TEnvironment(const TEnvironment &) = delete;
    TEnvironment &operator=(const TEnvironment &) = delete;

private:
    const char *FName;
    QByteArray FSaved;
    bool FHad;
};

// Readable geometry in test failures.
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

inline void PrintTo(const QSize &s, std::ostream *os)
{
    *os << "QSize(" << s.width() << " x " << s.height() << ")";
}

inline void PrintTo(const QMargins &m, std::ostream *os)
{
    *os << "QMargins(" << m.left() << ", " << m.top() << ", " << m.right() << ", " << m.bottom() << ")";
}
