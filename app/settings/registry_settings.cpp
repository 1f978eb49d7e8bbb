/*
 * Moves settings between ProgramSettings and QSettings. Reading wraps the store in a
 * RegistrySource and leaves parsing and defaults to ReadSettings. Writing goes section by section,
 * each through a store opened for it alone, and walks the table for the entries of that section.
 * An entry whose condition does not hold is removed from the store rather than left with its old
 * value.
 */
#include "app/settings/registry_settings.h"

#include "app/settings/customization_code.h"
#include "app/settings/program_version.h"
#include "app/settings/settings_reader.h"
#include "model/customization_flags.h"

namespace {

class RegistrySource : public SettingsSource {
public:
    explicit RegistrySource(QSettings& store) : store_(store) {}

    std::optional<QString> Value(const std::string& section, const std::string& name) const override
    {
        const QString key = QString::fromStdString(section) + '/' + QString::fromStdString(name);
        if (!store_.contains(key))
            return std::nullopt;
        // The list case is handled before toString(), because a QVariant holding a list of several
        // texts converts to an empty string. A stored a,b therefore reads as "a, b".
        const QVariant value = store_.value(key);
        // An unquoted text with commas comes back from the store as a list.
        if (value.metaType().id() == QMetaType::QStringList)
            return value.toStringList().join(QStringLiteral(", "));
        return value.toString();
    }

private:
    QSettings& store_;
};

QVariant Stored(const SettingValue& value)
{
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? 1 : 0;
    if (const int* number = std::get_if<int>(&value))
        return *number;
    // Only texts may reach this line: std::get throws for a list, and WriteSection writes numbered
    // lists itself.
    return std::get<QString>(value);
}

bool ShouldWrite(const SettingDef& def, const ProgramSettings& settings)
{
    const quint64 code = settings.CustomizationCode();
    switch (def.condition) {
    case SettingCondition::Always:
        return true;
    case SettingCondition::CustomizationPage:
        // Both parts are needed: a visible page whose code is empty or reads as 0 leaves no
        // "Custom 1" in the store.
        return settings.CustomizationPageVisible() && code != 0;
    case SettingCondition::CertificateFiles:
        return FlagsContain(kCustomDelimitedFile, code);
    }
    return true;
}

void WriteSection(QSettings& store, const ProgramSettings& settings, const std::string& section)
{
    const auto& table = ProgramSettingsTable();
    store.beginGroup(QString::fromStdString(section));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SettingDef& def = table[i];
        if (def.section != section)
            continue;
        const QString name = QString::fromStdString(def.name);
        // A numbered list must be the only entry of its section, since the empty key removes
        // everything in the open group, including any values written before it.
        if (def.type == SettingType::NumberedList) {
            // The whole section goes, so a shorter list leaves no old entries behind.
            store.remove(QString());
            const QStringList entries = std::get<QStringList>(settings.ValueAt(i));
            store.setValue(QStringLiteral("Count"), static_cast<int>(entries.size()));
            // Entries are numbered from 1, as ReadNumberedList expects: with the name "Name ", the
            // first is stored as "Name 1".
            for (int n = 0; n < entries.size(); ++n)
                store.setValue(name + QString::number(n + 1), entries[n]);
        } else if (ShouldWrite(def, settings)) {
            store.setValue(name, Stored(settings.ValueAt(i)));
        } else {
            store.remove(name);
        }
    }
    store.endGroup();
}

bool IsDialogSection(const std::string& section)
{
    // The first entry found answers for the whole section, because AddSection gives the same flag
    // to all entries it adds. A section not in the table counts as no dialog section.
    for (const SettingDef& def : ProgramSettingsTable()) {
        if (def.section == section)
            return def.dialogSection;
    }
    return false;
}

} // namespace

SettingsOpener ProgramRegistry()
{
    return [] {
        return std::make_unique<QSettings>(QString::fromUtf8(program_version::CompanyName),
                                           QString::fromUtf8(program_version::ProductName));
    };
}

void ReadRegistrySettings(ProgramSettings& settings, const SettingsOpener& open)
{
    const std::unique_ptr<QSettings> store = open();
    ReadSettings(settings, RegistrySource(*store), SettingsOrigin::Registry);
}

QStringList WriteRegistrySettings(const ProgramSettings& settings, const SettingsOpener& open)
{
    QStringList failed;
    for (const std::string& section : ProgramSettingsSections()) {
        // A skipped section keeps what the store already holds and is not reported as failed.
        if (IsDialogSection(section) && !settings.SaveCurrent())
            continue;
        const std::unique_ptr<QSettings> store = open();
        WriteSection(*store, settings, section);
        // QSettings may delay writing, so the status says something about this section only after
        // sync() has forced it out.
        store->sync();
        if (store->status() != QSettings::NoError)
            failed << QString::fromStdString(section);
    }
    return failed;
}
