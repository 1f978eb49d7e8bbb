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

} // namespace

void ImportAliasLine(TDog& owner, std::string_view name, std::string_view alias, LineSink& report)
{
    owner.ClearData();
    if (name.empty() || !RecallStoredByName(owner, name)) {
        ReportAliasNotAdded(report, alias, name);
        report.WriteLine(std::string(name) + " is not entered in main data base.");
        WriteImportSeparator(report);
        return;
    }
    if (alias.empty())
        return;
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
    owner.AddAlias(alias);
    owner.StoreData();
}
