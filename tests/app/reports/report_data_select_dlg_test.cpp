/*
 * Checks that the selector turns two bit masks into check boxes and the boxes back into masks.
 * Select shows the dialog, lets the script press its boxes and buttons, and hands back the masks
 * through its references, after Cancel as well as after OK; the return value tells the two apart.
 * One dialog object serves all showings within a test.
 */
#include "app/reports/report_data_select_dlg.h"
#include "app/settings/program_settings.h"
#include "reports/report_data_items.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/reports/animal_table_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

using namespace reports_test;

class DataSelector : public AnimalTableTest {
protected:
    // Runs the selector with `script`; what it returned.
    bool Select(uint32_t& animalMask, bool allowParents, uint32_t& parentMask, std::function<void()> script)
    {
        const auto ran = WhenShown(dialog, std::move(script));
        const bool save = dialog.SelectDataItems(QStringLiteral("Line Breeding"), animalMask, allowParents, parentMask);
        EXPECT_TRUE(*ran);
        return save;
    }
    QCheckBox* Box(const char* box) { return Find<QCheckBox>(dialog, box); }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton); }

    // Must stay above the dialog, which is built with a reference to these options.
    ProgramSettings options{SettingsFixture::Folders()};
    TReportDataSelectDlg dialog{options, nullptr};
};

TEST_F(DataSelector, TheBoxesFollowTheMasksAndTheDataSet)
{
    uint32_t animal = kItemName | kItemSex | kItemParents | kItemCompressed;
    uint32_t parent = kItemName | kItemBirthDate;
    const bool save = Select(animal, true, parent, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Select Data Items for Line Breeding");
        EXPECT_EQ(Box("Sel_COI")->text(), "12 Generation COI");
        EXPECT_TRUE(Box("Sel_Sex")->isChecked());
        EXPECT_TRUE(Box("CompressReport")->isChecked());
        EXPECT_TRUE(Box("PSel_BirthDate")->isChecked());
        EXPECT_TRUE(Find<QGroupBox>(dialog, "ParentPanel")->isVisible());
        EXPECT_TRUE(Box("Sel_Published")->isVisible());
        EXPECT_FALSE(Box("Sel_DualReg")->isVisible()); // the data set keeps no dual registrations
        // The mask had "Parents" ticked, so this click clears it and the parents' panel goes.
        Box("Sel_Parents")->click();
        EXPECT_FALSE(Find<QGroupBox>(dialog, "ParentPanel")->isVisible());
        Click("SettingsBtn");
        Click("OKBtn");
    });
    EXPECT_TRUE(save);
    EXPECT_EQ(animal, kItemName | kItemSex | kItemCompressed);
    // The parents' items survive the hidden panel, and the mask gains the compression bit, which
    // it didn't have before, from the animal's "CompressReport" box.
    EXPECT_EQ(parent, kItemName | kItemBirthDate | kItemCompressed);
}

TEST_F(DataSelector, CancelKeepsTheBoxesNewStateInTheMasks)
{
    uint32_t animal = kItemName;
    uint32_t parent = 0;
    EXPECT_FALSE(Select(animal, false, parent, [&] {
        Box("Sel_BirthDate")->click();
        Click("CancelBtn");
    }));
    EXPECT_EQ(animal, kItemName | kItemBirthDate);
    // The name comes back set even though the mask went in as 0 and parents weren't allowed.
    EXPECT_EQ(parent, kItemName);
}

TEST_F(DataSelector, SelectAllAndClearAllLeaveCompressReportAlone)
{
    uint32_t animal = kItemName;
    uint32_t parent = 0;
    Select(animal, false, parent, [&] {
        // Parents aren't allowed in this showing, and the disabled box must withstand "AllBtn".
        EXPECT_FALSE(Box("Sel_Parents")->isEnabled());
        Click("AllBtn");
        Click("OKBtn");
    });
    // kItemDualReg belongs here although this data set hides its box: "AllBtn" ticks hidden boxes
    // too.
    const uint32_t everyItem = kItemName | kItemRegistration | kItemSex | kItemBirthDate | kItemPublished |
                               kItemDeathDate | kItemDeathCause | kItemMicroChip | kItemDNAIdent | kItemDualReg |
                               kItemTitles | kItemClearances | kItemImportData | kItemDescription | kItemBreeder |
                               kItemOwner | kItemNotes | kItemCOI;
    EXPECT_EQ(animal, everyItem); // neither the disabled "Parents" nor the compression
    // Sex and COI are missing from the parents' mask, but the other items are chosen there too,
    // even with parents not allowed.
    EXPECT_EQ(parent, everyItem & ~(kItemSex | kItemCOI));

    // The second showing starts with everything chosen plus the compression; "NoneBtn" must clear
    // the lot except the name and the compression.
    animal |= kItemCompressed;
    Select(animal, true, parent, [&] {
        Click("NoneBtn");
        Click("OKBtn");
    });
    EXPECT_EQ(animal, kItemName | kItemCompressed);
    EXPECT_EQ(parent, kItemName | kItemCompressed);
}

TEST_F(DataSelector, TheStudBookWordingOffHidesBothPublishedDateBoxes)
{
    // The dialog was built with the fixture, before these settings and the data set's change, so
    // it has to look them up when it is shown and not when it is constructed.
    options.SetBool(kCustomizationSection, "p-1", true);
    options.SetText(kCustomizationSection, "Custom 1", QStringLiteral("000200000000"));
    file->SetDualReg(true);
    uint32_t animal = kItemName | kItemPublished;
    uint32_t parent = 0;
    Select(animal, true, parent, [&] {
        EXPECT_FALSE(Box("Sel_Published")->isVisible());
        EXPECT_FALSE(Box("PSel_Published")->isVisible());
        EXPECT_TRUE(Box("Sel_DualReg")->isVisible());
        Click("OKBtn");
    });
    EXPECT_EQ(animal, kItemName | kItemPublished); // a stored item stays chosen
}
