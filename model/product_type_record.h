#pragma once
// Production types: named lists of weapons a nation may produce ("product.exp").
#include <cstddef>
#include <cstdint>

inline constexpr int kProductTypeCount = 23;
inline constexpr int kFirstSelectableProductType = 10;
inline constexpr int kProductListLength = 20;
inline constexpr uint8_t kProductListEmpty = 0xFF;

#pragma pack(push, 1)
struct ProductTypeRecord {
    char name[16];
    uint8_t lists[3][kProductListLength]; // air, ground, sea: weapon 0..254, 0xFF empty, packed
};
#pragma pack(pop)
static_assert(sizeof(ProductTypeRecord) == 76);
static_assert(offsetof(ProductTypeRecord, lists) == 16);
