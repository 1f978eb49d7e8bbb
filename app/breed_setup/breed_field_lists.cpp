/*
 * Turns breed settings into plain text lines. Both lists start with the same two lines from one
 * helper, then take one line per slot in use and pass over the empty ones.
 */
#include "app/breed_setup/breed_field_lists.h"

#include "model/title_place.h"

namespace {

constexpr size_t kPlaceWidth = 8;
constexpr size_t kAbbrWidth = 10;

// One resize does both jobs: at width 8, a five-letter word gains three blanks and a ten-letter
// word loses its last two letters, so the next column starts at the same offset.
std::string Column(std::string text, size_t width)
{
    text.resize(width, ' ');
    return text;
}

std::vector<std::string> ListStart(const BreedSettings& settings, const char* kind)
{
    return {settings.GetBreedFullName() + "  " + kind, std::string()};
}

} // namespace

std::vector<std::string> TitleListLines(const BreedSettings& settings)
{
    std::vector<std::string> lines = ListStart(settings, "Title Fields");
    for (int title = 1; title <= kBreedTitles; ++title) {
        const std::string abbr = settings.GetTitleAbbr(title);
        if (abbr.empty())
            continue;
        lines.push_back(Column(TitlePlaceWords[settings.GetTitlePlace(title)], kPlaceWidth) + Column(abbr, kAbbrWidth) +
                        settings.GetTitleName(title));
    }
    return lines;
}

std::vector<std::string> ClearanceListLines(const BreedSettings& settings)
{
    std::vector<std::string> lines = ListStart(settings, "Clearance Fields");
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        if (!settings.GetMedHeading(heading).empty())
            lines.push_back(settings.GetMedHeading(heading));
    }
    return lines;
}
