/*
 * Repeats a report for one chosen subject after another and builds the caption for such a report's
 * dialog.
 */
#include "app/reports/subject_report_loop.h"

#include "app/common/exception_guard.h"
#include "app/reports/get_name_for_report_dlg.h"
#include "reports/qt_text.h"

void RunSubjectReports(QWidget* owner, ProgramSettings& options, const QString& reportName,
                       const std::function<bool(const AnimalNameResults& subject)>& report)
{
    TGetNameForReportDlg names(options, owner);
    bool again = true;
    while (again && names.GetReportAnimal(reportName)) {
        const AnimalNameResults subject = names.Results();
        // If the report throws, the assignment never happens and `again` keeps its true, so the
        // loop goes on to the next subject.
        RunGuarded(owner, [&] { again = report(subject); });
    }
}

QString SubjectCaption(const char* prefix, const AnimalNameResults& subject, int length)
{
    return (QString::fromLatin1(prefix) + FromCp1252(subject.AnimalName)).left(length);
}
