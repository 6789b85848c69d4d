// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Handing a file to the desktop's viewer goes through one seam so that tests
// can see it without starting one.
class IDocumentOpener
{
public:
    virtual ~IDocumentOpener() = default;
    virtual bool open(const QString &fileName) = 0;
};

// Opens the file in the application the desktop uses for its kind; false
// when the desktop could not.
bool OpenDocument(const QString &fileName);

// Whether the desktop's list of programs (xdg-mime) names one for the file's
// kind; true where there is no list to ask, and the desktop may still know.
bool DesktopHasProgramFor(const QString &fileName);

// Replaces the implementation (nullptr restores the desktop's); returns the
// previous one.
IDocumentOpener *SetDocumentOpener(IDocumentOpener *opener);
