/*
 * Lets check lists, a rule list and three result fields drive a TitleRulesEditor that lives only
 * while EditTitleRules runs. A check change goes through BoxItemChanged into the editor, and
 * RuleChanged then redraws the rule text and opens or closes the result fields. ShowRows and
 * ShowRules go the other way, with signals blocked so that a refill is not taken for user input.
 * List row numbers serve as editor indexes, so a list must be refilled when the editor's rows or
 * rules change in number. OKBtnClick stores into the draft before it accepts.
 */
#include "app/breed_setup/setup_breed_title_rules_dlg.h"

#include "app/breed_setup/breed_setup_draft.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/report_viewer/temporary_report.h"
#include "model/title_place.h"
#include "reports/qt_text.h"
#include "ui_setup_breed_title_rules_dlg.h"

#include <QSignalBlocker>

namespace {

constexpr int kCurrentRulePointSize = 18;

} // namespace

TSetupBreedTitleRulesDlg::TSetupBreedTitleRulesDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::SetupBreedTitleRulesDlg>()), options_(options)
{
    ui_->setupUi(this);
    // CanAddRule compares the chosen text with these same words, so the combo box has to offer
    // them unchanged.
    ui_->DisplayPlace->addItems(FromCp1252(TitlePlaceWords));
    ConnectHelpButton(ui_->HelpBtn);
    ConnectHelpPanel(ui_->AssistPanel, ui_->HelpBtn);
    ConnectLabelsAndFields(this);
    for (const RuleBox box : kRuleBoxes) {
        connect(Box(box), &QListWidget::itemChanged, this,
                Guard([this, box](QListWidgetItem* item) { BoxItemChanged(box, item); }));
        connect(Box(box), &QListWidget::itemDoubleClicked, this, Guard([this, box] { TitleBoxDblClick(box); }));
    }
    connect(ui_->RuleList, &QListWidget::itemSelectionChanged, this, Guard([this] { RuleListClick(); }));
    connect(ui_->DisplayAbbr, &QLineEdit::textChanged, this, Guard([this] { RuleChanged(); }));
    connect(ui_->DisplayName, &QLineEdit::textChanged, this, Guard([this] { CheckAddBtn(); }));
    connect(ui_->DisplayPlace, &QComboBox::currentIndexChanged, this, Guard([this] { CheckAddBtn(); }));
    // Leaving the abbreviation field may fill in name and place; no text is refused, so the
    // verdict is the same for every entry.
    Exits().Watch(ui_->DisplayAbbr, [this](QWidget*) {
        DisplayAbbrExit();
        return ExitVerdict::Accepted;
    });
    Exits().AddQuietControl(ui_->CancelBtn);
    connect(ui_->AddRuleBtn, &QPushButton::clicked, this, Guard([this] { AddRuleBtnClick(); }));
    connect(ui_->DeleteBtn, &QPushButton::clicked, this, Guard([this] { DeleteBtnClick(); }));
    connect(ui_->PrintBtn, &QPushButton::clicked, this, Guard([this] { PrintBtnClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TSetupBreedTitleRulesDlg::~TSetupBreedTitleRulesDlg() = default;

bool TSetupBreedTitleRulesDlg::EditTitleRules(BreedSetupDraft& draft)
{
    setWindowTitle(QStringLiteral("Rules for Title Display for ") + FromCp1252(draft.GetBreedFullName()));
    // editor_ is still empty here, so the change signals these resets raise end at the editor_
    // test in RuleChanged and CheckAddBtn.
    ui_->DisplayAbbr->clear();
    ui_->DisplayName->clear();
    ui_->CurrentRule->clear();
    ui_->DisplayPlace->setCurrentText(FromCp1252(TitlePlaceWords[PlaceNever]));
    draft_ = &draft;
    editor_.emplace(draft);
    changed_ = false;
    ShowRows();
    ShowRules();
    const bool accepted = exec() == QDialog::Accepted;
    editor_.reset();
    draft_ = nullptr;
    return accepted && changed_;
}

void TSetupBreedTitleRulesDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ui_->AssistPanel->setFont(font());
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    for (QWidget* field : {static_cast<QWidget*>(ui_->DisplayAbbr), static_cast<QWidget*>(ui_->DisplayPlace),
                           static_cast<QWidget*>(ui_->DisplayName)}) {
        // The result fields start closed; RuleChanged opens them once two rows are checked.
        field->setEnabled(false);
    }
    QFont ruleFont = font();
    ruleFont.setPointSize(kCurrentRulePointSize);
    ruleFont.setBold(true);
    ui_->CurrentRule->setFont(ruleFont);
    // ShowRules fills the list with signals blocked, so the Delete button gets its first state
    // from this call.
    RuleListClick();
    changed_ = false;
}

QListWidget* TSetupBreedTitleRulesDlg::Box(RuleBox box) const
{
    // Phantom leaves the switch for the return at the end, so that every path yields a list while
    // all four enumerators stay named.
    switch (box) {
    case RuleBox::Before:
        return ui_->BeforeTitleBox;
    case RuleBox::After:
        return ui_->AfterTitleBox;
    case RuleBox::Under:
        return ui_->UnderTitleBox;
    case RuleBox::Phantom:
        break;
    }
    return ui_->PhantomTitleBox;
}

void TSetupBreedTitleRulesDlg::ShowRows()
{
    for (const RuleBox box : kRuleBoxes) {
        QListWidget* list = Box(box);
        // Setting flags and check states emits itemChanged, and BoxItemChanged would then write
        // half-built rows back into the editor being read.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const RuleBoxRow& row : editor_->Rows(box)) {
            auto* item = new QListWidgetItem(FromCp1252(row.abbr), list);
            // A row without abbreviation is still listed, which keeps list rows and editor rows on
            // the same numbers. Only its check box is withheld, and the flag has to be removed
            // because new items carry it by default.
            if (row.abbr.empty()) {
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            } else {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
}

void TSetupBreedTitleRulesDlg::ShowRules()
{
    const QSignalBlocker quiet(ui_->RuleList);
    ui_->RuleList->clear();
    ui_->RuleList->addItems(FromCp1252(editor_->Rules()));
}

RuleResultFields TSetupBreedTitleRulesDlg::Result() const
{
    // The texts go out as typed; the editor trims the abbreviation and the name where it uses
    // them.
    return {ToCp1252(ui_->DisplayAbbr->text()), ToCp1252(ui_->DisplayName->text()),
            ToCp1252(ui_->DisplayPlace->currentText())};
}

void TSetupBreedTitleRulesDlg::BoxItemChanged(RuleBox box, QListWidgetItem* item)
{
    if (!editor_)
        return;
    // ShowRows adds one item per editor row in the same order, so the item's row is the editor's
    // index. Any change of an item arrives here, and storing an unchanged check again has no
    // effect.
    editor_->SetChecked(box, static_cast<size_t>(Box(box)->row(item)), item->checkState() == Qt::Checked);
    RuleChanged();
}

void TSetupBreedTitleRulesDlg::RuleChanged()
{
    if (!editor_)
        return;
    // With CH and GCH checked in list order and GCHX typed, this shows "CH,GCH display as GCHX".
    // When GCH is unchecked it shows "CH" and the fields close, but their text stays for the next
    // time they open.
    ui_->CurrentRule->setText(FromCp1252(editor_->CurrentRule(ToCp1252(ui_->DisplayAbbr->text()))));
    const bool open = editor_->ResultOpen();
    ui_->DisplayAbbr->setEnabled(open);
    ui_->DisplayPlace->setEnabled(open);
    ui_->DisplayName->setEnabled(open);
    CheckAddBtn();
}

void TSetupBreedTitleRulesDlg::CheckAddBtn()
{
    if (editor_)
        ui_->AddRuleBtn->setEnabled(editor_->CanAddRule(Result()));
}

void TSetupBreedTitleRulesDlg::DisplayAbbrExit()
{
    if (!editor_)
        return;
    // A known abbreviation overwrites both name and place. A new one gives no fill, so what the
    // user has already entered for it remains.
    if (const std::optional<DisplayFill> fill = editor_->DisplayFor(ToCp1252(ui_->DisplayAbbr->text()))) {
        ui_->DisplayName->setText(FromCp1252(fill->name));
        ui_->DisplayPlace->setCurrentText(FromCp1252(fill->place));
    }
    CheckAddBtn();
}

void TSetupBreedTitleRulesDlg::AddRuleBtnClick()
{
    if (!editor_ || !editor_->AddRule(Result()))
        return;
    // AddRule has unchecked every row and may have added a phantom title, so the boxes are rebuilt
    // along with the rules.
    ShowRows();
    ShowRules();
    // The fields can be emptied only now, because Result read them for AddRule. No row is checked
    // any more, so the closing RuleChanged shows an empty rule and disables the fields; ShowRows
    // could not trigger that with its signals blocked.
    ui_->DisplayPlace->setCurrentText(FromCp1252(TitlePlaceWords[PlaceNever]));
    ui_->DisplayAbbr->clear();
    ui_->DisplayName->clear();
    RuleChanged();
}

void TSetupBreedTitleRulesDlg::DeleteBtnClick()
{
    const QList<QListWidgetItem*> selected = ui_->RuleList->selectedItems();
    if (!editor_ || selected.isEmpty())
        return;
    // ShowRules lists the rules in editor order, so the list row is the rule's index.
    editor_->DeleteRule(static_cast<size_t>(ui_->RuleList->row(selected.constFirst())));
    ShowRules();
    // The rebuilt list has lost its selection without a signal, so the Delete button must be
    // updated by hand.
    RuleListClick();
}

void TSetupBreedTitleRulesDlg::OKBtnClick()
{
    if (!editor_)
        return;
    // Asks about a rule that was filled in but not added. Yes takes the normal path of the Add
    // button, so the rule and its phantom title are in the editor before StoreInto; No leaves them
    // out, and either answer goes on to store and close.
    if (ui_->AddRuleBtn->isEnabled() &&
        ShowMessage(this, {.kind = MessageKind::Confirmation,
                           .text = QStringLiteral("Accept new rule?"),
                           .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No}) == QDialogButtonBox::Yes) {
        AddRuleBtnClick();
    }
    changed_ = editor_->StoreInto(*draft_);
    accept();
}

void TSetupBreedTitleRulesDlg::PrintBtnClick()
{
    if (!editor_)
        return;
    // The rules come from the editor, not the draft, so the report includes additions and
    // deletions that OK has not stored yet.
    ViewTemporaryReport(this, options_, FromCp1252(draft_->GetBreedFullName()) + QStringLiteral(" Title Rules"),
                        FromCp1252(editor_->Rules()));
}

void TSetupBreedTitleRulesDlg::TitleBoxDblClick(RuleBox box)
{
    QListWidgetItem* item = Box(box)->currentItem();
    // An empty list has no current item, and ShowRows took the checkable flag from rows without
    // abbreviation; neither may gain a check here.
    if (item == nullptr || !item->flags().testFlag(Qt::ItemIsUserCheckable))
        return;
    // The check change reaches the editor and RuleChanged through itemChanged.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TSetupBreedTitleRulesDlg::RuleListClick()
{
    ui_->DeleteBtn->setEnabled(!ui_->RuleList->selectedItems().isEmpty());
}
