// The four title lists of an animal and their display texts. Each title the
// animal holds (its title date set, or held without a date) is listed at its
// place; the breed's display rules then let a higher title hide lower ones
// or replace several by a phantom title; foreign championships are shown
// with their countries ("USA/CAN/MEX CH").
//
// Abbreviations are looked up in the lists, the conditions and the phantom
// titles without regard to letter case; a condition is compared with the
// rule's result, and a phantom's place with a place word, exactly.
#include "model/dog.h"

#include "model/comma_text.h"
#include "model/model_error.h"
#include "model/rule_text.h"
#include "model/text_basics.h"
#include "model/title_place.h"

#include <algorithm>
#include <map>

namespace {

constexpr size_t kTitleTextLength = 200;
constexpr int32_t kCountries = 25;

struct TitleRule {
    std::vector<std::string> conditions;
    std::string result;
    const std::string* phantomPlace = nullptr; // the result's place word when it is a phantom title
};

using TitleLists = std::array<std::vector<std::string>, 4>;

std::vector<std::string>::iterator Find(std::vector<std::string>& list, std::string_view abbr)
{
    return std::find_if(list.begin(), list.end(), [&](const std::string& entry) { return SameText(entry, abbr); });
}

bool Holds(const TitleLists& lists, std::string_view abbr)
{
    return std::any_of(lists.begin(), lists.end(), [&](const auto& list) {
        return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return SameText(entry, abbr); });
    });
}

std::vector<TitleRule> ReadRules(const Breed_File& file, std::vector<std::string>& phantomPlaces)
{
    for (int32_t i = 0; i < file.GetPhantomTitleCount(); ++i)
        phantomPlaces.push_back(file.GetPhantomPlace(i));
    std::vector<TitleRule> rules;
    for (int32_t i = 0; i < file.GetTitleDisplayRulesCount(); ++i) {
        const std::string rule = file.GetTitleDisplayRule(i);
        TitleRule parsed{ParseCommaText(RuleText(rule)), RuleResult(rule)};
        for (int32_t p = 0; p < file.GetPhantomTitleCount(); ++p) {
            if (SameText(file.GetPhantomAbbr(p), parsed.result)) {
                parsed.phantomPlace = &phantomPlaces[static_cast<size_t>(p)];
                break;
            }
        }
        rules.push_back(std::move(parsed));
    }
    return rules;
}

// The rules as ReadRules gives them, parsed again only when the settings'
// rule or phantom lists differ from the ones they were parsed from: an
// animal's display text is asked for every animal a report lists. What the
// rules made of each list of held titles is kept with them: few animals hold
// a combination of titles no other animal holds.
class ParsedRules {
public:
    const std::vector<TitleRule>& For(const Breed_File& file)
    {
        if (!parsed_ || ruleTexts_ != file.HeldTitleDisplayRules() || abbrs_ != file.HeldPhantomAbbrs() ||
            places_ != file.HeldPhantomPlaces() || phantoms_ != file.GetPhantomTitleCount()) {
            parsed_ = false;
            std::vector<std::string> phantomPlaces;
            std::vector<TitleRule> parsed = ReadRules(file, phantomPlaces);
            // The rules point into the place words: the vector's storage moves with it.
            phantomPlaces_ = std::move(phantomPlaces);
            rules_ = std::move(parsed);
            ruleTexts_ = file.HeldTitleDisplayRules();
            abbrs_ = file.HeldPhantomAbbrs();
            places_ = file.HeldPhantomPlaces();
            phantoms_ = file.GetPhantomTitleCount();
            applied_.clear();
            parsed_ = true;
        }
        return rules_;
    }

    // What the rules last made of `held`, if they were run on it.
    const TitleLists* Applied(const TitleLists& held) const
    {
        const auto found = applied_.find(held);
        return found == applied_.end() ? nullptr : &found->second;
    }

    void Remember(const TitleLists& held, const TitleLists& shown)
    {
        if (applied_.size() == kMostRemembered)
            applied_.clear();
        applied_.emplace(held, shown);
    }

private:
    static constexpr size_t kMostRemembered = 4096;

    bool parsed_ = false;
    std::vector<std::string> ruleTexts_;
    std::vector<std::string> abbrs_;
    std::vector<std::string> places_;
    int32_t phantoms_ = 0;
    std::vector<std::string> phantomPlaces_;
    std::vector<TitleRule> rules_;
    std::map<TitleLists, TitleLists> applied_;
};

void ApplyRule(const TitleRule& rule, TitleLists& lists)
{
    for (const std::string& condition : rule.conditions) {
        if (!Holds(lists, condition))
            return;
    }
    // A rule without conditions applies and changes nothing.
    if (rule.conditions.empty())
        return;
    for (size_t place = 0; place < lists.size(); ++place) {
        auto& list = lists[place];
        for (const std::string& condition : rule.conditions) {
            if (condition == rule.result)
                continue;
            const auto entry = Find(list, condition);
            if (entry != list.end())
                list.erase(entry);
        }
        if (rule.phantomPlace && *rule.phantomPlace == TitlePlaceWords[place])
            list.push_back(rule.result);
    }
}

