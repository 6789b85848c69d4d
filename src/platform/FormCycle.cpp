// SPDX-License-Identifier: MIT
// Walking the program's windows from the keyboard: the main window and the
// popups, help and support windows that are open.

#include "platform/Form.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

// Guarded pointers: when a form is deleted, its entry reads null instead of dangling, and stays in
// the list until the next RememberFormOrder.
QList<QPointer<TForm>> &formsInOrder()
{
    static QList<QPointer<TForm>> forms;
    return forms;
}

} // namespace

QList<TForm *> Forms()
{
    QList<TForm *> forms;
    for (const QPointer<TForm> &form : std::as_const(formsInOrder())) {
        if (form)
            forms.append(form);
    }
    return forms;
}

// Entries of deleted forms are pruned each time a new form is appended.
void RememberFormOrder(TForm *form)
{
    QList<QPointer<TForm>> &forms = formsInOrder();
    forms.removeAll(nullptr);
    forms.append(form);
}

bool TForm::cycleForms(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    bool backwards = false;
    if (event->key() == Qt::Key_F6 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))
        backwards = modifiers == Qt::ShiftModifier;
    else if (event->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier)
        backwards = false;
    else if (event->key() == Qt::Key_Backtab && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        backwards = true;
    else
        return false;
    QList<TForm *> open;
    for (const QPointer<TForm> &form : std::as_const(formsInOrder())) {
        if (form && form->isVisible() && !form->isMinimized())
            open.append(form);
    }
    const qsizetype here = open.indexOf(this);
    // A walk key is still consumed when this form is not among the open ones or has no other form
    // to go to.
    if (here < 0 || open.size() < 2)
        return true;
    // Adding size - 1 steps back without a negative index: with three open and here 0, backwards
    // gives (0 + 2) % 3 = 2, the last; forwards from 2 gives 0.
    TForm *next = open.at((here + (backwards ? open.size() - 1 : 1)) % open.size());
    // Set before BringToFront, whose activation reads it to give the focus back to the control
    // that had it.
    next->FFocusBackOnActivate = true;
    next->BringToFront();
    return true;
}
