/*
 * Matches a place word by its first letter; the words must keep the enum's order, since the index
 * becomes the value.
 */
#include "model/title_place.h"

const std::array<std::string, 4> TitlePlaceWords = {"After", "Before", "Under", "Never"};

TitlePlace TitlePlaceFromWord(std::string_view word)
{
    for (size_t place = 0; place < TitlePlaceWords.size(); ++place) {
        if (!word.empty() && word.front() == TitlePlaceWords[place].front())
            return static_cast<TitlePlace>(place);
    }
    return PlaceNever;
}
