/*
 * Fills a pop-up menu from the country entries and opens the options for changing them. The menu
 * is a snapshot, so the caller builds it again after EditCountryList.
 */
#include "app/options/country_name_menu.h"

#include "app/options/country_list.h"
#include "app/options/program_options_dlg.h"

#include <QAction>
#include <QMenu>

void BuildCountryMenu(QMenu& menu, const QStringList& countries, const std::function<void()>& onEditMenu,
                      const std::function<void(const QString& abbreviation)>& onCountry)
{
    menu.clear();
    for (const QString& entry : countries) {
        const CountryEntry country = SplitCountryEntry(entry);
        QAction* item = menu.addAction(country.caption);
        item->setToolTip(country.abbreviation);
        // Callback and abbreviation are copied into the handler, because `country` and the
        // parameters are gone when the user picks an item.
        QObject::connect(item, &QAction::triggered, &menu,
                         [onCountry, abbreviation = country.abbreviation] { onCountry(abbreviation); });
    }
    QAction* edit = menu.addAction(QStringLiteral("Edit Menu"));
    QObject::connect(edit, &QAction::triggered, &menu, [onEditMenu] { onEditMenu(); });
    menu.setToolTipsVisible(true);
}

void EditCountryList(TProgramOptionsDlg& options)
{
    // Failures stop here so that EnableAllPages is reached; otherwise the options dialog would
    // keep its other pages disabled the next time it is shown.
    try {
        options.EnableOnlyPage(OptionsPage::Countries);
        options.ShowOptions();
    } catch (...) {
        // The menu is rebuilt from what the options hold either way.
    }
    options.EnableAllPages();
}
