#include "app/common/common_dialogs.h"
#include "app/exchange/export_delimited_dlg.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/support/dialog_script.h"

#include <QAction>
#include <QPushButton>

TEST_F(MainWindowTest, WriteDelimitedFileExportsTheOpenDataSet) {
  MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
  TMain_Window& main = StartAndActivate();
  ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
  QAction* action = main.Action(QStringLiteral("ActionDelimitedWrite"));
  ASSERT_TRUE(action->isVisible() && action->isEnabled());
  EXPECT_EQ(action->text(), "Write &Delimited file");

  const QString target = Folder() + QStringLiteral("/Kennel.csv");
  ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest&) { return std::optional<QString>(target); }});
  NextModal<TExportDelimitedDlg> script([](TExportDelimitedDlg& dialog) {
    auto* available = Find<QListWidget>(dialog, "AvailableFields");
    available->setCurrentItem(available->findItems(QStringLiteral("Animal Name"), Qt::MatchExactly).front());
    QTest::mouseClick(Find<QPushButton>(dialog, "AddBtn"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
  });
  action->trigger();

  EXPECT_TRUE(script.ran);
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "\"Animal Name\"\r\n\"Animal 1\"\r\n\"Animal 2\"\r\n");
  EXPECT_TRUE(boxes.empty());
}
