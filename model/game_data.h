#pragma once
// Start-up load of the data files: production types, the weapon table and the think commands.
#include <cstddef>

#include "model/product_type_record.h"

inline constexpr const char* kWeaponFileName = "WEAPON.PRM";
inline constexpr const char* kThinkFileName = "THINKCMD.PRM";
inline constexpr const char* kProductFileName = "product.exp";
inline constexpr size_t kWeaponFileSize = 180686;  // 16-byte header + 623 records of 290 bytes
inline constexpr size_t kThinkFileSize = 1152;     // the think-command image
inline constexpr size_t kProductFileSize = 1764;   // 16-byte header + 23 records of 76 bytes
inline constexpr size_t kDataFileHeaderSize = 16;

// Loads the production types, "WEAPON.PRM" and "THINKCMD.PRM" from the program folder, checks
// them (exact sizes, the weapon magic, every weapon record, a think list of letters A to Z that
// ends inside its 64 places), and aims the terrain-table pointer at the built-in table. 1 on
// success; on any failure 0 after "Weapon Error", with the tables as they were.
int LoadGameData();
// Reads the 23 records of "product.exp" (the user's copy when there is one, see
// ProductTypesReadPath) into `table` (kProductTypeCount records). 1 on success;
// 0 after the file's error message, with `table` unchanged.
int LoadProductTypes(ProductTypeRecord* table);
// LoadProductTypes into the production-type block of the game state.
int LoadProductTypeTable();
