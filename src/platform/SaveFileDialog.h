// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// What a save dialog is asked for: where it opens, the name it suggests and
// the kinds of file it offers ("PDF (*.pdf);;PNG (*.png)").
struct TSaveFileRequest
{
    QString Caption;
    QString Directory;
    QString FileName;
    QString Filter;
};

// The extension a filter such as "PNG image (*.png)" stands for: that of its
// first pattern, or an empty text.
QString FilterSuffix(const QString &filter);

// Save dialogs go through one seam so that tests can answer them.
class ISaveFileDialogs
{
public:
    virtual ~ISaveFileDialogs() = default;
    // The chosen path, or an empty text when the user cancelled; the kind
    // of file chosen into chosenFilter.
    virtual QString getSaveFileName(QWidget *parent, const TSaveFileRequest &request, QString &chosenFilter) = 0;
};

// Shows the standard save dialog, which adds the chosen kind's extension to
// a name without one and then asks itself before an existing file is
// replaced; returns the chosen path or an empty text, and the chosen kind
// of file (one of the request's filters) into chosenFilter if given.
QString GetSaveFileName(QWidget *parent, const TSaveFileRequest &request, QString *chosenFilter = nullptr);

// Replaces the implementation (nullptr restores the real dialog); returns
// the previous one.
ISaveFileDialogs *SetSaveFileDialogs(ISaveFileDialogs *dialogs);
