/*
 * Records which files of a data set exist and can later return the folder to that state. The
 * constructor takes the record, so the object must be made before the first new file is written;
 * RemoveMade deletes what was absent then and writes the old settings text back.
 */
#include "app/main_window/new_data_set_files.h"

#include "app/main_window/read_only_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

NewDataSetFiles::NewDataSetFiles(const std::string& dataSetPath) : dataSetPath_(dataSetPath) {
  for (const std::string& file : DataSetFiles(dataSetPath)) {
    if (Exists(file)) existing_.push_back(file);
  }
  const std::string settingsFile = DataSetFiles(dataSetPath).front();
  if (Exists(settingsFile)) {
    std::ifstream in(settingsFile, std::ios::binary);
    // Stays unset when the file is absent, which keeps that case apart from an empty file.
    settingsText_.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
}

void NewDataSetFiles::RemoveMade() const {
  const std::vector<std::string> files = DataSetFiles(dataSetPath_);
  for (const std::string& file : files) {
    if (std::find(existing_.begin(), existing_.end(), file) != existing_.end()) continue;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  if (settingsText_) std::ofstream(files.front(), std::ios::binary | std::ios::trunc) << *settingsText_;
}
