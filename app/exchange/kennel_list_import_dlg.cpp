/*
 * Runs the import of a kennel club list from file choice to protocol, with a KennelListImportTexts
 * deciding which list it is. RunImport asks for the file, shows the dialog for the date and
 * options, loads the file into text_, completes choices_ and starts the protocol. The protocol
 * calls back into ReadListFile, which passes text_ and choices_ to the list reader. Both members
 * must therefore be filled before the protocol starts and stay untouched until it returns.
 */
#include "app/exchange/kennel_list_import_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/publication_field.h"
#include "app/exchange/exchange_progress_window.h"
#include "app/exchange/import_protocol_window.h"
#include "app/exchange/open_data_set.h"
#include "app/settings/program_settings.h"
#include "exchange/import/imported_text_file.h"
#include "exchange/kennel_list/kennel_list_dates.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/ignore_title_list.h"
#include "model/text_basics.h"
#include "model/text_encoding.h"
#include "reports/qt_text.h"
#include "ui_kennel_list_import_dlg.h"

#include <algorithm>
#include <stdexcept>

// `texts` is kept by reference, so the caller must pass an object that outlives the dialog.
KennelListImportDlg::KennelListImportDlg(ProgramSettings& options, QWidget* owner, const KennelListImportTexts& texts)
    : FormDialog(owner), ui_(std::make_unique<Ui::KennelListImportDlg>()), options_(options), texts_(texts)
{
    ui_->setupUi(this);
    setProperty("helpContext", texts_.helpContext);
    ui_->HelpBtn->setProperty("helpContext", texts_.helpContext);
    ui_->DateEntryLabel->setText(QString::fromLatin1(texts_.dateLabel));
    ConnectHelpButton(ui_->HelpBtn);
    ConnectLabelsAndFields(this);
    // Leaving the date field runs DateEntryExit, which is the only place where
    // choices_.publication is set.
    Exits().Watch(ui_->DateEntry, [this](QWidget*) { return DateEntryExit(); });
    Exits().AddQuietControl(ui_->CancelBtn);
    Exits().AddQuietControl(ui_->HelpBtn);
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    CreateIgnoreList();
}

KennelListImportDlg::~KennelListImportDlg()
{
    // Pairs with CreateIgnoreList in the constructor, so the list is there for the reader, which
    // runs while the dialog still exists.
    FreeIgnoreList();
}

void KennelListImportDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    ui_->DateEntry->setFocus();
}

// Checks the typed date and stores it. A refused entry leaves choices_.publication unchanged.
ExitVerdict KennelListImportDlg::DateEntryExit()
{
    const std::string typed = ToCp1252(ui_->DateEntry->text());
    // An empty or blank date is refused without a message.
    if (TrimText(typed).empty())
        return ExitVerdict::Refused;
    // A volume is accepted only if this list allows it and the data set's IsAKCChanged() is false.
    const PublicationEntry entry = ReadPublicationField(typed, texts_.volumes && !OpenDataSet().IsAKCChanged());
    // The field is rewritten before the error is looked at, so the message box appears over the
    // text as it was understood.
    ui_->DateEntry->setText(FromCp1252(entry.shown));
    if (entry.error) {
        ShowMessage(this, entry.error->box);
        return ExitVerdict::Refused;
    }
    choices_.publication = entry.value;
    return ExitVerdict::Accepted;
}

// The dialog closes only when the date field is completed; otherwise it stays open for another
// entry.
void KennelListImportDlg::OKBtnClick()
{
    // The date is taken here, the last moment before the reader needs it.
    if (!Exits().CompleteField(ui_->DateEntry, ui_->OKBtn))
        return;
    accept();
}

// Turns a read failure into a message box and false, so RunImport can stop before the protocol has
// begun.
bool KennelListImportDlg::ReadListText(const QString& fileName)
{
    try {
        text_ = ReadImportedTextFile(PathBytes(fileName));
        return true;
    } catch (const std::exception& error) {
        ShowMessage(this,
                    {.kind = MessageKind::Error,
                     // The refused character and the path stand in the text in UTF-8.
                     .text = fileName + QStringLiteral(" cannot be imported.\n") + QString::fromUtf8(error.what())});
        return false;
    }
}

void KennelListImportDlg::RunImport()
{
    // Throws when no data set is open, before the user is asked for anything.
    Breed_File& file = OpenDataSet();
    setWindowTitle(DataSetCaption(texts_.captionStart));
    const std::optional<QString> chosen = AskFileName(this, {.mode = FileRequest::Mode::Open,
                                                             .caption = windowTitle(),
                                                             .folder = PathText(UserDataFolder),
                                                             .filter = QString::fromLatin1(texts_.filter),
                                                             .defaultSuffix = QString::fromLatin1(texts_.defaultSuffix),
                                                             .helpContext = texts_.helpContext});
    if (!chosen)
        return;
    if (exec() != QDialog::Accepted)
        return;
    // The text is loaded after the dialog is accepted but before the protocol, so an unreadable
    // file ends the import with the data set untouched.
    if (!ReadListText(*chosen))
        return;

    choices_.ignoreMinorDifferences = ui_->IgnoreDifference->isChecked();
    // A stored setting outside the enum's range is pulled to its nearest end, AsIs or Proper, so
    // the cast yields a usable value.
    choices_.nameCase =
        static_cast<TextCase>(std::clamp(options_.Int("Options", "Name Capitalization"),
                                         static_cast<int>(TextCase::AsIs), static_cast<int>(TextCase::Proper)));
    choices_.currentYear = CurrentYear();
    choices_.customization = options_.CustomizationCode();
    choices_.fileName = PathBytes(*chosen);
    // The reader captures `this` and works on text_ and choices_ as they stand when the protocol
    // calls it.
    const ImportRequest request{
        .reader = [this](Breed_File& dataSet,
                         const std::string& reportName) { return ReadListFile(dataSet, reportName); },
        .reportCaption = "Errors while reading " + file.GetThisKennelClub() + " " + texts_.listName + " data from ",
        .question = texts_.question,
        .helpContext = texts_.questionHelpContext,
        .fileName = PathBytes(*chosen),
        .simulate = false};
    RunImportProtocol(this, options_, request);
    // The reader needs the text during the protocol, so it is emptied only after that has
    // returned.
    text_.clear();
}

bool KennelListImportDlg::ReadListFile(Breed_File& dataSet, const std::string& reportName)
{
    // The progress window takes its caption from the dialog's title, which RunImport sets before
    // the file choice.
    ExchangeProgressWindow progress(this, windowTitle());
    return ImportKennelList(dataSet, texts_.list, reportName, text_, choices_, progress);
}
