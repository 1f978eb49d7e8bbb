// The loop of every report about one subject animal: the animal name dialog
// asks for the subject, the report's own dialog for its choices, the report
// is built and shown; then the name dialog asks again, until either dialog
// is cancelled.
#pragma once

#include "reports/animal_name_results.h"

#include <QString>

#include <functional>

class ProgramSettings;
class QWidget;

// `report` runs the report's dialog, build and viewer for one subject; false
// when its dialog was cancelled. A failure in it is shown and the name
// dialog asks again.
void RunSubjectReports(QWidget* owner, ProgramSettings& options, const QString& reportName,
                       const std::function<bool(const AnimalNameResults& subject)>& report);

// The report dialog's caption while it asks: `prefix` and the subject's
// name, cut to `length` characters.
QString SubjectCaption(const char* prefix, const AnimalNameResults& subject, int length);
