#pragma once
// "product.exp" read for editing and written back. The file keeps its 16-byte header; the 23
// records follow it. A write goes to a temporary file renamed over the old one, into the user's
// data folder when the program folder cannot be written (that copy is read first from then on).
#include "model/product_type_record.h"
#include "platform/win_types.h"

inline constexpr int kProductTypeComboId = 25002;

// The start-up read into `buffer` (23 records, with its messages); then, when the window has
// combo 25002, fills it with the names of records 10 to 22 and selects the first. 1 or 0.
int ReadProductTypesForEdit(HWND window, ProductTypeRecord* buffer);
// Replaces the records of "product.exp" with `body` (23 records), keeping its header. A file
// that cannot be opened shows 22001, a failed write 22003 (caption "product.exp"), and the
// previous file stays whole. 1 or 0.
int WriteProductTypes(HWND window, const ProductTypeRecord* body);
