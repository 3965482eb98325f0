// Global memory blocks on the heap.
#include "platform/win_memory.h"

#include <cstring>
#include <new>
#include <set>
#include <vector>

// Hands out heap blocks by handle, each a zero-filled byte vector with a lock count. Handles are
// checked against one shared set before use, so an unknown one is refused.
struct HGLOBAL__ {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

namespace {

std::set<HGLOBAL>& Blocks() {
    static std::set<HGLOBAL> blocks;
    return blocks;
}

bool Known(HGLOBAL b) { return b != nullptr && Blocks().count(b) != 0; }

} // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
    // The bytes are always zeroed: a block asked for without GMEM_ZEROINIT may hold anything.
    auto* b = new (std::nothrow) HGLOBAL__;
    if (b == nullptr) return nullptr;
    try {
        b->bytes.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        delete b;
        return nullptr;
    }
    Blocks().insert(b);
    return b;
}

void* GlobalLock(HGLOBAL block) {
    if (!Known(block)) return nullptr;
    ++block->locks;
    // An empty vector's data() may be null, which here means refusal, so a zero-byte block yields
    // its record's address.
    return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    if (!Known(block) || block->locks == 0) return FALSE;
    // After two locks, the first unlock gives TRUE and the second FALSE, the same as a refusal.
    return --block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    if (!Known(block)) return block;
    Blocks().erase(block);
    delete block;
    return nullptr;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT) {
    if (!Known(block)) return nullptr;
    try {
        // Growth may move the bytes, leaving earlier GlobalLock pointers stale; the handle stays
        // valid.
        block->bytes.resize(bytes, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return block;
}

size_t GlobalSize(HGLOBAL block) { return Known(block) ? block->bytes.size() : 0; }
