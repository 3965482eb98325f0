// Global memory blocks.
#include "platform/windows.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(GlobalMemory, BlocksAreZeroedLockedResizedAndCheckedBeforeUse) {
    // GHND asks for a movable block filled with zeros, so its bytes are reached through
    // GlobalLock.
    HGLOBAL block = GlobalAlloc(GHND, 1246);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 1246u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1245], 0);
    std::memset(bytes, 7, 1246);
    EXPECT_FALSE(GlobalUnlock(block)) << "no lock left";
    EXPECT_FALSE(GlobalUnlock(block)) << "more unlocks than locks";
    // The handle stays the same, but the bytes may move, so the old pointer is dropped and the
    // block locked again.
    ASSERT_EQ(GlobalReAlloc(block, 3041, GMEM_ZEROINIT), block);
    bytes = static_cast<unsigned char*>(GlobalLock(block));
    EXPECT_EQ(bytes[1245], 7) << "the contents stay";
    EXPECT_EQ(bytes[1246], 0) << "new bytes are zero";
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr) << "a freed handle is no block";
    // GlobalFree answers null on success and the handle itself on failure, as here for a block
    // already freed.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(LockResource(block), nullptr) << "a memory block is no resource";
}

} // namespace
