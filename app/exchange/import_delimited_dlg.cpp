/*
 * Lets the user match a delimited file's columns with the program's fields and then imports the
 * file. RunDelimitedImport reads the text and takes its header and sample line, from which
 * FormActivate and DelimiterClick fill three lists. The row is the link between them: the program
 * field in row i receives the file's column i, and moving a field changes that pairing. OKBtnClick
 * tests the dates against the text in memory before it accepts. The import protocol then calls
 * ReadDelimitedFile, which collects the choices again from the closed dialog's controls.
 */
#include "app/exchange/import_delimited_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/radio_group.h"
#include "app/exchange/aligned_rows_delegate.h"
#include "app/exchange/delimited_dialog_fields.h"
#include "app/exchange/exchange_progress_window.h"
#include "app/exchange/import_protocol_window.h"
#include "app/exchange/open_data_set.h"
#include "app/settings/program_settings.h"
#include "exchange/delimited/delimited_date_check.h"
#include "exchange/delimited/delimited_import_fields.h"
#include "exchange/delimited/delimited_layout.h"
#include "exchange/import/imported_text_file.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/text_encoding.h"
#include "reports/qt_text.h"
#include "ui_import_delimited_dlg.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The two roles together keep a DelimitedColumn in its list item, so it travels with the item when
// the user moves it. ColumnOf puts it together again.
constexpr int kFieldRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;

// The stored number is limited to the range from AsIs to Proper, so a bad setting cannot yield a
// value outside TextCase.
TextCase NameCapitalization(const ProgramSettings& options)
{
    return static_cast<TextCase>(std::clamp(options.Int("Options", "Name Capitalization"),
                                            static_cast<int>(TextCase::AsIs), static_cast<int>(TextCase::Proper)));
}

// A character without a button of its own, such as '|', selects Other; its actual value then comes
// from the OtherDelimiter field.
DelimiterChoice ChoiceOf(char delimiter)
{
    switch (delimiter) {
    case '\t':
        return DelimiterChoice::Tab;
    case ';':
        return DelimiterChoice::Semicolon;
    case ',':
        return DelimiterChoice::Comma;
    default:
        return DelimiterChoice::Other;
    }
}

DelimitedColumn ColumnOf(const QListWidgetItem* item)
{
    // A list returns null for a row past its end, and the default column then stands for no
    // program field.
    if (item == nullptr)
        return {};
    return {static_cast<DelimitedField>(item->data(kFieldRole).toInt()), item->data(kNumberRole).toInt()};
}

void ShowEncodingError(QWidget* owner, const std::string& file, const ImportTextLineError& error)
{
    ShowMessage(owner, {.kind = MessageKind::Error,
                        .text = QStringLiteral("The delimited file ") + PathText(file) +
                                QStringLiteral(" cannot be read into this data set.\n") +
                                // The refused character stands in the text as the file has it, in UTF-8.
                                QString::fromUtf8(error.what()) + QStringLiteral("\nNothing was imported."),
                        .buttons = QDialogButtonBox::Ok});
}

} // namespace

