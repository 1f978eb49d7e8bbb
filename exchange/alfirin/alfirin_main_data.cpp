/*
 * Writes each record as one line of fields separated by "|", in the order of the list, and indexes
 * the line under the animal's identifier.
 */
#include "exchange/alfirin/alfirin_main_data.h"

#include "exchange/alfirin/alfirin_indexed_file.h"
#include "exchange/alfirin/joined_text.h"
#include "exchange/exchange_progress.h"

namespace {

// Serves the two parents only: 0 becomes an empty field, while the animal's own identifier is
// written as a number.
std::string IdentifierField(int32_t identifier)
{
    return identifier == 0 ? std::string() : std::to_string(identifier);
}

} // namespace

std::string AlfirinMainDataLine(const AlfirinData& record)
{
    // A field is known by its position alone. The two empty entries hold places 12 and 13, which
    // keeps the extras at 14 to 17.
    const std::string fields[] = {
        std::to_string(record.identifier),
        record.name,
        record.birthText,
        IdentifierField(record.sire),
        IdentifierField(record.dam),
        record.photo,
        record.titlesBefore,
        record.registration,
        record.description,
        std::string(1, record.sex),
        record.titlesAfter,
        {},
        {},
        record.extra[0],
        record.extra[1],
        record.extra[2],
        record.extra[3],
    };
    return Joined(fields, '|');
}

bool WriteAlfirinMainData(const std::vector<AlfirinData>& records, const std::string& mainDataPath,
                          const std::string& lineIndexPath, std::string_view lineEnd, ExchangeProgress& progress)
{
    progress.ShowMeter1("Write Alfirin Main Data", static_cast<int32_t>(records.size()));
    AlfirinIndexedFile files(mainDataPath, lineIndexPath, lineEnd);
    for (size_t index = 0; index < records.size(); ++index) {
        // For animal 7 whose line starts at byte 120, the index line is "7|120".
        files.WriteLine(std::to_string(records[index].identifier), AlfirinMainDataLine(records[index]));
        if (!progress.SetPosition1(static_cast<int32_t>(index + 1)))
            return false;
    }
    files.Close();
    return true;
}
