// The countries of the country pop-up menu. Every entry, in the shipped
// list, the menu and the settings alike, is the country's name, ", " and its
// abbreviation ("Netherlands, NL"); the abbreviation is what the record
// editor writes into a record.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

struct CountryEntry {
    QString caption;      // the text before the first comma
    QString abbreviation; // the rest after that comma, blanks trimmed
};

CountryEntry SplitCountryEntry(const QString& entry);

// "Country.sup" among the files the program ships.
std::string CountryListFileName();

// The entries of the list file's "Countries" section, sorted without regard
// to letter case. A missing file gives an empty list.
QStringList ReadCountryList(const std::string& fileName);

// Appends `entry` unless an equal one (letter case ignored) is there already.
void AddMenuCountry(QStringList& countries, const QString& entry);

// Exchanges the entry at `row` with its neighbour `step` (-1 or 1) away and
// returns its new row; an entry at either end that has no such neighbour
// stays where it is.
int MoveMenuCountry(QStringList& countries, int row, int step);

// A country typed in by hand. Its name may not hold a comma: the caption
// would end there and the rest of the name become the abbreviation.
bool CanAddUnlistedCountry(const QString& name, const QString& abbreviation);
QString UnlistedCountryEntry(const QString& name, const QString& abbreviation);

// What the country buttons allow, from the two lists and the two fields.
struct CountryButtonStates {
    bool add = false;
    bool remove = false;
    bool up = false;
    bool down = false;
    bool addUnlisted = false;

    bool operator==(const CountryButtonStates&) const = default;
};

struct CountryListState {
    int allSelected = 0; // selected entries of all countries
    int menuRow = -1;    // the selected menu entry, -1 for none
    int menuCount = 0;
    QString name;
    QString abbreviation;
};

CountryButtonStates CountryButtons(const CountryListState& state);
