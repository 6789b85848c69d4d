// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The real box, as a screen reader meets it when it appears: an alert named
// by its caption whose text is read with it. Orca reads an alert's
// description where it finds no text of its own in Qt's box.
TEST(MessageBox, TheTextIsReadWithTheAlertAndTheButtonsStillAnswer)
{
    IMessageBoxes *previous = SetMessageBoxes(nullptr);
    const auto restore = qScopeGuard([previous] { SetMessageBoxes(previous); });
    const struct {
        const char *name;
        TMsgButtons buttons;
        TMsgIcon icon;
        QMessageBox::StandardButton pressed;
        TMsgAnswer answer;
    } rows[] = {
        {"question", TMsgButtons::YesNo, TMsgIcon::Information, QMessageBox::No, TMsgAnswer::No},
        {"error", TMsgButtons::Ok, TMsgIcon::Error, QMessageBox::Ok, TMsgAnswer::Ok},
        {"plain", TMsgButtons::OkCancel, TMsgIcon::None, QMessageBox::Cancel, TMsgAnswer::Cancel},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = QStringLiteral("The jumper sheet was saved as \"/tmp/%1.pdf\".\n\nOpen it now?")
                                 .arg(QLatin1String(row.name));
        QString role, name, description;
        // Looked at and answered by the mouse once it is up, as a user would.
        QTimer::singleShot(0, [&] {
            (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, SoonCeilingMs);
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
            role = face->role() == QAccessible::AlertMessage ? QStringLiteral("alert") : QStringLiteral("other");
            name = face->text(QAccessible::Name);
            description = face->text(QAccessible::Description);
            QTest::mouseClick(box->button(row.pressed), Qt::LeftButton);
        });
        EXPECT_EQ(MessageBox(text, QStringLiteral("Save Jumper Sheet"), row.buttons, row.icon), row.answer);
        EXPECT_EQ(role, QStringLiteral("alert"));
        EXPECT_EQ(name, QStringLiteral("Save Jumper Sheet"));
        EXPECT_EQ(description, text);
    }
}

} // namespace
