/*
 * Turns the ZIP layer's byte counts into percentages for the window and passes its wish to stop
 * back.
 */
#include "exchange/backup/backup_meters.h"

#include "exchange/backup/backup_window.h"

namespace {

int Percent(uint64_t part, uint64_t whole)
{
    // An empty member counts as finished, which also avoids dividing by zero.
    return whole == 0 ? 100 : static_cast<int>(part * 100 / whole);
}

} // namespace

ZipProgressHandler BackupMeters(BackupWindow& window)
{
    return [&window](const ZipProgress& progress) {
        return window.Meters(progress.member, Percent(progress.memberDone, progress.memberSize),
                             Percent(progress.allDone, progress.allSize));
    };
}
