// The operator's input as it arrives, for whoever must wake before a control
// takes it.
#pragma once

// Called on the UI thread as each key press, mouse button press and wheel
// turn arrives, before any control takes it (nullptr: nothing is called).
void SetOperatorInputWatch(void (*watch)());
