// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The page names Windows fonts; each is mapped to the closest installed
// family so that text keeps sensible metrics.
void RegisterFontSubstitutes();

// The installed family that stands for family: its substitute when it is
// not installed, else itself. A font asked for by a name that is not
// installed makes Qt sort every installed font by likeness first, once per
// name and script, which cost some milliseconds at start-up; the same face
// asked for by its own name skips that.
QString InstalledFamily(const QString &family);
