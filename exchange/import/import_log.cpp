#include "exchange/import/import_log.h"

ImportLogFiles::ImportLogFiles(const std::string& reportName, uint64_t customization)
    : report_(reportName), errorFile_(ImportErrorListPath(), "\r\n"),
      errors_(errorFile_, customization), log_{report_, errors_}
{
}

void ImportLogFiles::Close()
{
    report_.Close();
    errorFile_.Close();
}
