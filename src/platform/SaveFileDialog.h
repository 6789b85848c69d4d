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
    // Added to a chosen name that has no extension, before the dialog asks
    // whether to replace an existing file.
    QString DefaultSuffix;
};

// Save dialogs go through one seam so that tests can answer them.
class ISaveFileDialogs
{
public:
    virtual ~ISaveFileDialogs() = default;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString getSaveFileName(QWidget *parent, const TSaveFileRequest &request) = 0;
};

// Shows the standard save dialog, which asks itself before an existing file
// is replaced; returns the chosen path or an empty text.
QString GetSaveFileName(QWidget *parent, const TSaveFileRequest &request);

// Replaces the implementation (nullptr restores the real dialog); returns
// the previous one.
ISaveFileDialogs *SetSaveFileDialogs(ISaveFileDialogs *dialogs);
