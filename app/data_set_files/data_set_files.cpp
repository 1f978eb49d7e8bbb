/*
 * Locates, tests, deletes and moves the files that make up one data set. DataSetFiles builds the
 * list of resolved paths, and both the in-use check and the deletion work from it. Moves and
 * removals run through the one static object in InstalledActions, which ScopedDataSetFileActions
 * overrides.
 */
#include "app/data_set_files/data_set_files.h"

#include "engine/file_io.h"
#include "engine/file_names.h"
#include "engine/fileblock_names.h"

#include <filesystem>
#include <utility>

namespace {

DataSetFileActions& InstalledActions() {
  static DataSetFileActions actions{.move = IsamRenameFile, .remove = IsamDeleteFile};
  return actions;
}

}  // namespace

std::vector<std::string> DataSetFiles(const std::string& dataSetPath) {
  std::vector<std::string> files;
  // The order must match DataSetFileKind, because callers index the result with it:
  // files[kIndexFile] has to be the ".ix" path.
  for (const char* extension : {"cfg", "dat", "ix", "dia"}) {
    files.push_back(ResolveFileName(WithExtension(dataSetPath, extension)));
  }
  return files;
}

bool IsPresentFile(const std::string& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as present.
  const auto status = std::filesystem::symlink_status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string FileHeldElsewhere(const std::string& dataSetPath) {
  const std::vector<std::string> files = DataSetFiles(dataSetPath);
  for (const DataSetFileKind kind : {kDataFile, kIndexFile}) {
    if (IsPresentFile(files[kind]) && !IsamFileNotInUse(files[kind])) return files[kind];
  }
  return {};
}

DataSetDeletion DeleteDataSetFiles(const std::string& dataSetPath) {
  DataSetDeletion deletion;
  for (const std::string& file : DataSetFiles(dataSetPath)) {
    if (!IsPresentFile(file)) continue;
    if (DeleteDataSetFile(file)) {
      ++deletion.deleted;
    } else {
      deletion.remaining.push_back(file);
    }
  }
  return deletion;
}

bool MoveDataSetFile(const std::string& from, const std::string& to) { return InstalledActions().move(from, to); }

bool DeleteDataSetFile(const std::string& path) {
  if (IsPresentFile(path)) InstalledActions().remove(path);
  // Success is judged by the file's absence, not by what the remove action returns, so an absent
  // path gives true.
  return !IsPresentFile(path);
}

ScopedDataSetFileActions::ScopedDataSetFileActions(DataSetFileActions actions)
    : ScopedOverride(InstalledActions(), std::move(actions)) {}
