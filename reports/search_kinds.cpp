/*
 * Keeps one layout row per search kind and hands out copies. SearchKindLayoutOf picks the row by
 * kind number and adjusts the one length that depends on the kennel club.
 */
#include "reports/search_kinds.h"

#include "reports/search_predicate.h"

#include <array>

namespace {

// A row's place in the table is its kind number, so a new kind goes at the end and kSearchKinds
// grows with it; a row left out would be filled with nulls and zeros without an error. Rows with a
// null label also have a null hint and zero lengths.
constexpr std::array<SearchKindLayout, kSearchKinds> kLayouts{{
    {nullptr, 0, 0, false, false, false, nullptr, 0x1},
    {"Animal Name Contains", 50, 374, true, false, false, "Partial Name of Animal", 0x1},
    {"Comments Contain", 50, 374, true, true, true, "Partial Comments", 0x1},
    {"Description Contains", 30, 374, true, true, true, "Partial Description", 0x8001},
    {"Notes Contain", 65, 374, true, true, true, "Partial Notes", 0x40001},
    {"Breeder's Name Contains", 50, 374, true, true, false, "Partial Breeder's Name", 0x10001},
    {"Owner's Name Contains", 50, 374, true, true, false, "Partial Owner's Name", 0x20001},
    {"Registration Starts With", 20, 154, false, true, false, "Beginning of Registration #", 0x3},
    {"Country of Origin Is", 6, 45, false, true, false, "Abbreviation of Country Name", 0x4001},
    {"Original Country Reg. Starts With", 20, 154, false, true, false, "Beginning of Original Country Reg. #", 0x4001},
    {"Photo name Starts With", 255, 154, false, true, false, "Beginning of Photo name", 0x81},
    {"Microchip Starts With", 50, 154, false, true, false, "Beginning of Microchip ID", 0x101},
    {"DNA Identifier Starts With", 50, 154, false, true, false, "Beginning of DNA Identifier", 0x201},
    {nullptr, 0, 0, false, false, false, nullptr, 0x2001},
    {nullptr, 0, 0, false, false, false, nullptr, 0x9},
    {nullptr, 0, 0, false, false, false, nullptr, 0x11},
    {nullptr, 0, 0, false, false, false, nullptr, 0x1001},
    {"Country for ", 6, 45, false, true, false, "Abbreviation of Country Name", 0x1},
    {nullptr, 0, 0, false, false, false, nullptr, 0x1},
    {"Dual Reg. Body Is:", 5, 45, false, true, false, "Name of Dual Registration Body", 0x401},
    {"Dual Reg. No. Starts With", 20, 154, false, true, false, "Beginning of Dual Reg. No.", 0x401},
}};

constexpr int32_t kOtherClubRegistrationLength = 11;

} // namespace

SearchKindLayout SearchKindLayoutOf(int32_t kind, bool akcChanged)
{
    // Both -1 and 21 become kind 0 here, before the cast to an index.
    if (kind < 0 || kind >= kSearchKinds)
        kind = SearchEveryAnimal;
    // The row is copied, so the shorter length below stays in this answer alone.
    SearchKindLayout layout = kLayouts[static_cast<size_t>(kind)];
    if (kind == SearchRegistration && akcChanged)
        layout.maxLength = kOtherClubRegistrationLength;
    return layout;
}

bool TakesCountry(int32_t kind)
{
    // Kinds 8 and 17, the two whose hint asks for the abbreviation of a country name.
    return kind == SearchOriginCountry || kind == SearchForeignCountry;
}
