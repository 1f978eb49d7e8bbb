// The country pop-up menus of the record editor and the search: built from
// the countries of the program options, ending with "Edit Menu", which opens
// the options on their countries page.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class TProgramOptionsDlg;

// Empties `menu`, then adds one item per entry in menu order: its caption the
// country's name, its hint the abbreviation, handed to `onCountry` when the
// item is chosen. "Edit Menu" comes last and calls `onEditMenu`.
void BuildCountryMenu(QMenu& menu, const QStringList& countries, const std::function<void()>& onEditMenu,
                      const std::function<void(const QString& abbreviation)>& onCountry);

// Shows the options with only the "Co&untries" page enabled, then enables
// every page again. A failure is ignored: the caller rebuilds its menu from
// whatever the options hold.
void EditCountryList(TProgramOptionsDlg& options);
