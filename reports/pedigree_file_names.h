// The names of saved pedigree pictures.
#pragma once

#include <string>
#include <string_view>

// At most the first 50 characters of `name`, without any double quote or
// any of * / : < > ? \ |.
std::string CleanFileName(std::string_view name);

// The year-book picture of the animal `plainName` in `reportsFolder`: the
// cleaned name with ".jpg" appended, so that names that agree up to a full
// stop ("CH. Shadow", "CH. Light") stay apart.
std::string YearbookFileName(const std::string& reportsFolder, std::string_view plainName);
