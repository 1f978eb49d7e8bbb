// A PDF printer on letter paper as the program's printer while the object
// lives, as on a machine without a printer. Reach it through ProgramPrinter():
// a job that fails to start puts another object in its place. And a test of
// the PDF files printed.
#pragma once

#include "app/common/program_printer.h"

#include <QFile>
#include <QPrinter>

#include <memory>

inline std::unique_ptr<QPrinter> NewPdfPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    return printer;
}

class ScopedPdfPrinter : public ScopedProgramPrinter {
public:
    ScopedPdfPrinter() : ScopedProgramPrinter(NewPdfPrinter()) {}
};

// A PDF file with something on its pages.
inline bool IsPdfFile(const QString& file)
{
    QFile pdf(file);
    return pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-" && pdf.size() > 1000;
}
