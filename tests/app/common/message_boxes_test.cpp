/*
 * Checks message boxes and the help window they open. A scoped answerer receives the request in
 * place of the box, so code that asks a question can run unattended. Tests of the box itself build
 * a MessageDialog, show it without blocking and click its buttons. The Help button changes the one
 * window that CurrentHelpWindow returns, so tests that open it close it again at the end.
 */
#include "app/common/message_boxes.h"
#include "app/common/message_dialog.h"
#include "app/help/help_topics.h"
#include "app/help/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

TEST(MessageBoxes, AnswererReceivesTheRequestInPlaceOfTheBox)
{
    // Declared before the answerer, whose function holds a reference to it, so that it is
    // destroyed after it.
    std::vector<MessageRequest> asked;
    ScopedMessageAnswerer answerer([&](const MessageRequest& request) {
        asked.push_back(request);
        return QDialogButtonBox::No;
    });
    const MessageAnswer answer =
        ShowMessage(nullptr, {.kind = MessageKind::Confirmation,
                              .text = "Some files are set to read only.",
                              .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                              .helpContext = 1156});
    EXPECT_EQ(answer, QDialogButtonBox::No);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].helpContext, 1156);
}

TEST(MessageBoxes, HelpButtonShowsTheHelpPageAndLeavesTheBoxOpen)
{
    MessageDialog box(nullptr, {.kind = MessageKind::Error,
                                .text = "Isam Error: 10070",
                                .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                                .helpContext = 1001});
    // show() returns at once, where exec() would block before the clicks below could be sent.
    box.show();
    QTest::mouseClick(box.Buttons()->button(QDialogButtonBox::Help), Qt::LeftButton);
    EXPECT_TRUE(box.isVisible());
    ASSERT_NE(CurrentHelpWindow(), nullptr);
    EXPECT_EQ(CurrentHelpWindow()->Browser()->source(), HelpPageUrl(1001));
    EXPECT_TRUE(CurrentHelpWindow()->isVisible());

    QTest::mouseClick(box.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.Answer(), QDialogButtonBox::Ok);
    CurrentHelpWindow()->close();
}

TEST(MessageBoxes, HelpButtonShowsItsPageInFrontOfTheBoxWhenTheHelpWindowIsOpenAlready)
{
    QWidget window;
    window.show();
    // The help window is opened first on another page and for another owner, so the click has to
    // change both.
    ShowHelp(2000, &window);
    ASSERT_NE(CurrentHelpWindow(), nullptr);

    MessageDialog box(&window, {.kind = MessageKind::Error,
                                .text = "Not a valid date.",
                                .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                                .helpContext = 1105});
    // An application-modal box keeps input from other windows except its own children. A help
    // window still owned by the first window could be seen but not used.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::mouseClick(box.Buttons()->button(QDialogButtonBox::Help), Qt::LeftButton);
    QTest::qWait(20);

    HelpWindow* help = CurrentHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser()->source(), HelpPageUrl(1105));
    // Owned by the box, it stands in front of it and takes input beside it.
    EXPECT_EQ(help->parentWidget(), &box);
    // The window system activates a window some time after it is asked to, hence the wait in place
    // of a plain check.
    EXPECT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }));
    EXPECT_TRUE(box.isVisible());
    help->close();
}

TEST(MessageBoxes, ClosingWithoutAButtonAnswersTheMildestChoice)
{
    // Cancel goes before No, and No before Yes. Help does not count as an answer, and a lone OK is
    // the answer itself.
    EXPECT_EQ(EscapeAnswer(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel),
              QDialogButtonBox::Cancel);
    EXPECT_EQ(EscapeAnswer(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help),
              QDialogButtonBox::No);
    EXPECT_EQ(EscapeAnswer(QDialogButtonBox::Ok), QDialogButtonBox::Ok);
}

TEST(Help, EveryMappedPageExistsAndUnknownContextsShowTheContents)
{
    for (const HelpTopic& topic : HelpTopics()) {
        const QUrl url = HelpPageUrl(topic.context);
        // The pages are Qt resources: a colon before the path /help/index.html gives the resource
        // name :/help/index.html.
        EXPECT_TRUE(QFile::exists(":" + url.path())) << topic.context;
        EXPECT_TRUE(url.path().endsWith(topic.page)) << topic.context;
    }
    // Neither 0 nor an unmapped number is an error; both lead to the contents page.
    EXPECT_EQ(HelpPageUrl(0).path(), "/help/index.html");
    EXPECT_EQ(HelpPageUrl(424242).path(), "/help/index.html");
    EXPECT_TRUE(QFile::exists(":/help/index.html"));
}

TEST(Help, F1ShowsTheContextOfTheNearestParentThatHasOne)
{
    QWidget window;
    SetHelpContext(&window, 3500);
    auto* button = new QPushButton("Exit", &window);
    // The key is handled for the whole application, so the button needs no code of its own. It has
    // no context either and gets 3500 from its window.
    InstallHelpKey(*qApp);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    EXPECT_EQ(HelpContextFor(button), 3500);
    QTest::keyClick(button, Qt::Key_F1);
    ASSERT_NE(CurrentHelpWindow(), nullptr);
    EXPECT_EQ(CurrentHelpWindow()->Browser()->source(), HelpPageUrl(3500));
    CurrentHelpWindow()->close();
}

} // namespace
