#pragma once
// The production-type editor "ProductionEdittingDialogBox": the weapon lists (air, ground, sea)
// and the names of the thirteen selectable production types, offered per nationality, saved into
// "product.exp" and reloaded into the production-type table.
#include "model/product_type_record.h"
#include "platform/win_messages.h"

// Runs the editor; 1 when it saved, 0 when it ended without saving.
INT_PTR ShowProductionEdit(HWND owner);
// The editor's dialog procedure.
INT_PTR productdlg(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
// Asks a new name for record `record` of the working copy (dialog 10002, between the tool and
// command window bracket); on OK the name (at most 16 bytes, double-byte characters whole)
// replaces the record's and the row of combo 25002.
void RenameProductType(HWND dialog, ProductTypeRecord* copy, int record);
// The rename dialog's procedure; its parameter is the 17-byte name buffer.
INT_PTR ProductNameDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
