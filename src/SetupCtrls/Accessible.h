#pragma once

// Gives the circles and the jumpers names, roles, states and a press
// action that assistive technology can read and use. Safe to call more
// than once.
void InstallSetupCtrlsAccessibility();
