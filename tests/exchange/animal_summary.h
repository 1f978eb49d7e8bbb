// An animal of one data set as text that another data set's copy of it must
// give too: parents by name, title dates by abbreviation and clearances by
// heading (those of undefined titles and headings left out), countries, comment lines and notations without their empty
// slots, aliases sorted; identifiers and the revision date left out.
#pragma once

#include "model/dog.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace exchange_test {

inline std::string ParentName(Breed_File& file, int32_t identifier)
{
    TDog parent(file);
    return identifier != 0 && parent.RecallData(identifier) ? parent.GetName() : std::string();
}

inline std::string AnimalSummary(TDog& dog, bool withPhotoName)
{
    Breed_File& file = dog.DataSet();
    std::string text = dog.GetName() + "|" + dog.GetAKC() + "|" + dog.GetSex() + "|" +
                       std::to_string(dog.GetBirthDate()) + "|" + std::to_string(dog.GetDeathDate()) + "|sire " +
                       ParentName(file, dog.GetSire()) + "|dam " + ParentName(file, dog.GetDam()) + "|pub " +
                       std::to_string(dog.GetTitleDate(0));
    std::map<std::string, int> titles;
    for (int32_t title = 1; title <= 63; ++title) {
        if (dog.GetTitleDate(title) != 0 && !file.GetTitleAbbr(title).empty())
            titles[file.GetTitleAbbr(title)] = dog.GetTitleDate(title);
    }
    for (const auto& [abbr, date] : titles)
        text += "|" + abbr + "=" + std::to_string(date);
    std::map<std::string, std::string> clearances;
    for (int32_t heading = 1; heading <= 6; ++heading) {
        if (!dog.GetClearance(heading).empty() && !file.GetMedHeading(heading).empty())
            clearances[file.GetMedHeading(heading)] = dog.GetClearance(heading);
    }
    for (const auto& [heading, value] : clearances)
        text += "|" + heading + ":" + value;
    const auto list = [&](const char* label, int32_t count, auto get) {
        std::multiset<std::string> values;
        for (int32_t which = 1; which <= count; ++which) {
            if (const std::string value = get(which); !value.empty())
                values.insert(value);
        }
        text += std::string("|") + label;
        for (const std::string& value : values)
            text += "," + value;
    };
    list("countries", 25, [&](int32_t which) { return dog.GetCountry(which); });
    list("comments", 4, [&](int32_t which) { return dog.GetCommentLine(which); });
    list("notations", 30, [&](int32_t which) { return dog.GetNotation(which); });
    for (int32_t line = 1; line <= 4; ++line)
        text += "|b" + dog.GetBreeder(line) + "|o" + dog.GetOwner(line);
    text += "|" + dog.GetOtherBody() + "|" + dog.GetOtherReg() + "|" + dog.GetICountry() + "|" + dog.GetRegNumber() +
            "|" + dog.GetDescription() + "|" + dog.GetCauseDeath() + "|" + dog.GetMicroChip() + "|" +
            dog.GetDNAIdent() + "|rel " + std::to_string(dog.GetReliability());
    if (withPhotoName)
        text += "|photo " + dog.GetPhotoName();
    text += "|aliases";
    for (int32_t alias = 0; alias < dog.GetAliasCount(); ++alias)
        text += "," + dog.GetAliasName(alias);
    return text;
}

// Every animal of the data set by name, in name order.
inline std::vector<std::string> DataSetSummary(Breed_File& file, bool withPhotoName)
{
    std::vector<std::string> animals;
    TDog dog(file);
    for (int32_t identifier = 1; identifier <= file.GetNumberOfIDs(); ++identifier) {
        if (dog.RecallData(identifier))
            animals.push_back(AnimalSummary(dog, withPhotoName));
    }
    std::sort(animals.begin(), animals.end());
    return animals;
}

} // namespace exchange_test
