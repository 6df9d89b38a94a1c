#pragma once

// The process entry's loop: creates the game controller, hands every waiting event to it and runs one tick
// whenever none is waiting, until the main window is destroyed. Needs the platform and TheConfig. Answers 0,
// or 1 when the game could not start (no display, no cursors).
int RunShell();

// Destroys the game controller (the main window's destruction). Safe to call twice.
void DestroyGameController();
