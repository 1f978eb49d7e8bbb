/*
 * Holds the fixed tables behind the main window's menus and button panel, and the test that
 * decides whether an action is available. A row of the action table carries an ActionRule, and
 * RuleAllows judges that rule against a DataSetState snapshot. The button table refers to actions
 * by name, so the two tables are tied together by matching strings. Nothing here changes after the
 * tables are built.
 */
#include "app/main_window/main_actions.h"

#include "app/main_window/main_window.h"

// Depends on its two arguments alone, so the same state gives the same answer. With an open,
// read-only AKC data set that holds animals, HasAnimals and Open pass, while HasAnimalsWritable,
// OpenWritable, AKCWritable and Writable fail.
bool RuleAllows(ActionRule rule, const DataSetState& state)
{
    switch (rule) {
    case ActionRule::Untouched:
        return true;
    case ActionRule::Open:
        return state.open;
    case ActionRule::OpenWritable:
        return state.open && !state.readOnly;
    case ActionRule::Writable:
        // Does not ask for an open data set: Restore and Delete File stay available with none
        // open, as long as the read-only flag is off.
        return !state.readOnly;
    case ActionRule::HasAnimals:
        // No separate test of open is needed, because hasAnimals is defined to be true just for an
        // open data set. A new, empty one passes Open but fails here.
        return state.hasAnimals;
    case ActionRule::HasAnimalsWritable:
        return state.hasAnimals && !state.readOnly;
    case ActionRule::AKCWritable:
        return state.akc && !state.readOnly;
    case ActionRule::Never:
        // Keeps a row in the table, with its caption and handler, while its action stays
        // unavailable; both OPSX actions, Custom Inquiry and Top Kennels use it.
        return false;
    }
    // Reached just when a value outside the enumerators was cast to ActionRule; such a rule counts
    // as unavailable.
    return false;
}

