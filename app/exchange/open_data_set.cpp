/*
 * Gives access to the global CurrentBreedFile and builds window captions from it.
 */
#include "app/exchange/open_data_set.h"

#include "model/breed_file.h"
#include "reports/qt_text.h"

#include <stdexcept>

Breed_File& OpenDataSet()
{
    // Throwing here spares callers a null check; DataSetCaption throws the same way.
    if (!CurrentBreedFile)
        throw std::logic_error("no data set is open");
    return *CurrentBreedFile;
}

QString DataSetCaption(const char* start)
{
    return QString::fromLatin1(start) + FromCp1252(OpenDataSet().GetBreedFullName()) + QStringLiteral(" data set");
}
