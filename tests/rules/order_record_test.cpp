// The 56-byte order record: little-endian bytes at fixed offsets, pointer slots always 0, and
// the table from pending commands to order types.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/command_state.h"
#include "rules/order_record.h"
#include "rules/orders.h"
#include "tests/support/packed_value.h"

namespace {

TEST(OrderRecordTest, BytesAtTheirOffsets) {
    OrderRecord order = MakeOrder(0x0123, kOrderLoad);
    order.where = 3;
    order.carrierOfParty = 0x0456;
    order.listSlot = 2;
    order.hasDestination = 1;
    order.destX = 0x0A0B;
    order.destY = 0x0C0D;
    order.targetX = 7;
    order.targetY = 8;
    order.carrier = 0x0310;
    order.answer = 0xBEEF;
    order.seed = 0x11223344;
    order.armament = 3;            // slot 2 was fired
    order.weaponSlot = 0xDEADBEEF; // whatever lies in memory is never sent
    order.destSiteSlot = 0xCAFEBABE;
    uint8_t bytes[kOrderRecordSize];
    SerializeOrder(order, bytes);
    const uint8_t expected[kOrderRecordSize] = {
        0x23, 0x01, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // party, armament, three pointer slots
        3, 0, 0x56, 0x04, 0, 0, 0, 0, 2, 0, 1, 0, 0x0B, 0x0A, 0x0D, 0x0C, // place, carrier, slot
        0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 7, 0, 8, 0, 0x10, 0x03, 0xEF, 0xBE, // type, target, carrier
        0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::memcmp(bytes, expected, kOrderRecordSize), 0);

    const OrderRecord back = ParseOrder(bytes);
    EXPECT_EQ(Value(back.party), 0x0123);
    EXPECT_EQ(Value(back.armament), 3u);
    EXPECT_EQ(Value(back.weaponSlot), 0u);
    EXPECT_EQ(Value(back.destSiteSlot), 0u);
    EXPECT_EQ(Value(back.destY), 0x0C0D);
    EXPECT_EQ(Value(back.carrier), 0x0310);
    EXPECT_EQ(Value(back.answer), 0xBEEF);
    EXPECT_EQ(Value(back.seed), 0x11223344u);
    uint8_t again[kOrderRecordSize];
    SerializeOrder(back, again);
    EXPECT_EQ(std::memcmp(bytes, again, kOrderRecordSize), 0);
}

TEST(OrderRecordTest, PendingCommandsTravelAsTheirOrderTypes) {
    const int expected[] = {kOrderMove,  kOrderBattle, kOrderFire, kOrderOccupy,  kOrderTransform, kOrderDestroy,
                            kOrderRepair, kOrderMerge, kOrderStore, kOrderLoad, kOrderLoadout,   -1};
    for (uint32_t pending = 0; pending < 12; ++pending)
        EXPECT_EQ(OrderTypeForPending(pending), expected[pending]) << pending;
    EXPECT_EQ(OrderTypeForPending(0xFFFFFFFF), -1);
}

} // namespace
