#pragma once
// The two settings the map pictures follow, answered by the program's settings (the shell
// defines them; tools and tests answer for themselves).

// 1 when hexes are drawn with their frame (the framed rows of the sheets).
int IsHexFrameShown();
// 1 when parties show their strength digit on the map.
int IsStrengthDigitShown();
