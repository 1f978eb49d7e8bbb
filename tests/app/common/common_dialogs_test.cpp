/*
 * Checks that scoped answers replace the common dialogs for as long as they live, so no window
 * opens and a kind without an answer behaves as if the user had cancelled. Scopes nest, and the
 * innermost one alone decides.
 */
#include "app/common/common_dialogs.h"

#include <gtest/gtest.h>

#include <QPrinter>

namespace {

TEST(CommonDialogs, AnswersStandInForTheDialogsAndKindsLeftOutAreCancelled)
{
    std::vector<FileRequest> asked;
    ScopedCommonDialogAnswers answers({
        .fileName =
            [&](const FileRequest& request) {
                asked.push_back(request);
                return std::optional<QString>("/home/u/Kennel.cfg");
            },
        .color = [](const ColorRequest&) { return std::optional<QColor>(Qt::red); },
    });
    EXPECT_EQ(AskFileName(nullptr, {.caption = "Open Pedigree File", .defaultSuffix = "cfg"}), "/home/u/Kennel.cfg");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Open Pedigree File");
    EXPECT_EQ(asked[0].mode, FileRequest::Mode::Open);
    EXPECT_EQ(AskColor(nullptr, {}), QColor(Qt::red));
    EXPECT_EQ(AskFolder(nullptr, {.caption = "Browse for Backup Directory"}), std::nullopt);
    EXPECT_EQ(AskFont(nullptr, {.fixedPitchOnly = true}), std::nullopt);

    // PDF output keeps the test independent of the printers installed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(AskPrintSettings(nullptr, printer, {}));
    {
        ScopedCommonDialogAnswers inner({.print = [](QPrinter& chosen, const PrintRequest& request) {
            chosen.setPrintRange(QPrinter::PageRange);
            // The range runs from the last page to itself, so page 3 below proves that the request
            // reached the answer.
            chosen.setFromTo(request.lastPage, request.lastPage);
            return true;
        }});
        EXPECT_TRUE(AskPrintSettings(nullptr, printer, {.firstPage = 1, .lastPage = 3}));
        EXPECT_EQ(printer.fromPage(), 3);
        // The inner scope gives no colour and does not fall back on the outer one, which would
        // have answered red.
        EXPECT_EQ(AskColor(nullptr, {}), std::nullopt);
    }
    EXPECT_EQ(AskColor(nullptr, {}), QColor(Qt::red)); // the outer answers are back
}

} // namespace
