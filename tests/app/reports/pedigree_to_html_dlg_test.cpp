// The "&HTML" dialog: its two files, its messages, the page it writes and
// the template it keeps.
#include "app/common/common_dialogs.h"
#include "app/reports/pedigree_to_html_dlg.h"
#include "model/common_routines.h"
#include "reports/html_template.h"
#include "reports/report_subject.h"
#include "tests/app/reports/pedigree_run_fixture.h"
#include "tests/app/support/dialog_script.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// A file that can't be opened gives empty bytes, the same as an empty file.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function returns, so its bytes are on disk before a dialog reads
// them.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Points the program's template and report folders at the test's temporary folder and runs the
// dialog there. A test sets templateFile and outputFile, presses buttons through Show, then looks
// at the requests, the message boxes and the files left behind.
class PedigreeToHtmlDialog : public PedigreeRunTest {
protected:
    void SetUp() override
    {
        PedigreeRunTest::SetUp();
        // The two folders are globals that outlive the test, so their old values are kept here and
        // TearDown puts them back.
        savedTemplates_ = std::exchange(TemplatesFolder, PathBytes(dir_.path()));
        savedReports_ = std::exchange(ReportsFolder, PathBytes(Path("Reports")));
        // The lines end in \n here, while the page is expected with \r\n, so the tests also see
        // the line ends change.
        WriteBytes(Path("pedigree.htm"), "<h1>{{title}}</h1>\n<p>{{name.1}} x {{name.2}}</p>\n");
    }
    void TearDown() override
    {
        TemplatesFolder = savedTemplates_;
        ReportsFolder = savedReports_;
        PedigreeRunTest::TearDown();
    }

    // The dialog for the pup with `script`; the file dialogs answer with
    // `templateFile` and `outputFile`.
    void Show(const std::function<void(QDialog&)>& script)
    {
        // The answer is looked up at the moment of each request, so a script can change
        // templateFile or outputFile between two clicks. An empty optional stands for a cancelled
        // file dialog.
        ScopedCommonDialogAnswers answers({.fileName = [this](const FileRequest& request) -> std::optional<QString> {
            requests.push_back(request);
            return request.mode == FileRequest::Mode::Open ? templateFile : outputFile;
        }});
        TDog subject(*file);
        RecallReportSubject(subject, Pup());
        TPedigreeToHTMLDlg dialog(settings_, nullptr);
        // The script has to be in place before the call that shows the dialog. `ran` guards
        // against a dialog that didn't appear, whose expectations inside the script would
        // otherwise be skipped in silence.
        const auto ran = WhenShown(dialog, [&] { script(dialog); });
        dialog.SavePedigreeAsHTML(&subject);
        EXPECT_TRUE(*ran);
    }

    static void Click(QDialog& dialog, const char* button)
    {
        Find<QPushButton>(dialog, QString::fromLatin1(button))->click();
    }

    std::optional<QString> templateFile = Path("pedigree.htm");
    std::optional<QString> outputFile = Path("page.htm");
    std::vector<FileRequest> requests;
    std::string savedTemplates_;
    std::string savedReports_;
};

TEST_F(PedigreeToHtmlDialog, ARunWritesThePageFromTheTemplate)
{
    // Noted inside the script, because the dialog is gone once Show returns.
    bool closed = false;
    Show([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), FromCp1252(Titled("Subject Pup")));
        EXPECT_EQ(Find<QLabel>(dialog, "TemplateLabel")->text(), "(none)");
        EXPECT_EQ(Find<QLabel>(dialog, "OutputLabel")->text(), "");
        Click(dialog, "TemplateBtn");
        Click(dialog, "OutputBtn");
        EXPECT_EQ(Find<QLabel>(dialog, "OutputLabel")->text(), Path("page.htm"));
        Click(dialog, "OKBtn");
        closed = !dialog.isVisible();
    });
    EXPECT_TRUE(closed);
    // {{name.1}} gives the sire and {{name.2}} the dam, and the title is escaped for HTML.
    EXPECT_EQ(FileBytes(Path("page.htm")), QByteArray::fromStdString("<h1>" + HtmlEscaped(Titled("Subject Pup")) +
                                                                     "</h1>\r\n<p>Sire One x Dam One</p>\r\n"));
    // One request for each of the two file buttons, in the order they were pressed.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].folder, dir_.path()) << "the Templates folder";
    EXPECT_EQ(requests[0].filter, "HTML Templates (*.htm *.html);;PHP Templates (*.php);;*.* (*)");
    EXPECT_EQ(requests[0].defaultSuffix, "htm");
    EXPECT_EQ(requests[1].mode, FileRequest::Mode::Save);
    EXPECT_EQ(requests[1].folder, Path("Reports"));
    EXPECT_EQ(requests[1].fileName, "");
    EXPECT_TRUE(messages_.boxes.empty());
}

