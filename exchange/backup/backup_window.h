// What a backup or a restore shows and asks while it runs. The program hands
// the progress window and its message boxes; tests a script.
//
// Texts are the file system's bytes for paths and Windows-1252 for the rest
// (an archive's comment, member names); the messages of failures mix both.
#pragma once

#include <string_view>

class BackupWindow {
public:
    virtual ~BackupWindow() = default;

    // The window as a backup of `dataSetPath` shows it, with two meters.
    virtual void ShowBackup(std::string_view dataSetPath) = 0;
    // ... as the restore of an archive with `comment` shows it, with two meters.
    virtual void ShowRestore(std::string_view comment) = 0;
    // ... as the restore of an old-style set shows it: a status line.
    virtual void ShowOldStyleRestore() = 0;

    // Meter 1 shows `member`'s percent, meter 2 the whole work's; false once
    // the user asked to stop.
    virtual bool Meters(std::string_view member, int memberPercent, int totalPercent) = 0;
    // The old-style decompressor's status line; false once the user asked to stop.
    virtual bool StatusLine(std::string_view line) = 0;

    // "File <file> exists, overwrite?": true for Yes.
    virtual bool ConfirmOverwrite(std::string_view file) = 0;
    // Why the work failed; nothing is shown for a stop the user asked for.
    virtual void ShowFailure(std::string_view message) = 0;
};
