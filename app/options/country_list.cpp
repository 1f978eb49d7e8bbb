/*
 * Reads, splits and edits "name, abbreviation" entries and works out which country buttons may be
 * used. The functions take plain lists and values and touch no widget, so the options dialog
 * passes its state in and shows what comes back.
 */
#include "app/options/country_list.h"

#include "model/common_routines.h"
#include "model/folder_path.h"
#include "model/numbered_items.h"
#include "reports/qt_text.h"

#include <algorithm>

CountryEntry SplitCountryEntry(const QString& entry)
{
    // The first comma decides: "Korea, South, KR" gives the caption "Korea" and the abbreviation
    // "South, KR". An entry without a comma is all caption.
    const qsizetype comma = entry.indexOf(',');
    if (comma < 0)
        return {entry, QString()};
    return {entry.left(comma), entry.mid(comma + 1).trimmed()};
}

std::string CountryListFileName()
{
    return JoinFolderAndName(ShippedFilesFolder, "Country.sup");
}

QStringList ReadCountryList(const std::string& fileName)
{
    const IniFile file(fileName);
    QStringList countries;
    for (const std::string& entry : ReadNumberedList(file, "Countries", "Name ")) {
        if (!entry.empty())
            countries << FromCp1252(entry);
    }
    // Entries that differ in letter case alone count as equal here and keep the order of the file.
    std::stable_sort(countries.begin(), countries.end(), [](const QString& left, const QString& right) {
        return left.compare(right, Qt::CaseInsensitive) < 0;
    });
    return countries;
}

void AddMenuCountry(QStringList& countries, const QString& entry)
{
    if (!countries.contains(entry, Qt::CaseInsensitive))
        countries << entry;
}

int MoveMenuCountry(QStringList& countries, int row, int step)
{
    const int target = row + step;
    // Both rows are checked before the exchange, so row 0 with step -1 returns 0 and leaves the
    // list as it was.
    if (row < 0 || row >= countries.size() || target < 0 || target >= countries.size())
        return row;
    countries.swapItemsAt(row, target);
    return target;
}

bool CanAddUnlistedCountry(const QString& name, const QString& abbreviation)
{
    return !name.trimmed().isEmpty() && !abbreviation.trimmed().isEmpty() && !name.contains(',');
}

QString UnlistedCountryEntry(const QString& name, const QString& abbreviation)
{
    return name.trimmed() + QStringLiteral(", ") + abbreviation.trimmed();
}

CountryButtonStates CountryButtons(const CountryListState& state)
{
    // A row beyond the list counts as no selection. With three entries, row 2 allows `up` but not
    // `down`, and row 0 the reverse.
    const bool menuSelected = state.menuRow >= 0 && state.menuRow < state.menuCount;
    return {.add = state.allSelected > 0,
            .remove = menuSelected,
            .up = menuSelected && state.menuRow > 0,
            .down = menuSelected && state.menuRow < state.menuCount - 1,
            .addUnlisted = CanAddUnlistedCountry(state.name, state.abbreviation)};
}
