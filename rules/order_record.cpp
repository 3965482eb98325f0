/*
 * Builds blank orders and converts records to and from their byte form. One table of offsets and
 * widths drives both directions, so writer and reader cannot disagree on the layout. Values pass
 * through a 32-bit integer and are split or joined by shifts, which keeps the byte order the same
 * on any machine.
 */
#include "rules/order_record.h"

#include <cstring>

#include "model/map_records.h"

namespace {

// The record's fields other than the pointer slots, which are never written or read.
struct OrderField {
    size_t offset;
    size_t width;
};
// The widths add up to 32 bytes; the six pointer slots left out fill the other 24 of the 56. A
// field missing here would be sent as 0 and read back as 0.
constexpr OrderField kOrderFields[] = {
    {offsetof(OrderRecord, party), 2},          {offsetof(OrderRecord, armament), 4},
    {offsetof(OrderRecord, where), 2},
    {offsetof(OrderRecord, carrierOfParty), 2}, {offsetof(OrderRecord, listSlot), 2},
    {offsetof(OrderRecord, hasDestination), 2}, {offsetof(OrderRecord, destX), 2},
    {offsetof(OrderRecord, destY), 2},          {offsetof(OrderRecord, type), 2},
    {offsetof(OrderRecord, targetX), 2},        {offsetof(OrderRecord, targetY), 2},
    {offsetof(OrderRecord, carrier), 2},        {offsetof(OrderRecord, answer), 2},
    {offsetof(OrderRecord, seed), 4},
};

// A field's value as this machine holds it.
uint32_t ReadField(const OrderRecord& order, const OrderField& field) {
    // The record is packed, so a 4-byte field may sit at an odd place for its type, such as
    // armament at offset 2; memcpy reads it without needing alignment.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&order) + field.offset;
    if (field.width == 2) {
        uint16_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void WriteField(OrderRecord& order, const OrderField& field, uint32_t value) {
    auto* bytes = reinterpret_cast<uint8_t*>(&order) + field.offset;
    if (field.width == 2) {
        const auto narrow = static_cast<uint16_t>(value);
        std::memcpy(bytes, &narrow, sizeof narrow);
    } else {
        std::memcpy(bytes, &value, sizeof value);
    }
}

} // namespace
OrderRecord MakeOrder(uint16_t party, uint16_t type) {
    // Zeroing already means no armament, standing on the map and no destination; only the fields
    // whose "none" is not 0 are set below.
    OrderRecord order{};
    order.party = party;
    order.carrierOfParty = kNoIndex;
    order.listSlot = kNoIndex;
    order.destX = order.destY = kOffMap;
    order.type = type;
    order.targetX = order.targetY = kOffMap;
    order.carrier = kNoIndex;
    return order;
}

void SerializeOrder(const OrderRecord& order, uint8_t out[kOrderRecordSize]) {
    std::memset(out, 0, kOrderRecordSize); // the pointer slots stay 0
    for (const OrderField& field : kOrderFields) {
        const uint32_t value = ReadField(order, field);
        // Lowest byte first: a destX of 258 is written as 2, 1.
        for (size_t i = 0; i < field.width; ++i)
            out[field.offset + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

// The values are taken as they come, with no range test; CheckOrder does that before a replay uses
// them. The caller must supply all 56 bytes.
OrderRecord ParseOrder(const uint8_t in[kOrderRecordSize]) {
    OrderRecord order{};
    for (const OrderField& field : kOrderFields) {
        uint32_t value = 0;
        for (size_t i = 0; i < field.width; ++i)
            value |= static_cast<uint32_t>(in[field.offset + i]) << (8 * i);
        WriteField(order, field, value);
    }
    return order;
}