// A rule set that never settles (a rule whose conditions are its own phantom
// result adds it again on every pass, rules may feed each other in a ring)
// is run this many passes; what repeats in a list is then shown once.
size_t MaxRulePasses(size_t rules)
{
    return 4 * rules + 4;
}

void DropRepeats(TitleLists& lists)
{
    for (auto& list : lists) {
        std::vector<std::string> once;
        for (std::string& entry : list) {
            if (std::find(once.begin(), once.end(), entry) == once.end())
                once.push_back(std::move(entry));
        }
        list = std::move(once);
    }
}

} // namespace

void TDog::TitleRules()
{
    GuardModelCall("procedure TDog.TitleRules", [&] {
        for (auto& list : titleLists_)
            list.clear();
        bool held = false;
        for (int32_t title = 1; title <= kBreedTitles; ++title) {
            if (GetTitleDate(title) <= 0)
                continue;
            const size_t place = static_cast<size_t>(std::clamp(file_.GetTitlePlace(title), 0, 3));
            titleLists_[place].push_back(file_.GetTitleAbbr(title));
            held = true;
        }
        if (held && file_.GetTitleDisplayRulesCount() > 0)
            ApplyTitleRules();
        AddForeignTitles();
    });
}

void TDog::ApplyTitleRules()
{
    static ParsedRules parsed;
    const std::vector<TitleRule>& rules = parsed.For(file_);
    if (const TitleLists* shown = parsed.Applied(titleLists_)) {
        titleLists_ = *shown;
        return;
    }
    const TitleLists held = titleLists_;
    for (size_t pass = 1;; ++pass) {
        const TitleLists before = titleLists_;
        for (const TitleRule& rule : rules)
            ApplyRule(rule, titleLists_);
        if (titleLists_ == before)
            break;
        if (pass == MaxRulePasses(rules.size())) {
            DropRepeats(titleLists_);
            break;
        }
    }
    parsed.Remember(held, titleLists_);
}

void TDog::AddForeignTitles()
{
    const int32_t title = file_.GetForeignTitle();
    if (title < 1 || title > kBreedTitles)
        return;
    std::string text;
    int32_t countries = 0;
    for (int32_t which = 1; which <= kCountries; ++which) {
        const std::string_view country = TextView("function TDog.GetCountry", DogField::Country, which);
        if (country.empty())
            continue;
        text += '/';
        text += country;
        ++countries;
    }
    if (countries == 0)
        return;
    if (countries > file_.GetForeignMax())
        text.assign(1, '/').append(file_.GetForeignDisplay());
    const std::string abbr = file_.GetTitleAbbr(title);
    text.append(1, ' ').append(abbr);
    auto& list = titleLists_[static_cast<size_t>(std::clamp(file_.GetTitlePlace(title), 0, 3))];
    const auto held = Find(list, abbr);
    if (held != list.end())
        *held = file_.GetThisCountry() + text;
    else
        list.push_back(text.substr(1));
}

std::string TDog::GetTitleString(int32_t place) const
{
    static constexpr std::string_view kRoutine = "function TDog.GetTitleString";
    return GuardModelCall(kRoutine, [&] {
        if (place < 0 || place > 3)
            throw ModelError(kRoutine);
        std::string text;
        for (const std::string& entry : titleLists_[static_cast<size_t>(place)]) {
            for (const char ch : entry) {
                if (ch == '"' || (ch == ' ' && (text.empty() || text.back() == ' ')))
                    continue;
                text += ch;
            }
            if (!text.empty() && text.back() != ' ')
                text += ' ';
        }
        return std::string(TrimText(text).substr(0, kTitleTextLength));
    });
}

std::string TDog::GetBeforeTitles()
{
    return TitlesAt("function TDog.GetBeforeTitles", PlaceBefore);
}

std::string TDog::GetAfterTitles()
{
    return TitlesAt("function TDog.GetAfterTitles", PlaceAfter);
}

std::string TDog::GetSubTitles()
{
    return TitlesAt("function TDog.GetSubTitles", PlaceUnder);
}

std::string TDog::TitlesAt(std::string_view routine, int32_t place)
{
    return GuardModelCall(routine, [&] {
        TitleRules();
        return GetTitleString(place);
    });
}

std::string TDog::GetNameAndTitle()
{
    return GuardModelCall("function TDog.GetNameAndTitle", [&] {
        // One run of the rules serves both places.
        TitleRules();
        const std::string text =
            GetTitleString(PlaceBefore) + " " + std::string(TrimText(GetName())) + " " + GetTitleString(PlaceAfter);
        return std::string(TrimText(text).substr(0, kTitleTextLength));
    });
}
