// The ZIP layer's progress on a backup window's two meters.
#pragma once

#include "exchange/zip/zip_archive.h"

class BackupWindow;

ZipProgressHandler BackupMeters(BackupWindow& window);
