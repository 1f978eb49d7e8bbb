/*
 * Writes conflicts as comma-separated lines for a spreadsheet. Both public writers end in
 * WriteFields, which quotes each field and joins the four; a parent line goes through every time,
 * a conflict row only when the constructor found the customization bit set.
 */
#include "exchange/import/import_error_list.h"

#include "exchange/quote_field.h"
#include "model/common_routines.h"
#include "model/customization_flags.h"
#include "model/folder_path.h"

std::string ImportErrorListPath()
{
    if (ReportsFolder.empty())
        throw ReportWriteError("The import error list cannot be written: no reports folder is set.");
    return JoinFolderAndName(ReportsFolder, "ImportErrors.csv");
}

// The bit is read once, here, so the heading and the later conflict rows agree: a list has both or
// neither.
ImportErrorList::ImportErrorList(LineSink& lines, uint64_t customization)
    : lines_(lines), rows_(FlagsContain(kCustomImportErrorRows, customization))
{
    if (rows_)
        lines_.WriteLine("Animal Name, Error, Existing Data, New Data");
}

void ImportErrorList::WriteParentLine(std::string_view animal, std::string_view label, std::string_view storedParent,
                                      std::string_view incomingParent)
{
    WriteFields(animal, label, storedParent, incomingParent);
}

void ImportErrorList::WriteConflictRow(std::string_view record, std::string_view identifier, std::string_view existing,
                                       std::string_view imported)
{
    if (rows_)
        WriteFields(record, identifier, existing, imported);
}

void ImportErrorList::WriteFields(std::string_view a, std::string_view b, std::string_view c, std::string_view d)
{
    // Each field is quoted before the commas are added, so a comma inside a name cannot shift the
    // columns.
    lines_.WriteLine(QuoteField(a) + ',' + QuoteField(b) + ',' + QuoteField(c) + ',' + QuoteField(d));
}
