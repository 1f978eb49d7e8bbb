// Putting a data set back from a backup: a ZIP archive of this program, or
// an old-style set of the older generation (a ".BC?" file with its ".BD?"
// and ".BI?" files, compressed by Tlzrw1).
#pragma once

#include <string>

class BackupWindow;

// Closes the open data set, places the settings, data and index files of
// `archiveName` as `target` names them, and opens the data set that was open
// again (a new CurrentBreedFile); the restored one is opened only when it is
// that one.
//
// `target` is the data set's path without extension, of a folder that must
// exist. A ZIP archive gives the members named after it ("Collies.cfg",
// "Collies.dat", "Collies.ix"); a target named "*" takes the one data set
// the archive holds. An old-style set is restored into the target's folder
// under its own base name. Existing files are replaced under their own
// names, whatever their letter case, each after ConfirmOverwrite (skipped
// when `quiet`, except for an old-style set); the three files go together,
// so that one answered No, or an old-style file that holds nothing, leaves
// all of them as they are. The data file is checked where it was unpacked
// before any old file is given up: one the open could not take as it is or
// repair without loss is refused, and so is a ZIP archive whose three files
// as recorded do not fit the folder's free space together. The target's
// dialog file goes.
//
// True when the three files are in place and verified; otherwise the
// target's files are as they were, and the window was told why unless the
// user stopped the work. Refused while another workstation has the target
// open. An empty archive name or target: false, nothing done. Raises only
// what it cannot handle (no folder to unpack into); the data set that was
// open is open again then too.
bool RestoreDataSet(const std::string& archiveName, const std::string& target, bool quiet, BackupWindow& window);
