/*
 * Builds the program in a fixed order and runs its event loop. ProgramMain creates the
 * QApplication first, since no widget can exist without it; StartProgram then prepares the common
 * routines before it makes the window and hands it the options.
 */
#include "app/main_window/program_main.h"

#include "app/common/model_message_boxes.h"
#include "app/common/printer_line_width.h"
#include "app/main_window/main_window.h"
#include "app/main_window/startup_environment.h"
#include "app/options/program_options_dlg.h"
#include "app/settings/font_substitutions.h"
#include "model/common_routines.h"

#include <QApplication>

std::unique_ptr<TMain_Window> StartProgram(const StartupEnvironment& environment, SettingsOpener store)
{
    InitCommonRoutines(environment);
    SetPrinterLineWidth();
    QApplication::setApplicationName(QStringLiteral("Stirpex"));
    InstallModelMessageBoxes();
    auto window = std::make_unique<TMain_Window>(store);
    // Owned by the window, so destroyed after it: the data set is closed
    // before the settings are written.
    window->SetProgramOptions(new TProgramOptionsDlg(window.get(), store));
    return window;
}

int ProgramMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallFontSubstitutions();
    // Declared after the application, so the window is destroyed first, while Qt is still running.
    const std::unique_ptr<TMain_Window> window = StartProgram(QtStartupEnvironment(), ProgramRegistry());
    window->show();
    return QApplication::exec();
}
