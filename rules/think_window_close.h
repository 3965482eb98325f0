#pragma once
// Closing the window that shows a computer nation thinking. Defined with that window.

// Closes it when it is open.
void CloseThinkProgressWindow();