TEST_F(PedigreeToHtmlDialog, WithoutAnOutputOrATemplateItSaysSoAndStays)
{
    // Three presses of OK give the three messages checked below. At the first both files are
    // missing, yet just the output is complained of, so the output is checked before the template.
    Show([&](QDialog& dialog) {
        Click(dialog, "OKBtn");
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, "OutputBtn");
        Click(dialog, "OKBtn");
        EXPECT_TRUE(dialog.isVisible()) << "the template is still (none)";
        templateFile = Path("gone.htm");
        Click(dialog, "TemplateBtn");
        Click(dialog, "OKBtn");
        EXPECT_TRUE(dialog.isVisible()) << "the template is not there";
        // Cancelling the file dialog also drops the output chosen earlier, which empties the
        // label.
        outputFile.reset();
        Click(dialog, "OutputBtn");
        EXPECT_EQ(Find<QLabel>(dialog, "OutputLabel")->text(), "") << "cancelled: no output";
    });
    ASSERT_EQ(messages_.boxes.size(), 3u);
    EXPECT_EQ(messages_.boxes[0].text, "No output file named.");
    EXPECT_EQ(messages_.boxes[0].helpContext, 1127);
    EXPECT_EQ(messages_.boxes[0].kind, MessageKind::Error);
    for (size_t box = 1; box < 3; ++box) {
        EXPECT_EQ(messages_.boxes[box].text, "No template file named.");
        EXPECT_EQ(messages_.boxes[box].helpContext, 1157);
    }
    EXPECT_FALSE(QFile::exists(Path("page.htm")));
}

TEST_F(PedigreeToHtmlDialog, TheTemplateChosenAsTheOutputBecomesThePage)
{
    // Reading and writing the same file works only if the template has been read before the file
    // is opened for writing.
    outputFile = templateFile;
    Show([&](QDialog& dialog) {
        Click(dialog, "TemplateBtn");
        Click(dialog, "OutputBtn");
        Click(dialog, "OKBtn");
    });
    EXPECT_TRUE(FileBytes(Path("pedigree.htm")).contains("<p>Sire One x Dam One</p>\r\n"));
}

TEST_F(PedigreeToHtmlDialog, SaveSettingsKeepsTheTemplateAndANumberThatIsNotOneIsTold)
{
    // Two fields with letters where a number belongs, then one without a number, which gives the
    // subject.
    WriteBytes(Path("bad.htm"), "{{name.x}} {{name.y}} {{name}}\n");
    templateFile = Path("bad.htm");
    Show([&](QDialog& dialog) {
        Click(dialog, "TemplateBtn");
        Click(dialog, "SettingsBtn");
        Click(dialog, "OutputBtn");
        Click(dialog, "OKBtn");
    });
    EXPECT_EQ(settings_.Text("Pedigree", "HTML Template"), Path("bad.htm"));
    // The two bad fields leave nothing behind, but the spaces after them stay, hence the two
    // leading blanks.
    EXPECT_EQ(FileBytes(Path("page.htm")), "  Subject Pup\r\n");
    ASSERT_EQ(messages_.boxes.size(), 1u);
    // One box covers both bad fields: it names the first, 'x', and counts 'y' as the one more.
    EXPECT_EQ(messages_.boxes[0].text, "'x' is not a valid integer value (and 1 more in the template)");

    // The next showing starts with the kept template.
    messages_.boxes.clear();
    // Show builds a new dialog, so the name can come only from the settings.
    Show([&](QDialog& dialog) { EXPECT_EQ(Find<QLabel>(dialog, "TemplateLabel")->text(), Path("bad.htm")); });
}

TEST_F(PedigreeToHtmlDialog, NothingWithoutASubject)
{
    TPedigreeToHTMLDlg dialog(settings_, nullptr);
    // The script is empty; what matters is that it doesn't run, which shows that no dialog came
    // up.
    const auto ran = WhenShown(dialog, [] {});
    dialog.SavePedigreeAsHTML(nullptr);
    EXPECT_FALSE(*ran);
}
