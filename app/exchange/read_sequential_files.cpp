/*
 * Takes a sequential set from file choice to import. ReadSequentialFiles reduces the chosen data
 * file or archive to a base path, checks that the set's title file is there, and lets
 * TImportSequentialFilesDlg fill the choices. It then wraps ImportSequentialRecords as the reader
 * of the import protocol. Each step depends on the one before, and a cancelled dialog or a missing
 * title file returns before the protocol starts.
 */
#include "app/exchange/read_sequential_files.h"

#include "app/common/common_dialogs.h"
#include "app/common/message_boxes.h"
#include "app/exchange/exchange_progress_window.h"
#include "app/exchange/import_protocol_window.h"
#include "app/exchange/import_sequential_files_dlg.h"
#include "app/exchange/sequential_file_unzip_dlg.h"
#include "app/settings/program_settings.h"
#include "engine/file_names.h"
#include "exchange/sequential/sequential_import.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/temp_files.h"
#include "reports/qt_text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Decodes a path from the file system's encoding, the reverse of the encodeName calls below, so
// that names with accents display properly.
QString ShownPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

void Warn(QWidget* owner, const QString& text, int helpContext)
{
    ShowMessage(owner, {.kind = MessageKind::Warning,
                        .text = text,
                        .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                        .helpContext = helpContext});
}

} // namespace

void ReadSequentialFiles(QWidget* owner, ProgramSettings& options)
{
    // Without an open data set the command does nothing and shows no message.
    if (!CurrentBreedFile || !CurrentBreedFile->IsOpen())
        return;
    const QString caption = QStringLiteral("Read Sequential Files into ") +
                            FromCp1252(CurrentBreedFile->GetBreedFullName()) + QStringLiteral(" data set");
    const std::optional<QString> chosen = AskFileName(
        owner, {.mode = FileRequest::Mode::Open,
                .caption = QStringLiteral("Read Sequential Files"),
                .folder = ShownPath(UserDataFolder),
                .filter = QStringLiteral("All (*.da1 *.zip *.DA1 *.ZIP);;Sequential Files (.DA1) (*.DA1 *.da1);;"
                                         "Archive Files (.ZIP) (*.ZIP *.zip)"),
                .defaultSuffix = QStringLiteral("DA1"),
                .helpContext = 3301});
    if (!chosen)
        return;
    const std::string file = QFile::encodeName(*chosen).toStdString();

    // An archive's set lives only in this folder, which goes on every way out.
    std::optional<PrivateTempFolder> unpacked;
    // The set's path without suffix, from which the title file's name is formed and which the
    // reader receives in `choices`.
    std::string base;
    if (QFileInfo(*chosen).suffix().toLower() == QStringLiteral("zip")) {
        unpacked.emplace("P32");
        // The base lies inside the unpacked folder, so `unpacked` must stay alive until the
        // protocol has finished reading; that is why it is declared outside this branch.
        base = TSequentialFileUnZipDlg(owner).SelectSequentialFile(file, unpacked->Path());
    } else {
        // The suffix is measured in encoded bytes because `file` is a byte string, where an
        // accented letter may take more than one. For "/x/set.da1" the suffix is 3 of 10 bytes, so
        // 10 - 3 - 1 = 6 bytes remain: "/x/set". A name without a suffix is used whole.
        const qsizetype suffix = QFile::encodeName(QFileInfo(*chosen).suffix()).size();
        base = suffix == 0 ? file : file.substr(0, file.size() - static_cast<size_t>(suffix) - 1);
    }

    // The title file is checked before the set-up window opens, since that window builds its rows
    // from it.
    const std::string titleFile = ResolveFileName(base + ".da0");
    if (!QFileInfo::exists(ShownPath(titleFile))) {
        Warn(owner,
             QStringLiteral("The sequential data file ") + ShownPath(base + ".da0") +
                 QStringLiteral(
                     " is missing.\nThis file is required to determine the sequence of titles in the imported data."),
             kHelpTitleFileMissing);
        return;
    }

    SequentialImportChoices choices;
    choices.base = base;
    TImportSequentialFilesDlg setUp(options, owner);
    setUp.setWindowTitle(caption);
    // SetUpImport fills in the maps, "Simulate" and "Ignore Minor Differences"; after Cancel
    // nothing has been imported.
    if (!setUp.SetUpImport(*CurrentBreedFile, titleFile, choices))
        return;
    // Clamping keeps an out-of-range setting within AsIs to Proper before the cast.
    choices.nameCase =
        static_cast<TextCase>(std::clamp(options.Int("Options", "Name Capitalization"),
                                         static_cast<int>(TextCase::AsIs), static_cast<int>(TextCase::Proper)));
    choices.customization = options.CustomizationCode();

    // Built only after the set-up window has closed, because `simulate` is copied from the choices
    // here. The reader captures locals by reference, which holds because the protocol runs before
    // this function returns.
    const ImportRequest request{
        .reader =
            [&](Breed_File& dataSet, const std::string& reportName) {
                ExchangeProgressWindow progress(owner, caption);
                // The last argument is called with the path of a file made by the wrong version,
                // and warns the user about it.
                return ImportSequentialRecords(dataSet, reportName, choices, progress, [&](const std::string& path) {
                    Warn(owner, ShownPath(path) + QStringLiteral(" was made by wrong version"), kHelpWrongVersion);
                });
            },
        .reportCaption = "Errors while reading Sequential File data from ",
        .question = "Accept Sequential File Additions and continue?",
        .helpContext = kHelpAcceptSequential,
        .fileName = file,
        .simulate = choices.simulate};
    RunImportProtocol(owner, options, request);
}
