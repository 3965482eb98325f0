#pragma once
// A program folder with a small "product.exp" and a weapon table of a few producible weapons,
// the user's data folder beside it, and the editor's resources.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/product_type_record.h"
#include "model/weapon_records.h"

class ProductTypeTest : public ::testing::Test {
protected:
    // Weapons of the fixture (nationality bits 0 and 1).
    static constexpr int kFighter = 1;     // air, nationalities 0 and 3, listed in type 10
    static constexpr int kHelicopter = 2;  // low flier, nationality 0
    static constexpr int kTank = 3;        // ground, nationality 0, listed in type 10
    static constexpr int kForeignJet = 4;  // air, nationality 1 only
    static constexpr int kUnbuildable = 5; // air, nationality 0, producible flag clear
    static constexpr int kFree = 6;        // air, nationality 0, price 0
    static constexpr int kSubmarine = 7;   // under water, nationality 0
    static constexpr int kFrigate = 8;     // sea surface, nationality 0
    static constexpr int kNoClass = 9;     // air, nationality 0, class none
    static constexpr int kMapOnly = 300;   // air, nationality 0, beyond the one-byte lists

    void SetUp() override;
    void TearDown() override;

    std::vector<uint8_t> FileBytes(const std::filesystem::path& path) const;
    std::vector<uint8_t> ProgramFile() const { return FileBytes(program_ / "product.exp"); }
    std::filesystem::path UserCopy() const { return user_ / "velmora" / "product.exp"; }
    void WriteProgramFile(const ProductTypeRecord* records) const;

    ProductTypeRecord records_[kProductTypeCount]{};
    std::filesystem::path root_, program_, user_;
    std::string saved_folder_;
};
