/*
 * Lets the user assemble a tree of kennel names from the words found in animal names, save and
 * reload it, and count top kennels by it. The tree widget itself holds the working data: TreeNodes
 * flattens it into nodes with levels, and ShowTree rebuilds it from such nodes. Saving, sorting
 * and counting all go through that form. The word list widget shows either the words kept in
 * words_ or the counts.
 */
#include "app/reports/report_top_producing_kennels_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "app/common/restore_objects.h"
#include "model/breed_file.h"
#include "reports/qt_text.h"
#include "ui_report_top_producing_kennels_dlg.h"

#include <QFileInfo>
#include <QGuiApplication>

TReportTopProducingKennelsDlg::TReportTopProducingKennelsDlg(QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ReportTopProducingKennelsDlg>())
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->GetNamesBtn, &QPushButton::clicked, this, Guard([this] { GetNamesBtnClick(); }));
    connect(ui_->SaveNamesBtn, &QPushButton::clicked, this, Guard([this] { SaveNamesBtnClick(); }));
    connect(ui_->BuildNamesBtn, &QPushButton::clicked, this, Guard([this] { BuildNamesBtnClick(); }));
    connect(ui_->BuildListBtn, &QPushButton::clicked, this, Guard([this] { BuildListBtnClick(); }));
    connect(ui_->WordList, &QListWidget::itemDoubleClicked, this,
            Guard([this](QListWidgetItem* item) { WordListDblClick(item); }));
    connect(ui_->KennelTree, &QTreeWidget::itemDoubleClicked, this, Guard([this] { KennelTreeDblClick(); }));
    connect(ui_->ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TReportTopProducingKennelsDlg::~TReportTopProducingKennelsDlg() = default;

void TReportTopProducingKennelsDlg::RunTopKennelsReport()
{
    exec();
}

void TReportTopProducingKennelsDlg::FormActivate()
{
    ApplyFormDefaults(this);
    words_.clear();
}

void TReportTopProducingKennelsDlg::hideEvent(QHideEvent* event)
{
    ui_->KennelTree->clear();
    ui_->WordList->clear();
    words_.clear();
    FormDialog::hideEvent(event);
}

std::string TReportTopProducingKennelsDlg::KennelFile() const
{
    // The name is derived from the current data set's file name, so loading and saving use the
    // same file as long as the data set stays the same.
    return KennelFileName(CurrentBreedFile->GetBreedFileName());
}

KennelNodes TReportTopProducingKennelsDlg::TreeNodes() const
{
    KennelNodes nodes;
    // Depth first, each node before its children.
    std::vector<std::pair<QTreeWidgetItem*, int32_t>> pending;
    // Items go on the stack last to first, so that the first is popped first. For A with children
    // A1 and A2, then B, the result is A 0, A1 1, A2 1, B 0.
    for (int at = ui_->KennelTree->topLevelItemCount(); at-- > 0;)
        pending.emplace_back(ui_->KennelTree->topLevelItem(at), 0);
    while (!pending.empty()) {
        // The pair is copied out, so it stays valid after pop_back and while the children are
        // added to the vector.
        const auto [item, level] = pending.back();
        pending.pop_back();
        nodes.push_back({ToCp1252(item->text(0)), level});
        for (int at = item->childCount(); at-- > 0;)
            pending.emplace_back(item->child(at), level + 1);
    }
    return nodes;
}

void TReportTopProducingKennelsDlg::ShowTree(const KennelNodes& nodes)
{
    ui_->KennelTree->clear();
    std::vector<QTreeWidgetItem*> parents; // by level
    for (const KennelNode& node : nodes) {
        // Cuts the path back to the ancestors of this node: at level 1 one entry remains, the
        // latest level 0 item, which becomes the parent. Levels must start at 0 and rise by at
        // most one from node to node, because resize would fill a gap with null parents.
        parents.resize(static_cast<size_t>(node.level));
        auto* item = parents.empty() ? new QTreeWidgetItem(ui_->KennelTree) : new QTreeWidgetItem(parents.back());
        item->setText(0, FromCp1252(node.text));
        parents.push_back(item);
    }
    ui_->KennelTree->expandAll();
}

void TReportTopProducingKennelsDlg::ShowList(const std::vector<std::string>& lines)
{
    ui_->WordList->clear();
    ui_->WordList->addItems(FromCp1252(lines));
}

void TReportTopProducingKennelsDlg::GetNamesBtnClick()
{
    const std::string path = KennelFile();
    // A data set without a kennel file is no error: the tree stays as it is and only the word list
    // is shown again.
    if (QFileInfo::exists(PathText(path))) {
        const std::optional<KennelNodes> nodes = LoadKennelFile(path);
        if (!nodes) {
            ShowMessage(this,
                        {.kind = MessageKind::Error,
                         .text = QStringLiteral("The kennel name list \"%1\" cannot be read.").arg(PathText(path))});
            // Leaves before either widget is changed, so a tree in progress survives an unreadable
            // file.
            return;
        }
        ShowTree(*nodes);
    }
    // Brings back the words in place of any counts; the list is empty if no words were built since
    // the dialog was shown.
    ShowList(words_);
}

void TReportTopProducingKennelsDlg::SaveNamesBtnClick()
{
    const std::string path = KennelFile();
    if (!SaveKennelFile(path, TreeNodes())) {
        ShowMessage(this, {.kind = MessageKind::Error,
                           .text = QStringLiteral("The kennel name list \"%1\" could not be saved; the file there "
                                                  "was left as it was.")
                                       .arg(PathText(path))});
    }
}

void TReportTopProducingKennelsDlg::BuildNamesBtnClick()
{
    // Being a local object, it is destroyed on every way out, an exception included; it has to
    // exist before the cursor is changed.
    const TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    // Kept in words_ as well as shown, so that GetNamesBtnClick can restore them after the counts
    // have taken over the list.
    words_ = AnimalNameWords(*CurrentBreedFile);
    ShowList(words_);
}

void TReportTopProducingKennelsDlg::BuildListBtnClick()
{
    if (ui_->KennelTree->topLevelItemCount() == 0)
        return;
    const TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    // The tree is redrawn from the sorted nodes and the same nodes are counted, so the tree and
    // the counts rest on one order. words_ is left alone.
    const KennelNodes sorted = SortedKennelNodes(TreeNodes());
    ShowTree(sorted);
    ShowList(TopKennelCounts(*CurrentBreedFile, sorted));
}

void TReportTopProducingKennelsDlg::WordListDblClick(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    QTreeWidgetItem* selected = ui_->KennelTree->currentItem();
    // An item can be current without being selected, as after clearSelection, so both are tested.
    // With a selected item the word becomes its child, otherwise a new top-level entry.
    if (selected != nullptr && selected->isSelected())
        new QTreeWidgetItem(selected, QStringList{item->text()});
    else
        new QTreeWidgetItem(ui_->KennelTree, QStringList{item->text()});
    ui_->KennelTree->clearSelection();
    // Sorts the new word into place by rebuilding the whole tree, which destroys every item, so
    // `selected` must not be used after this.
    ShowTree(SortedKennelNodes(TreeNodes()));
}

void TReportTopProducingKennelsDlg::KennelTreeDblClick()
{
    QTreeWidgetItem* selected = ui_->KennelTree->currentItem();
    if (selected == nullptr)
        return;
    // Deleting a tree item takes it out of the widget together with all its children.
    delete selected;
    // Deletion may leave another item selected; clearing it makes the next word go to the top
    // level unless the user picks a parent.
    ui_->KennelTree->clearSelection();
}
