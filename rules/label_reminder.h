#pragma once
// The reminder to attach the victory label before a network player's phase ends. Defined with
// the label window.

// 1 to go on, 0 when the person must act first; `surrenderFlag` adds the surrender demand.
int CheckVictoryLabelPlaced(int surrenderFlag);
