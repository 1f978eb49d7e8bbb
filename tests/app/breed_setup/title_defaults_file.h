// Kennel-club defaults files written by the tests: groups of titles given as
// (group, abbreviation, place) in file order, with the other sections.
#pragma once

#include <QFile>
#include <QString>

#include <string>
#include <vector>

struct DefaultTitle {
    std::string group;
    std::string abbr;
    std::string place = "After";
};

struct DefaultsFile {
    std::vector<std::string> groups;
    std::vector<DefaultTitle> titles;
    // Lines added as they stand (other sections, damaged counts).
    std::string extra = "[Country]\nCountry Name=USA\nKennel Club=AKC\n"
                        "[Phantom Titles]\nCount=1\nName 1=\"Dual\" Champion, Field\nAbbr 1=DC\nPlace 1=Before\n"
                        "[Title Rules]\nCount=1\nRule 1=CH,CD -->> DC\n"
                        "[Medical]\nCount=2\nMedical Field 1=Hips\nMedical Field 2=Eyes\n";
    int titleCount = -1; // the "Count" written; -1: the number of titles

    std::string Text() const
    {
        std::string text = "[Title Types]\nCount=" + std::to_string(groups.size()) + "\n";
        for (size_t i = 0; i < groups.size(); ++i)
            text += "Type " + std::to_string(i + 1) + "=" + groups[i] + "\n";
        text += "[Title Definitions]\nCount=" +
                std::to_string(titleCount < 0 ? static_cast<int>(titles.size()) : titleCount) + "\n";
        for (size_t i = 0; i < titles.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            text += "Type " + n + "=" + titles[i].group + "\nTitle " + n + "=Title " + titles[i].abbr + "\nAbbr " + n +
                    "=" + titles[i].abbr + "\nPlace " + n + "=" + titles[i].place + "\n";
        }
        return text + extra;
    }

    void WriteTo(const QString& fileName) const
    {
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::fromStdString(Text()));
    }
};

// `count` titles of `group` abbreviated <prefix>1, <prefix>2, …
inline void AddGroupTitles(DefaultsFile& file, const std::string& group, const std::string& prefix, int count)
{
    for (int i = 1; i <= count; ++i)
        file.titles.push_back({group, prefix + std::to_string(i)});
}

// A damaged file: the group Conformation listed twice, its 40 titles, a
// title of no group, a title count of 500, and nine medical headings counted
// of which seven are given.
inline DefaultsFile DamagedDefaults()
{
    DefaultsFile file;
    file.groups = {"Conformation", "Conformation"};
    AddGroupTitles(file, "Conformation", "C", 40);
    file.titles.push_back({"Nowhere", "X"});
    file.titleCount = 500;
    file.extra = "[Medical]\nCount=9\n";
    for (int n = 1; n <= 7; ++n)
        file.extra += "Medical Field " + std::to_string(n) + "=Heading " + std::to_string(n) + "\n";
    return file;
}
