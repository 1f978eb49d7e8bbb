// Keeping the phantom titles and title display rules consistent before they
// are written. Abbreviations are compared without regard to letter case, the
// duplicate names and rules of the last two steps exactly.
#include "model/breed_settings.h"

#include "model/comma_text.h"
#include "model/rule_text.h"
#include "model/text_basics.h"

#include <algorithm>

namespace {

void EraseAt(std::vector<std::string>& list, size_t index)
{
    if (index < list.size())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

int32_t BreedSettings::PhantomIndexOf(std::string_view abbr) const
{
    for (size_t i = 0; i < phantomAbbrs_.size(); ++i) {
        if (SameText(phantomAbbrs_[i], abbr))
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool BreedSettings::IsTitleOrPhantomAbbr(std::string_view abbr) const
{
    const auto sameAbbr = [&](const Title& title) { return SameText(title.abbr, abbr); };
    return std::any_of(titles_.begin(), titles_.end(), sameAbbr) || PhantomIndexOf(abbr) >= 0;
}

void BreedSettings::DeletePhantom(size_t index)
{
    EraseAt(phantomTitles_, index);
    EraseAt(phantomAbbrs_, index);
    EraseAt(phantomPlaces_, index);
}

void BreedSettings::TidyPhantomsAndRules()
{
    // A phantom title dropped at the end of a pass can leave a rule whose
    // condition names it: the passes go on until nothing changes, so that
    // writing the settings twice gives the same file.
    for (;;) {
        const std::vector<std::string> rules = titleRules_;
        const size_t phantoms = phantomAbbrs_.size();
        TidyOnce();
        if (titleRules_ == rules && phantomAbbrs_.size() == phantoms)
            return;
    }
}

void BreedSettings::TidyOnce()
{
    // Rules whose condition names an abbreviation nobody has.
    for (size_t i = titleRules_.size(); i-- > 0;) {
        const std::vector<std::string> condition = ParseCommaText(RuleText(titleRules_[i]));
        const bool unknown = std::any_of(condition.begin(), condition.end(),
                                         [&](const std::string& abbr) { return !IsTitleOrPhantomAbbr(abbr); });
        if (!unknown)
            continue;
        const int32_t produced = PhantomIndexOf(RuleResult(titleRules_[i]));
        EraseAt(titleRules_, i);
        if (produced >= 0)
            DeletePhantom(static_cast<size_t>(produced));
    }

    // Rules that use phantom titles go after the others, keeping their order,
    // so that a rule runs after the rules that produce its phantom titles.
    std::stable_partition(titleRules_.begin(), titleRules_.end(), [&](const std::string& rule) {
        const std::vector<std::string> condition = ParseCommaText(RuleText(rule));
        return std::none_of(condition.begin(), condition.end(),
                            [&](const std::string& abbr) { return PhantomIndexOf(abbr) >= 0; });
    });

    // Phantom titles that no rule produces.
    for (size_t i = phantomAbbrs_.size(); i-- > 0;) {
        const bool produced = std::any_of(titleRules_.begin(), titleRules_.end(), [&](const std::string& rule) {
            return SameText(RuleResult(rule), phantomAbbrs_[i]);
        });
        if (!produced)
            DeletePhantom(i);
    }

    // Later phantom titles of the same name, and later copies of a rule.
    for (size_t i = 0; i < phantomTitles_.size(); ++i) {
        for (size_t j = phantomTitles_.size(); j-- > i + 1;) {
            if (phantomTitles_[j] == phantomTitles_[i])
                DeletePhantom(j);
        }
    }
    for (size_t i = 0; i < titleRules_.size(); ++i) {
        for (size_t j = titleRules_.size(); j-- > i + 1;) {
            if (titleRules_[j] == titleRules_[i])
                EraseAt(titleRules_, j);
        }
    }
}
