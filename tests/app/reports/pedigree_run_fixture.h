// The chart tests' small pedigree with the program settings a print or
// picture run reads, a logo picture, and message boxes answered and kept;
// and print jobs recorded on a PDF printer.
#pragma once

#include "app/common/common_dialogs.h"
#include "app/reports/pedigree_print_settings.h"
#include "app/reports/pedigree_printing.h"
#include "app/reports/pedigree_run.h"
#include "app/settings/program_settings.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/common/scoped_pdf_printer.h"
#include "tests/reports/chart_fixture.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <vector>

// Jobs on the program's PDF printer, each into a file of its own, recorded
// in order.
class RecordedJobs : public PedigreePrintJobs {
public:
    explicit RecordedJobs(QString folder) : folder_(std::move(folder)) {}

    QPainter& BeginJob(const QString& title) override
    {
        titles.push_back(title);
        pages.push_back(1);
        ProgramPrinter().setOutputFileName(folder_ + QStringLiteral("/job%1.pdf").arg(titles.size()));
        return PedigreePrintJobs::BeginJob(title);
    }
    void NewPage() override
    {
        ++pages.back();
        PedigreePrintJobs::NewPage();
    }

    std::vector<QString> titles;
    std::vector<int> pages;

private:
    QString folder_;
};

class PedigreeRunTest : public reports_test::ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // A blue box on a white background.
        QImage logo(120, 60, QImage::Format_RGB32);
        logo.fill(Qt::white);
        QPainter(&logo).fillRect(20, 10, 80, 40, QColor(0, 0, 200));
        logoFile_ = dir_.filePath(QStringLiteral("logo.png"));
        ASSERT_TRUE(logo.save(logoFile_));
    }

    // Every part of the page: heading, logo, certification, breeders, owners.
    PedigreePrintOptions FullPage() const
    {
        PedigreePrintOptions options = LoadPedigreePrintOptions(settings_);
        options.generations = 4;
        options.levelMasks[0] = 0xFFFF;
        options.levelMasks[1] = kMaskRegNumber | kMaskBirth;
        options.useLogo = true;
        options.logoName = PathBytes(logoFile_);
        options.certification = true;
        return options;
    }

    PedigreeRun Run(const PedigreePrintOptions& options) { return {*file, Pup(), options, settings_, nullptr}; }

    QString Path(const char* fileName) const { return dir_.filePath(QString::fromLatin1(fileName)); }

    QTemporaryDir dir_;
    ScopedPdfPrinter printer_;
    // A print or file dialog a test leaves unanswered is cancelled.
    ScopedCommonDialogAnswers noDialogs_{{}};
    ProgramSettings settings_{{dir_.path(), dir_.path()}};
    QString logoFile_;
    RecordedMessageBoxes messages_;
};
