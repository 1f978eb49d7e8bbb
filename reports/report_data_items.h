// The data items a report prints for an animal, as bits of two 32-bit masks:
// the animal mask for each animal the report lists, the parent mask for that
// animal's sire and dam. The masks are stored in the program settings, so
// the bits are fixed. The data selector always sets the name in both masks.
#pragma once

#include <cstdint>

constexpr uint32_t kItemName = 0x1;
constexpr uint32_t kItemRegistration = 0x2;
constexpr uint32_t kItemSex = 0x4; // the listed animal only
constexpr uint32_t kItemBirthDate = 0x8;
constexpr uint32_t kItemPublished = 0x10; // the stud-book publication date
constexpr uint32_t kItemDeathDate = 0x20;
constexpr uint32_t kItemDeathCause = 0x40;
// 0x80 carries no item.
constexpr uint32_t kItemMicroChip = 0x100;
constexpr uint32_t kItemDNAIdent = 0x200;
constexpr uint32_t kItemDualReg = 0x400;
constexpr uint32_t kItemParents = 0x800; // the listed animal only
constexpr uint32_t kItemTitles = 0x1000;
constexpr uint32_t kItemClearances = 0x2000;
constexpr uint32_t kItemImportData = 0x4000;
constexpr uint32_t kItemDescription = 0x8000;
constexpr uint32_t kItemBreeder = 0x10000;
constexpr uint32_t kItemOwner = 0x20000;
constexpr uint32_t kItemNotes = 0x40000;
constexpr uint32_t kItemCompressed = 0x80000; // the layout, set in both masks
constexpr uint32_t kItemCOI = 0x100000;       // the listed animal only
