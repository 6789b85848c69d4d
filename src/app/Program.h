// SPDX-License-Identifier: MIT
#pragma once

class TApplication;

// Gives the application the program's version and desktop id, as every
// run of the program has them.
void NameApplication(TApplication &app);

// The program once its application object exists: creates the main window
// from its page, shows it and runs the loop. A page that cannot be built
// shows the reason and gives 1.
int RunSettings(TApplication &app);
