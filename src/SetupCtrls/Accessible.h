// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Gives the circles, the panels and the jumpers names, roles, states and a
// press action that assistive technology can read and use. Safe to call
// more than once.
void InstallSetupCtrlsAccessibility();

// How the keys work a panel's jumpers, as a jumper describes itself.
QString KeysHint();

class TTwoJumper;
// What a jumper is called, on screen readers and on paper: the name the page
// gives it, else the label nearest to it in its panel, else its component
// name.
QString JumperName(const TTwoJumper *jumper);