// The name is what tells actions apart: captions repeat, as with "&Sires" under both
// BreedingDiversity and TopProducing, and so do help contexts, such as 5600 for both Popular
// actions. A new row needs a name of its own and a TMain_Window method without parameters as its
// handler.
const std::vector<MainActionDef>& MainActions()
{
    using enum ActionRule;
    using enum MainMenu;
    using W = TMain_Window;
    // Built on the first call and kept until the program ends, so references to the rows stay
    // valid. The fields are positional: rule and menu sit side by side after the help context.
    static const std::vector<MainActionDef> actions{
        {"ActionOpen", "&Open File", "FileOps", 2001, Untouched, File, &W::ActionOpenExecute},
        {"ActionBackup", "&Backup", "FileOps", 4001, OpenWritable, File, &W::ActionBackupExecute},
        {"ActionRestore", "&Restore", "FileOps", 4002, Writable, File, &W::ActionRestoreExecute},
        {"ActionDeleteFile", "&Delete File", "FileOps", 2005, Writable, File, &W::ActionDeleteFileExecute},
        {"ActionRenameFile", "Re&name File", "FileOps", 2006, OpenWritable, File, &W::ActionRenameFileExecute},
        {"ActionCopy", "&Copy File", "FileOps", 2004, OpenWritable, File, &W::ActionCopyExecute},
        {"ActionEncrypt", "Make &Viewer Copy", "FileOps", 0, HasAnimalsWritable, File, &W::ActionEncryptExecute},
        {"ActionPrinterSetup", "Printer &Setup", "Program", 2002, Untouched, File, &W::ActionPrinterSetupExecute},
        {"ActionExit", "E&xit", "Program", 2003, Untouched, File, &W::ActionExitExecute},

        {"ActionEdit", "&Edit Records", "Data", 2900, OpenWritable, Edit, &W::ActionEditExecute},
        {"ActionDelete", "&Delete Records", "Data", 2300, HasAnimalsWritable, Edit, &W::ActionDeleteExecute},
        {"ActionMaintain", "&Maintain Data", "Data", 3200, HasAnimalsWritable, Edit, &W::ActionMaintainExecute},

        {"ActionDelimitedWrite", "Write &Delimited file", "Data", 5400, HasAnimalsWritable, Export,
         &W::ActionDelimitedWriteExecute},
        {"ActionSeqWrite", "Write &Sequential files", "Data", 3400, OpenWritable, Export, &W::ActionSeqWriteExecute},
        {"ActionOPSXWrite", "Write &OPSX file", "Data", 5000, Never, Export, &W::ActionOPSXWriteExecute},
        {"ActionWriteAlfirin", "Write &Alfirin Data Files", "Data", 0, HasAnimalsWritable, Export,
         &W::ActionWriteAlfirinExecute},

        {"ActionStudBookRead", "Read &AKC Stud Book", "Data", 4900, AKCWritable, Import, &W::ActionStudBookReadExecute},
        {"ActionNewTitleRead", "Read AKC &New Titles", "Data", 5100, AKCWritable, Import,
         &W::ActionNewTitleReadExecute},
        {"ActionDelimitedRead", "Read &Delimited file", "Data", 5200, OpenWritable, Import,
         &W::ActionDelimitedReadExecute},
        {"ActionTarvexRead", "Read &TARVEX Data Set", "Data", 5700, OpenWritable, Import, &W::ActionTarvexReadExecute},
        {"ActionSeqRead", "Read &Sequential files", "Data", 3300, OpenWritable, Import, &W::ActionSeqReadExecute},
        {"ActionOPSXRead", "Read &OPSX File", "Data", 5300, Never, Import, &W::ActionOPSXReadExecute},

        {"ActionPedigree", "&Pedigree", "Reports", 3000, HasAnimals, Report, &W::ActionPedigreeExecute},
        {"ActionDescendant", "&Descendant List", "Reports", 2500, HasAnimals, Report, &W::ActionDescendantExecute},
        {"ActionPopularSires", "&Sires", "Reports", 5600, HasAnimals, BreedingDiversity, &W::ActionPopularSiresExecute},
        {"ActionPopularDams", "&Dams", "Reports", 5600, HasAnimals, BreedingDiversity, &W::ActionPopularDamsExecute},
        {"ActionCustomInquiry", "&Custom Inquiry", "Reports", 0, Never, Report, &W::ActionCustomInquiryExecute},
        {"ActionLineBreeding", "&Line Breeding", "Reports", 2700, HasAnimals, Report, &W::ActionLineBreedingExecute},
        {"ActionSiblingList", "Si&bling List", "Reports", 4600, HasAnimals, Report, &W::ActionSiblingListExecute},
        {"ActionTopSires", "&Sires", "Reports", 3800, HasAnimals, TopProducing, &W::ActionTopSiresExecute},
        {"ActionTopDams", "&Dams", "Reports", 3800, HasAnimals, TopProducing, &W::ActionTopDamsExecute},
        {"ActionTopKennels", "&Kennels", "Reports", 5500, Never, TopProducing, &W::ActionTopKennelsExecute},
        {"ActionDataListing", "D&ata Listing", "Reports", 3600, HasAnimals, Report, &W::ActionDataListingExecute},
        {"ActionStatistics", "&Statistics", "Reports", 3900, HasAnimals, Report, &W::ActionStatisticsExecute},

        {"ActionBreedOptions", "&Breed", "Data", 3700, OpenWritable, Options, &W::ActionBreedOptionsExecute},
        {"ActionProgramOptions", "&Environment", "Program", 28000, Untouched, Options, &W::ActionProgramOptionsExecute},

        {"ActionHelpContents", "&Contents", "HelpSystem", 0, Untouched, Help, &W::ActionHelpContentsExecute},
        {"ActionQuickStart", "&Quick Start", "HelpSystem", 1, Untouched, Help, &W::ActionQuickStartExecute},
        {"ActionWhatsNew", "&What's New", "HelpSystem", 0, Untouched, Help, &W::ActionWhatsNewExecute},
        {"ActionAboutTarvex", "&About Tarvex", "HelpSystem", 0, Untouched, Help, &W::ActionAboutTarvexExecute},
    };
    return actions;
}

// The second field must equal the name of a row in MainActions, as "OpenBtn" does with
// "ActionOpen". The compiler cannot check this, so renaming an action means changing its button
// here too.
const std::vector<MainButtonDef>& MainButtons()
{
    // Order matters: a new button goes before ExitBtn, which has to stay last because the last
    // entry is the one placed at the right edge.
    static const std::vector<MainButtonDef> buttons{
        {"OpenBtn", "ActionOpen", "Open", QStyle::SP_DialogOpenButton},
        {"AddBtn", "ActionEdit", "Add", QStyle::SP_FileDialogNewFolder},
        {"DelBtn", "ActionDelete", "Delete", QStyle::SP_TrashIcon},
        {"PedigreeBtn", "ActionPedigree", "Pedigree", QStyle::SP_FileDialogDetailedView},
        {"DescendBtn", "ActionDescendant", "Descend", QStyle::SP_ArrowDown},
        {"LineBreedBtn", "ActionLineBreeding", "Line Brd.", QStyle::SP_FileDialogListView},
        {"ListingBtn", "ActionDataListing", "Listing", QStyle::SP_FileDialogContentsView},
        {"SiblingBtn", "ActionSiblingList", "Siblings", QStyle::SP_FileDialogInfoView},
        {"StatisticsBtn", "ActionStatistics", "Statistics", QStyle::SP_ComputerIcon},
        {"ExitBtn", "ActionExit", "Quit", QStyle::SP_DialogCloseButton},
    };
    return buttons;
}
