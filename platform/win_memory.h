#pragma once
// Global memory blocks as the game asks for them: fixed or movable, optionally zero-filled,
// locked for their address. Here every block stays where it is; a handle is checked before use.
#include "platform/win_types.h"

#include <cstddef>

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// nullptr when the memory cannot be had (the callers show their memory message).
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's address (nullptr for no block); each lock wants an unlock.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block); // TRUE while still locked
// Answers nullptr when freed, the handle itself when it was no block.
HGLOBAL GlobalFree(HGLOBAL block);
// A new size (the contents kept, new bytes zero with GMEM_ZEROINIT); nullptr on failure, the
// old block then unchanged. The address may change.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags);
size_t GlobalSize(HGLOBAL block);
