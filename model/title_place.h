// Where a title is shown beside an animal's name. Settings files store the
// place as a word and read it back by its first character.
#pragma once

#include <array>
#include <string>
#include <string_view>

enum TitlePlace { PlaceAfter = 0, PlaceBefore = 1, PlaceUnder = 2, PlaceNever = 3 };

// "After", "Before", "Under", "Never", by place number.
extern const std::array<std::string, 4> TitlePlaceWords;

// By the first character, compared exactly: "A" After, "B" Before, "U" Under,
// "N" Never; anything else, an empty word included, Never.
TitlePlace TitlePlaceFromWord(std::string_view word);
