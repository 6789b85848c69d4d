// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Form.h"
#include "platform/Label.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

// Code may set a property to anything an int holds; the setters must stay
// defined (the test build stops at any signed overflow) and leave bounds
// that Qt can hold.
namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// A hidden form with the controls whose placement does arithmetic on
// bounds: one anchored to all four edges, an auto-sized label and a label
// aligned to the top.
struct TPage
{
    TForm form;
    TButton *anchored = new TButton(form.ClientArea());
    TLabel *label = new TLabel(form.ClientArea());
    TLabel *header = new TLabel(form.ClientArea());

    TPage()
    {
        form.setClientWidth(400);
        form.setClientHeight(300);
        anchored->SetBounds(10, 40, 75, 25);
        anchored->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
        label->setCaption(QStringLiteral("Base address"));
        header->setCaption(QStringLiteral("QX-7720"));
        header->setAlign(Vcl::alTop);
    }

    QList<QWidget *> widgets() { return {&form, anchored, label, header}; }
};

bool holdable(const QRect &r)
{
    return std::abs(qint64(r.x())) <= QWIDGETSIZE_MAX && std::abs(qint64(r.y())) <= QWIDGETSIZE_MAX
           && r.width() >= 0 && r.width() <= QWIDGETSIZE_MAX && r.height() >= 0 && r.height() <= QWIDGETSIZE_MAX;
}

TEST(ExtremeValues, BoundsFromCodeStayWithinWhatQtHolds)
{
    const char *const properties[] = {"Left", "Top", "Width", "Height", "ClientWidth", "ClientHeight"};
    for (const char *property : properties) {
        for (const int value : {kMin, kMax}) {
            for (const int target : {0, 1, 2, 3}) {
                TPage page;
                QWidget *widget = page.widgets().at(target);
                if (widget->metaObject()->indexOfProperty(property) < 0)
                    continue;
                const QString row = QStringLiteral("%1.%2 = %3").arg(widget->metaObject()->className()).arg(property).arg(value);
                widget->setProperty(property, value);
                // What follows places the controls again from what was set.
                page.label->setCaption(QStringLiteral("Base address 300"));
                page.form.setWidth(500);
                page.form.setClientHeight(200);
                for (QWidget *w : page.widgets())
                    EXPECT_TRUE(holdable(w->geometry())) << qPrintable(row) << ": " << w->metaObject()->className();
                // The top-aligned label is placed by its parent whatever it is told.
                if ((QByteArray(property) == "Left" || QByteArray(property) == "Top") && widget != page.header) {
                    EXPECT_EQ(widget->property(property).toInt() < 0, value < 0) << qPrintable(row)
                                                                                   << ": the side is kept";
                }
            }
        }
    }
}

TEST(ExtremeValues, FontSizesFromCodeStayWithinTheLargestFont)
{
    // 1638 points, Word's largest, is 2184 pixels at 96 dots per inch.
    const struct
    {
        const char *property;
        int value;
        int height;
    } rows[] = {
        {"Height", kMin, -2184}, {"Height", kMax, 2184},  {"Height", 1 << 29, 2184},
        {"Size", kMax, -2184},   {"Size", kMin, 2184},    {"Size", 12, -16},
    };
    for (const auto &r : rows) {
        TForm form;
        auto *label = new TLabel(form.ClientArea());
        label->setCaption(QStringLiteral("IRQ"));
        form.Font()->setProperty(r.property, r.value);
        const QString row = QStringLiteral("Font.%1 = %2").arg(r.property).arg(r.value);
        EXPECT_EQ(form.Font()->Height(), r.height) << qPrintable(row);
        EXPECT_EQ(form.Font()->Size(), std::abs(r.height) * 3 / 4) << qPrintable(row);
        EXPECT_GT(form.font().pixelSize(), 0) << qPrintable(row);
        EXPECT_TRUE(holdable(label->geometry())) << qPrintable(row);
    }
}

} // namespace
