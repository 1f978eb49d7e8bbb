/*
 * Sorts the default title definitions into groups once, in the constructor, and uses that result
 * both to count and to apply a choice. The group index kept per definition ties the two together:
 * Total adds up the counts made from it, and Apply walks the definitions by it. The defaults are
 * not changed afterwards, so the indexes stay valid for the object's life.
 */
#include "app/breed_setup/initial_title_setup.h"

#include "app/breed_setup/comma_column.h"
#include "model/comma_text.h"
#include "model/ini_file.h"
#include "model/text_basics.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kUndefinedTitle[] = "Undefined";
constexpr char kForeignTitleAbbr[] = "CH";

} // namespace

InitialTitleSetup::InitialTitleSetup(TitleDefaults defaults) : defaults_(std::move(defaults))
{
    const std::vector<std::string>& types = defaults_.titleTypes;
    groups_.reserve(types.size());
    for (const std::string& type : types)
        groups_.push_back({type + "  |  ", 0});
    for (const TitleDefinition& title : defaults_.titles) {
        const auto first = std::find_if(types.begin(), types.end(),
                                        [&](const std::string& type) { return SameText(type, title.type); });
        const int group = first == types.end() ? -1 : static_cast<int>(first - types.begin());
        // Stored for -1 too, so that entry i here belongs to definition i in the defaults, as
        // Apply expects.
        groupOfTitle_.push_back(group);
        if (group < 0)
            continue;
        groups_[static_cast<size_t>(group)].text += title.abbr + ", ";
        ++groups_[static_cast<size_t>(group)].titleCount;
    }
}

int InitialTitleSetup::Total(const std::vector<bool>& ticked) const
{
    int total = 0;
    // Bounded by both lists: a group without an entry in `ticked` counts as not ticked, and
    // surplus entries are ignored.
    for (size_t group = 0; group < groups_.size() && group < ticked.size(); ++group) {
        if (ticked[group])
            total += groups_[group].titleCount;
    }
    return total;
}

void InitialTitleSetup::Apply(const std::vector<bool>& ticked, BreedSettings& settings) const
{
    const auto isTicked = [&](int group) {
        return group >= 0 && static_cast<size_t>(group) < ticked.size() && ticked[static_cast<size_t>(group)];
    };
    // Counts the titles stored, not the definitions read. If definitions 0 and 2 are ticked and 1
    // is not, they become titles 1 and 2 without a gap.
    int next = 1;
    for (size_t i = 0; i < defaults_.titles.size() && next <= kBreedTitles; ++i) {
        if (!isTicked(groupOfTitle_[i]))
            continue;
        const TitleDefinition& title = defaults_.titles[i];
        settings.SetUserTitleName(next, title.title);
        settings.SetUserTitleAbbr(next, title.abbr);
        if (title.abbr == kForeignTitleAbbr)
            settings.SetForeignTitle(next);
        settings.SetUserTitlePlace(next, title.place);
        ++next;
    }
    // Goes on from where the loop above stopped: after five stored titles it resets 6 to 63, and
    // after 63 it does nothing.
    for (; next <= kBreedTitles; ++next) {
        settings.SetUserTitleName(next, kUndefinedTitle);
        settings.SetUserTitleAbbr(next, "");
        settings.SetUserTitlePlace(next, PlaceNever);
    }
    const std::vector<PhantomTitle>& phantoms = defaults_.phantomTitles;
    settings.SetPhantomTitleText(CommaColumn(phantoms, &PhantomTitle::name));
    settings.SetPhantomAbbrText(CommaColumn(phantoms, &PhantomTitle::abbr));
    settings.SetPhantomPlaceText(CommaColumn(phantoms, &PhantomTitle::place));
    settings.SetTitleDisplayRulesText(CommaText(defaults_.titleRules));
    settings.SetThisCountry(defaults_.countryName);
    settings.SetThisKennelClub(defaults_.kennelClub);
    // The data set has six headings; further ones have no place.
    const size_t headings = std::min<size_t>(defaults_.medicalHeadings.size(), kMedicalHeadings);
    for (size_t n = 0; n < headings; ++n)
        settings.SetMedHeading(static_cast<int>(n + 1), defaults_.medicalHeadings[n]);
}

TitleDefaults ReadProgramTitleDefaults()
{
    try {
        return ReadTitleDefaults(TitleDefaultsFileName());
    } catch (const IniFileError&) {
        return {};
    }
}
