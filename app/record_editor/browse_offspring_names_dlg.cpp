/*
 * Lets the user pick one of an animal's offspring and returns an identifier the caller can use in
 * either case: the child's, or the one passed in when nothing was chosen.
 */
#include "app/record_editor/browse_offspring_names_dlg.h"

#include "app/common/message_boxes.h"
#include "app/record_editor/offspring_sequence.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_browse_offspring_names_dlg.h"

namespace {

constexpr int kCaptionLength = 70;

} // namespace

TBrowseOffspringNamesDlg::TBrowseOffspringNamesDlg(ProgramSettings& options, QWidget* owner)
    : BrowseListDialog(options, owner), ui_(std::make_unique<Ui::BrowseOffspringNamesDlg>())
{
    ui_->setupUi(this);
    Bind({ui_->NameList, ui_->PageUpBtn, ui_->PageDnBtn, ui_->OKBtn, ui_->CancelBtn, ui_->HelpBtn});
}

TBrowseOffspringNamesDlg::~TBrowseOffspringNamesDlg() = default;

int32_t TBrowseOffspringNamesDlg::SelectOffspring(int32_t identifier)
{
    if (!CurrentBreedFile)
        return identifier;
    TDog parent(*CurrentBreedFile);
    parent.RecallData(identifier);
    // The fixed words take 20 of the 70 characters, which leaves 50 for the name.
    setWindowTitle((QStringLiteral("Select Offspring of ") + FromCp1252(parent.GetName())).left(kCaptionLength));
    OffspringSequence children(parent);
    // An empty entry as the start names no particular child to open on.
    switch (Browse(children, {})) {
    case BrowseResult::Chosen:
        // ShowPage stored the identifier with the line. The text would not do, since offspring may
        // share a name.
        return SelectedItem()->data(Qt::UserRole).toInt();
    case BrowseResult::Empty:
        ShowMessage(parentWidget(), {.kind = MessageKind::Information,
                                     .text = QStringLiteral("Animal has no offspring"),
                                     .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                                     .helpContext = 1115});
        return identifier;
    case BrowseResult::Cancelled:
        break;
    }
    return identifier;
}