TImportDelimitedDlg::TImportDelimitedDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ImportDelimitedDlg>()), options_(options)
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    ConnectLabelsAndFields(this);

    for (int index = 0; index < 3; ++index) {
        QListWidget* list = Lists(index);
        // One row height and one way of scrolling: row i of each list
        // stands beside row i of the others.
        list->setItemDelegate(new AlignedRowsDelegate(list));
        list->setUniformItemSizes(true);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        connect(list, &QListWidget::currentRowChanged, this, Guard([this](int row) { SelectRow(row); }));
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
                Guard([this](int value) { ScrollTo(value); }));
    }
    connect(ui_->MoveUpBtn, &QPushButton::clicked, this, Guard([this] { MoveBtnClick(-1); }));
    connect(ui_->MoveDownBtn, &QPushButton::clicked, this, Guard([this] { MoveBtnClick(1); }));
    // clicked and textEdited come from the user's actions only. Code that sets a button or a text,
    // as FormActivate does, has to call DelimiterClick itself.
    for (QRadioButton* button : RadioGroupButtons(*ui_->Delimiter))
        connect(button, &QRadioButton::clicked, this, Guard([this] { DelimiterClick(); }));
    for (QLineEdit* field : {ui_->OtherDelimiter, ui_->QuoteChar, ui_->FileDateSeparator})
        connect(field, &QLineEdit::textEdited, this, Guard([this] { DelimiterClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TImportDelimitedDlg::~TImportDelimitedDlg() = default;

// 0 is the program's fields, 1 the file's columns, 2 the sample values. The index is not checked
// and must be one of these.
QListWidget* TImportDelimitedDlg::Lists(int index) const
{
    QListWidget* const lists[] = {ui_->TarvexDataFields, ui_->DelimFileFields, ui_->SampleDataList};
    return lists[index];
}

void TImportDelimitedDlg::RunDelimitedImport()
{
    setWindowTitle(DataSetCaption("Read Delimited File into "));
    const std::optional<QString> chosen = AskFileName(
        this, {.mode = FileRequest::Mode::Open, .folder = PathText(UserDataFolder), .filter = DelimitedFileFilter()});
    if (!chosen)
        return;
    fileName_ = PathBytes(*chosen);
    // The whole file is read before the dialog appears, so a text that cannot be taken over is
    // reported before the user matches any columns.
    try {
        text_ = ReadImportedTextFile(fileName_);
        start_ = HeaderAndSample(text_);
    } catch (const ImportTextLineError& error) {
        ShowEncodingError(this, fileName_, error);
        return;
    }
    const bool accepted = exec() == QDialog::Accepted;
    // Only the date check behind OK needs the text. A new string is assigned because clear() would
    // normally keep the memory of a large file.
    text_ = std::string();
    if (!accepted)
        return;
    const ImportRequest request{
        .reader = [this](Breed_File& dataSet,
                         const std::string& reportName) { return ReadDelimitedFile(dataSet, reportName); },
        .reportCaption = "Errors while reading delimited data from ",
        .question = "Accept Delimited File Additions and continue?",
        .helpContext = kHelpAcceptDelimited,
        .fileName = fileName_};
    RunImportProtocol(this, options_, request);
}

// The controls keep their state after the dialog has closed, so Choices() gives the reader what
// the user confirmed with OK.
bool TImportDelimitedDlg::ReadDelimitedFile(Breed_File& dataSet, const std::string& reportName)
{
    ExchangeProgressWindow progress(this, windowTitle());
    return ImportDelimitedRecords(dataSet, reportName, Choices(), progress);
}

// The date columns are tested under the chosen format while the dialog is still open. Any answer
// but Yes returns to it, so that the format can be changed; without misfits no question appears.
void TImportDelimitedDlg::OKBtnClick()
{
    const DelimitedImportChoices choices = Choices();
    const std::vector<MisfitDateColumn> misfits = MisfitDateColumns(text_, choices);
    if (!misfits.empty()) {
        const std::string format = DateFormatText(RadioGroupIndex(*ui_->DateFmtGroup), dateSeparator_);
        if (ShowMessage(this, {.kind = MessageKind::Confirmation,
                               .text = FromCp1252(MisfitDateQuestion(misfits, format)),
                               .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No,
                               .helpContext = kHelpDelimitedDateFormat}) != QDialogButtonBox::Yes)
            return;
    }
    accept();
}

// Its results depend on delimiter_, quote_ and dateSeparator_, which DelimiterClick keeps in step
// with the controls.
DelimitedImportChoices TImportDelimitedDlg::Choices() const
{
    DelimitedImportChoices choices;
    choices.fileName = fileName_;
    choices.delimiter = delimiter_;
    choices.quote = quote_;
    // A column beyond the program fields faces none: it is read and left.
    for (int row = 0; row < ui_->DelimFileFields->count(); ++row)
        choices.columns.push_back(
            {ColumnOf(ui_->TarvexDataFields->item(row)), ui_->DelimFileFields->item(row)->checkState() == Qt::Checked});
    choices.dateMask = DateFormatMask(RadioGroupIndex(*ui_->DateFmtGroup), dateSeparator_);
    choices.nameCase = NameCapitalization(options_);
    choices.ignoreMinorDifferences = ui_->IgnoreDifference->isChecked();
    choices.customization = options_.CustomizationCode();
    return choices;
}

void TImportDelimitedDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    // Set together with the field's text, so that the first DelimiterClick finds no change of
    // separator. The format buttons therefore get their texts here.
    dateSeparator_ = SystemDateLocale.dateSeparator;
    ui_->FileDateSeparator->setText(FromCp1252(std::string(1, dateSeparator_)));
    const QList<QRadioButton*> formats = RadioGroupButtons(*ui_->DateFmtGroup);
    for (int format = 0; format < formats.size(); ++format)
        formats[format]->setText(FromCp1252(DateFormatText(format, dateSeparator_)));
    ui_->DelimitHeadLine->setText(FromCp1252(start_.header));

    // Built afresh on each showing, so that no field is listed twice.
    const HeaderMasks masks = CurrentHeaderMasks();
    Breed_File& file = OpenDataSet();
    ui_->TarvexDataFields->clear();
    for (const DelimitedColumn& column : ImportFieldColumns(file)) {
        auto* item = new QListWidgetItem(FromCp1252(HeaderText(column, file, masks)), ui_->TarvexDataFields);
        item->setData(kFieldRole, static_cast<int>(column.field));
        item->setData(kNumberRole, column.number);
    }

    // The quote character and the other delimiter must be in their fields before DelimiterClick
    // reads them. '|' is also the extra candidate given to DelimiterOfLine below, so a line found
    // to use it selects Other with the right character.
    ui_->QuoteChar->setText(QStringLiteral("\""));
    ui_->OtherDelimiter->setText(QStringLiteral("|"));
    // Forgets the last split. Otherwise a second file with the same delimiter and quote character
    // would leave the first file's columns in the lists.
    splitDelimiter_.reset();
    splitQuote_.reset();
    SetRadioGroupIndex(*ui_->Delimiter, static_cast<int>(ChoiceOf(DelimiterOfLine(start_.sample, '|'))));
    DelimiterClick();
    // A file whose header names its date format (as the export writes it)
    // starts at that format.
    if (const std::optional<DateFormatChoice> named =
            DateFormatOfHeader(SplitDelimitedLine(start_.header, delimiter_, quote_))) {
        // The header could be split only after the first DelimiterClick had set delimiter_ and
        // quote_. This second call takes over the named separator and renews the format texts; it
        // does not rebuild the lists, as the delimiter and quote character are unchanged.
        ui_->FileDateSeparator->setText(FromCp1252(std::string(1, named->separator)));
        DelimiterClick();
        SetRadioGroupIndex(*ui_->DateFmtGroup, named->format);
    }
    PlaceSplitters();
}

// Gives the three lists about a third each. A width of 900 makes first 302: the outer sizes are
// 302 and 598, the inner ones 302 and 296. The lower limit of 1 keeps a very narrow window from
// producing a zero or negative size.
void TImportDelimitedDlg::PlaceSplitters()
{
    const int width = ui_->OvcSplitter1->width();
    const int first = width / 3 + 2;
    ui_->OvcSplitter1->setSizes({first, std::max(width - first, 1)});
    ui_->OvcSplitter2->setSizes({first, std::max(width - 2 * first, 1)});
}

// Brings the members and lists in line with the controls after any edit of the delimiter, quote
// character or date separator. The separator affects only the format texts, while the other two
// decide how the lines are split.
void TImportDelimitedDlg::DelimiterClick()
{
    const char other = FieldCharacter(ui_->OtherDelimiter);
    quote_ = FieldCharacter(ui_->QuoteChar);
    const char separator = FieldCharacter(ui_->FileDateSeparator);
    delimiter_ = DelimiterOf(static_cast<DelimiterChoice>(RadioGroupIndex(*ui_->Delimiter)), other);
    if (separator != dateSeparator_) {
        const QList<QRadioButton*> formats = RadioGroupButtons(*ui_->DateFmtGroup);
        for (int format = 0; format < formats.size(); ++format)
            formats[format]->setText(FromCp1252(DateFormatText(format, separator)));
        dateSeparator_ = separator;
    }
    // Rebuilding the list unchecks every column. Returning here keeps the user's check marks when
    // only the date separator was edited or the same button was clicked again.
    if (splitDelimiter_ == delimiter_ && splitQuote_ == quote_)
        return;
    ui_->DelimFileFields->clear();
    for (const std::string& name : SplitDelimitedLine(start_.header, delimiter_, quote_)) {
        auto* item = new QListWidgetItem(FromCp1252(name), ui_->DelimFileFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ui_->SampleDataList->clear();
    // The sample is split with the same name capitalization that Choices() gives the import, while
    // the header's names are shown as they stand.
    for (const std::string& value : SplitDelimitedLine(start_.sample, delimiter_, quote_, NameCapitalization(options_)))
        ui_->SampleDataList->addItem(FromCp1252(value));
    splitDelimiter_ = delimiter_;
    splitQuote_ = quote_;
}

// Carries the selection of one list over to the others. A list too short for the row keeps its own
// selection; row -1, meaning no current row, clears the selection in all.
void TImportDelimitedDlg::SelectRow(int row)
{
    for (int index = 0; index < 3; ++index) {
        QListWidget* list = Lists(index);
        if (list->currentRow() == row || row >= list->count())
            continue;
        // Without the blocker setCurrentRow would report the change and call SelectRow again for
        // each list.
        const QSignalBlocker quiet(list);
        list->setCurrentRow(row);
    }
}

void TImportDelimitedDlg::ScrollTo(int value)
{
    // Not under a signal blocker: each list redraws on its scroll bar's
    // signal. The signals of the bars set here are not followed again, so
    // that a shorter list's end never holds a longer one back.
    if (scrolling_)
        return;
    scrolling_ = true;
    for (int index = 0; index < 3; ++index) {
        QScrollBar* bar = Lists(index)->verticalScrollBar();
        // A bar stops at its own maximum. If one list can scroll to 10 and another to 30, a value
        // of 25 leaves the first at 10; following that signal would pull the second back to 10.
        if (bar->value() != value)
            bar->setValue(value);
    }
    scrolling_ = false;
}

// Moves only the program's field, so it faces another column of the file. step is -1 or 1, and a
// move beyond either end, or with no row selected, does nothing.
void TImportDelimitedDlg::MoveBtnClick(int step)
{
    QListWidget* fields = ui_->TarvexDataFields;
    const int row = fields->currentRow();
    const int target = row + step;
    if (row < 0 || fields->count() < 2 || target < 0 || target >= fields->count())
        return;
    // Taking the item out closes the gap, so the target row counts in the shortened list: moving B
    // down in A B C D leaves A C D, and inserting at 2 gives A C B D.
    fields->insertItem(target, fields->takeItem(row));
    // The moved field stays selected, so repeated clicks carry it further, and SelectRow brings
    // the other lists to the same row.
    fields->setCurrentRow(target);
}
