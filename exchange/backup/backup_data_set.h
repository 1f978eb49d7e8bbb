// The backup of the open data set into a ZIP archive: its settings, data and
// index files under their bare names ("Collies.cfg", "Collies.dat",
// "Collies.ix"), with the comment of backup_names.h.
#pragma once

#include "exchange/backup/backup_names.h"

#include <string>
#include <string_view>

class BackupWindow;

// Closes the open data set, so that this workstation's changes reach its
// files, and opens it again at once (a new CurrentBreedFile); copies its
// three files under the read lock and then freshens them in the archive
// `archiveName` (its extension made ".zip"): an archive of that name keeps
// its other members. `tag` begins the comment; the backups that imports
// make have none.
//
// True only when the archive under its final name holds the three members,
// read back with the copies' CRC and size. Otherwise nothing was written
// over an archive that was there, and the window was told why, unless the
// user stopped the work or the engine showed its own message. No data set
// open: false. Raises only what it cannot handle (no private folder); the
// data set is open again then too.
bool BackupDataSet(const std::string& archiveName, std::string_view tag, const BackupMoment& moment,
                   BackupWindow& window);
