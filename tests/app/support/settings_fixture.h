// A settings store in a file of its own for each test.
#pragma once

#include "app/settings/program_settings.h"
#include "app/settings/registry_settings.h"

#include <QSettings>
#include <QTemporaryDir>

class SettingsFixture {
public:
    SettingsFixture() : path_(dir_.filePath(QStringLiteral("Stirpex.conf"))) {}

    SettingsOpener Opener() const
    {
        return [path = path_] { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
    }
    std::unique_ptr<QSettings> Store() const { return Opener()(); }
    QString Folder() const { return dir_.path(); }

    // A store below a plain file, which can never be written.
    static SettingsOpener UnwritableOpener()
    {
        return [] { return std::make_unique<QSettings>("/dev/null/Stirpex.conf", QSettings::IniFormat); };
    }

    static StartFolders Folders() { return {QStringLiteral("/start/Backup/"), QStringLiteral("/start/Reports/")}; }

private:
    QTemporaryDir dir_;
    QString path_;
};
