/*
 * Walks the settings table and stores one result per entry, taking the text from whichever
 * SettingsSource it is given. The fallback value is chosen first and replaced only when a text is
 * found and parses. Order matters in the customization section, where "p-1" decides whether
 * "Custom 1" is read at all.
 */
#include "app/settings/settings_reader.h"

#include <algorithm>
#include <numeric>

namespace {

QStringList ReadNumberedList(const SettingsSource& source, const SettingDef& def)
{
    int count = 0;
    if (const auto text = source.Value(def.section, "Count")) {
        if (const auto parsed = ParseSettingText(SettingType::Integer, *text))
            count = std::get<int>(*parsed);
    }
    // A negative count gives an empty list, and 5000 is cut to 1000, so a damaged count cannot
    // cause an endless run of lookups.
    count = std::clamp(count, 0, kMaxSettingsListEntries);
    QStringList entries;
    // A missing entry is kept as an empty text, so the later ones hold their positions.
    for (int n = 1; n <= count; ++n)
        entries << source.Value(def.section, def.name + std::to_string(n)).value_or(QString());
    return entries;
}

std::vector<std::size_t> ReadingOrder(SettingsOrigin origin)
{
    const auto& table = ProgramSettingsTable();
    std::vector<std::size_t> order(table.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (origin == SettingsOrigin::LegacyFile) {
        // The stable form keeps table order within both halves, so "p-1" still comes before the
        // "Custom 1" that depends on it.
        std::stable_partition(order.begin(), order.end(),
                              [&](std::size_t i) { return table[i].section != kCustomizationSection; });
    }
    return order;
}

} // namespace

void ReadSettings(ProgramSettings& settings, const SettingsSource& source, SettingsOrigin origin)
{
    const auto& table = ProgramSettingsTable();
    const bool legacy = origin == SettingsOrigin::LegacyFile;
    for (const std::size_t i : ReadingOrder(origin)) {
        const SettingDef& def = table[i];
        if (legacy && !def.legacy.read) {
            // Set explicitly, since settings may already hold another value.
            settings.SetValueAt(i, def.defaultValue);
            continue;
        }
        // While the page is hidden, "Custom 1" keeps the value settings already hold, even if the
        // source has one.
        if (def.condition == SettingCondition::CustomizationPage && !settings.CustomizationPageVisible())
            continue;
        if (def.type == SettingType::NumberedList) {
            settings.SetValueAt(i, ReadNumberedList(source, def));
            continue;
        }
        const std::string& name = legacy && !def.legacy.name.empty() ? def.legacy.name : def.name;
        // The legacy default wins where one exists: a missing "Date" of "Sequential" gives 0 from
        // the legacy file but -1 from the store.
        SettingValue value = legacy && def.legacy.defaultValue ? *def.legacy.defaultValue : settings.DefaultAt(i);
        if (const auto text = source.Value(def.section, name)) {
            if (auto parsed = ParseSettingText(def.type, *text))
                value = std::move(*parsed);
        }
        settings.SetValueAt(i, std::move(value));
    }
}
