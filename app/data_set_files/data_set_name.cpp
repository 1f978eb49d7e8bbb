/*
 * Turns a chosen file name into the settings file's name, the path without extension and the
 * window captions, and tells why a name or file cannot be used. DataSetPath builds on
 * SettingsFileName, so both treat a missing extension alike.
 */
#include "app/data_set_files/data_set_name.h"

#include "engine/file_names.h"
#include "model/common_routines.h"
#include "model/folder_path.h"
#include "model/setup_file.h"
#include "reports/qt_text.h"

#include <QFileInfo>

#include <filesystem>

namespace {

// Each limit leaves 100 characters for the breed's name: "Pedigree for " takes 13 and "Copy File
// from " takes 15.
constexpr int kCaptionBreedPart = 113;
constexpr int kCopyCaptionBreedPart = 115;

// The last component of the name without a ".cfg" ending.
QString BaseName(const QString& fileName)
{
    QString base = QFileInfo(fileName).fileName();
    // One ending at most is removed, so "a.cfg.cfg" leaves "a.cfg", whose full stop
    // DataSetNameProblem then refuses.
    if (base.endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive))
        base.chop(4);
    return base;
}

} // namespace

std::optional<QString> DataSetNameProblem(const QString& fileName)
{
    const QString base = BaseName(fileName);
    if (base.isEmpty() || base.contains('.') || fileName.contains(';')) {
        return QStringLiteral("A data set name may not contain a full stop or a semicolon:\n") + fileName;
    }
    return std::nullopt;
}

std::optional<QString> SettingsFileProblem(const QString& fileName)
{
    if (SetupFileStateOf(PathBytes(DataSetPath(fileName))) != SetupFileState::Foreign)
        return std::nullopt;
    return QStringLiteral("This file is not the settings file of a breed data set:\n") + SettingsFileName(fileName);
}

QString SettingsFileName(const QString& fileName)
{
    // Looking at the last component alone keeps a full stop in a folder name from passing as an
    // extension: "/a.b/x" becomes "/a.b/x.cfg".
    if (QFileInfo(fileName).fileName().contains('.'))
        return fileName;
    return fileName + QStringLiteral(".cfg");
}

bool SettingsFileExists(const QString& fileName)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(ResolveFileName(PathBytes(fileName)), ignored);
}

QString DataSetPath(const QString& fileName)
{
    const QString settings = SettingsFileName(fileName);
    // SettingsFileName has made sure that the last component holds a full stop, so the cut cannot
    // fall inside a folder name.
    return settings.left(settings.lastIndexOf('.'));
}

QString BreedDataFolder()
{
    return PathText(JoinFolderAndName(UserDataFolder, "Breed Data"));
}

QString PedigreeCaption(const QString& breedName, const QString& dataSetPath, bool readOnly)
{
    QString caption = (QStringLiteral("Pedigree for ") + breedName).left(kCaptionBreedPart);
    caption += QStringLiteral(" (") + dataSetPath + ')';
    if (readOnly)
        caption += QStringLiteral(" - Read Only");
    return caption;
}

QString CopyFileCaption(const QString& breedName)
{
    return (QStringLiteral("Copy File from ") + breedName).left(kCopyCaptionBreedPart) + QStringLiteral(" data set");
}
