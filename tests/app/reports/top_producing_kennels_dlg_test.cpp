// The top-producing kennels' dialog: words picked into the tree, the tree
// saved beside the data set and read back, an unreadable kennel file, and
// the counts shown in the word list's place.
#include "app/reports/report_top_producing_kennels_dlg.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/reports/animal_table_fixture.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace reports_test;

namespace {

// Runs the top-producing kennels' dialog over four animals whose names begin with a kennel's
// words, with no user present. A script queued before the blocking run presses the buttons, picks
// words into the tree by raising the list's double-click signal, and copies out what must be
// checked later. The word list serves two purposes, first the words and then the counts, so it is
// read between presses. The kennel file is checked on disk, and once its path is blocked to see
// both failures told.
void PressKennelsButton(const QWidget& dialog, const char* button)
{
    QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
}

// The rows' text in display order, which is what the expected lists compare.
QStringList KennelRows(const QListWidget& list)
{
    QStringList rows;
    for (int row = 0; row < list.count(); ++row)
        rows << list.item(row)->text();
    return rows;
}

// Double-clicks the word, as the user picks it into the tree.
void Pick(QListWidget& words, const QString& word)
{
    // Exact matching matters, since "Foxhill" would otherwise find "Foxhillside" as well.
    const QList<QListWidgetItem*> found = words.findItems(word, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << word.toStdString();
    emit words.itemDoubleClicked(found.front());
}

} // namespace

class TopProducingKennelsDlg : public AnimalTableTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        // Three animals have a title and Stonegate Eve has none, so that the counts can show she
        // is left out.
        StoreTable({{.name = "Foxhill Ace", .titles = {{1, 1210}}},
                    {.name = "Foxhillside Bee", .titles = {{1, 1210}}},
                    {.name = "Stonegate Dot", .titles = {{1, 1210}}},
                    {.name = "Stonegate Eve"}});
    }

    QString KennelFile() const { return PathText(KennelFileName(file->GetBreedFileName())); }
};

TEST_F(TopProducingKennelsDlg, PickSaveLoadAndCount)
{
    TReportTopProducingKennelsDlg dialog(nullptr);
    auto* words = Find<QListWidget>(dialog, "WordList");
    auto* tree = Find<QTreeWidget>(dialog, "KennelTree");
    KennelNodes saved;
    QStringList counts;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(BecomesActive(dialog));
        PressKennelsButton(dialog, "BuildNamesBtn");
        EXPECT_EQ(KennelRows(*words), (QStringList{"Ace", "Bee", "Dot", "Eve", "Foxhill", "Foxhillside", "Stonegate"}));
        Pick(*words, "Stonegate");
        Pick(*words, "Foxhill");
        // Makes Foxhill the current item, so the next word goes in beneath it. It is the first
        // item although Stonegate was picked before it.
        tree->setCurrentItem(tree->topLevelItem(0));
        Pick(*words, "Foxhillside");
        saved = dialog.TreeNodes();
        PressKennelsButton(dialog, "SaveNamesBtn");
        // Emptied so that the three nodes counted below can come only from the file.
        tree->clear();
        PressKennelsButton(dialog, "GetNamesBtn");
        EXPECT_EQ(dialog.TreeNodes().size(), 3u);
        PressKennelsButton(dialog, "BuildListBtn");
        counts = KennelRows(*words);
        PressKennelsButton(dialog, "ExitBtn");
    });
    dialog.RunTopKennelsReport();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1].text, "Foxhillside");
    EXPECT_EQ(saved[1].level, 1);
    QFile written(KennelFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One tab for each level below the top and a carriage return with every line feed. The file is
    // opened without the text flag, so the line ends are compared as they stand.
    EXPECT_EQ(written.readAll(), "Foxhill\r\n\tFoxhillside\r\nStonegate\r\n");
    // Foxhill counts Ace and also Bee, whose kennel lies beneath it: 1 + 1 = 2. Stonegate counts
    // Dot alone. The smaller count comes first.
    EXPECT_EQ(counts, (QStringList{"       1 Stonegate", "       2 Foxhill"}));
    EXPECT_TRUE(boxes.empty());
}

// A kennel file that cannot be read leaves the tree as it was and names the
// file; one that cannot be replaced is named too.
TEST_F(TopProducingKennelsDlg, AnUnreadableKennelFileLeavesTheTree)
{
    // A folder under the kennel file's name can be neither read nor replaced as a file, whatever
    // the user's rights.
    ASSERT_TRUE(QDir().mkpath(KennelFile()));
    TReportTopProducingKennelsDlg dialog(nullptr);
    auto* words = Find<QListWidget>(dialog, "WordList");
    size_t kept = 0;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(BecomesActive(dialog));
        PressKennelsButton(dialog, "BuildNamesBtn");
        Pick(*words, "Stonegate");
        PressKennelsButton(dialog, "GetNamesBtn");
        kept = dialog.TreeNodes().size();
        PressKennelsButton(dialog, "SaveNamesBtn");
        PressKennelsButton(dialog, "ExitBtn");
    });
    dialog.RunTopKennelsReport();
    EXPECT_EQ(kept, 1u);
    // The first box comes from reading and the second from saving, in the order the buttons were
    // pressed.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].text.contains(KennelFile())) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[1].text.contains(KennelFile())) << boxes[1].text.toStdString();
}
