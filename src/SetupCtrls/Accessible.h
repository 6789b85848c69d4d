// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Gives the circles, the panels and the jumpers names, roles, states and a
// press action that assistive technology can read and use. Safe to call
// more than once.
void InstallSetupCtrlsAccessibility();

// How the keys work a panel's jumpers, as a jumper describes itself.
QString KeysHint();
