#pragma once
// Whether the person is looking at the program. Defined by the shell.

// 1 when the main frame is not minimised and the active window belongs to it.
int IsMainFrameActive();
// 1 while the program is the active application (music plays only then).
int IsAppActive();
