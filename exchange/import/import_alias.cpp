/*
 * Adds one imported alias to a stored animal, and reports it when that cannot be done.
 * ImportAliasLine sets up the error handling and passes the line to AddAlias, which recalls the
 * owner, looks up whom the alias names already, and leaves the store and its check to
 * AliasStoreFailure. The owner is loaded first, because the two identifiers are compared to tell
 * its own alias from another animal's.
 */
#include "exchange/import/import_alias.h"

#include "exchange/import/import_animals.h"
#include "model/dog.h"
#include "reports/line_sink.h"

#include <string>

namespace {

void ReportAliasNotAdded(LineSink& report, std::string_view alias, std::string_view name)
{
    report.WriteLine(std::string(alias) + " - Alias Record was not added");
    report.WriteLine("as an Alias for " + std::string(name) + ".");
}

// An alias the data set failed to take: why, and where it came from.
void ReportAliasFailure(LineSink& report, std::string_view alias, std::string_view name, std::string_view reason,
                        const ImportOrigin& origin)
{
    ReportAliasNotAdded(report, alias, name);
    report.WriteLine(reason);
    WriteImportOrigin(report, origin);
    WriteImportSeparator(report);
}

// Why the alias is not stored with `owner`; empty when it is.
std::string AliasStoreFailure(TDog& owner, std::string_view alias)
{
    const RecordErrorsToCaller quiet(owner.DataSet());
    owner.AddAlias(alias);
    const SaveDataResult result = owner.StoreData();
    // The store recalls the animal: its aliases are those stored.
    if (result == SaveDataResult::Stored && owner.IsAlias(alias))
        return {};
    // Also reached when the store succeeds but the recalled animal lacks the alias; with no error
    // code kept, the reason is then a general sentence.
    return StoreFailureReason(owner.DataSet());
}

void AddAlias(TDog& owner, std::string_view name, std::string_view alias, LineSink& report, const ImportOrigin& origin)
{
    // An empty name skips the recall below, so without this the owner would keep whatever animal
    // it held before.
    owner.ClearData();
    if (name.empty() || !RecallStoredByName(owner, name)) {
        ReportAliasNotAdded(report, alias, name);
        report.WriteLine(std::string(name) + " is not entered in main data base.");
        WriteImportSeparator(report);
        return;
    }
    if (alias.empty())
        return;
    // A second object, so that the owner stays loaded for the store.
    TDog named(owner.DataSet());
    if (RecallStoredByName(named, alias)) {
        if (named.GetPermID() == owner.GetPermID())
            return;
        ReportAliasNotAdded(report, alias, owner.GetName());
        if (named.GetName() != alias) {
            report.WriteLine(std::string(alias) + " is an alias in the data base for");
            report.WriteLine(named.GetName() + ".");
        } else {
            report.WriteLine(std::string(alias) + " is an entry in main data base.");
        }
        WriteImportSeparator(report);
        return;
    }
    if (const std::string failure = AliasStoreFailure(owner, alias); !failure.empty())
        ReportAliasFailure(report, alias, owner.GetName(), failure, origin);
}

} // namespace

void ImportAliasLine(TDog& owner, std::string_view name, std::string_view alias, LineSink& report,
                     const ImportOrigin& origin)
{
    try {
        const RecordErrorsToCaller quiet(owner.DataSet());
        AddAlias(owner, name, alias, report, origin);
    } catch (const ReportWriteError&) {
        // The report itself failed, so the handler below, which writes to it, must not take this
        // one.
        throw;
    } catch (const std::exception& failure) {
        ReportAliasFailure(report, alias, name, failure.what(), origin);
    }
}
