/*
 * Holds one font for the whole program and puts it on windows on request. SetProgramScreenFont
 * only stores the font; windows already built take it when ApplyFormDefaults or
 * ApplyDefaultsToAllForms runs afterwards.
 */
#include "app/common/form_defaults.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

QFont& ScreenFont()
{
    static QFont font(QStringLiteral("MS Sans Serif"), 8);
    return font;
}

} // namespace

void SetProgramScreenFont(const QFont& font)
{
    ScreenFont() = font;
}

QFont ProgramScreenFont()
{
    return ScreenFont();
}

void ApplyFormDefaults(QWidget* form)
{
    if (form == nullptr || !form->isWindow())
        return;
    const QFont font = ScreenFont();
    form->setFont(font);
    for (QTabWidget* notebook : form->findChildren<QTabWidget*>()) {
        for (int page = 0; page < notebook->count(); ++page)
            notebook->widget(page)->setFont(font);
        notebook->tabBar()->setFont(font);
    }
    for (QLabel* label : form->findChildren<QLabel*>()) {
        // A label that inherits its font has the family already; one with a
        // font of its own keeps its size and style.
        if (label->testAttribute(Qt::WA_SetFont)) {
            // Starting from the label's own font keeps the rest: a bold 12 point title stays bold
            // at 12 point and only changes its family.
            QFont own = label->font();
            own.setFamily(font.family());
            label->setFont(own);
        }
        // This replaces a hint the label had, even by an empty one, so the fields need their hints
        // before this runs.
        if (label->buddy() != nullptr)
            label->setToolTip(label->buddy()->toolTip());
    }
}

void ApplyDefaultsToAllForms()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        ApplyFormDefaults(window);
}
