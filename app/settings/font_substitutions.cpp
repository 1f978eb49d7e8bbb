/*
 * Fills Qt's application-wide substitution table, which Qt consults only when the requested family
 * is not installed, so a real Arial still wins over DejaVu.
 */
#include "app/settings/font_substitutions.h"

#include <QFont>

void InstallFontSubstitutions()
{
    const QString sans = QStringLiteral("DejaVu Sans");
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitution(QStringLiteral("Arial"), sans);
    QFont::insertSubstitution(QStringLiteral("FixedSys"), mono);
    QFont::insertSubstitution(QStringLiteral("Courier New"), mono);
}
