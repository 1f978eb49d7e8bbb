// The program's start: the folders, the application title, the main window
// and then the program options (whose settings live under the key the
// window's identity gives), and the event loop. There is no command line and
// no lock against a second instance.
#pragma once

#include "app/settings/registry_settings.h"

#include <memory>

class TMain_Window;
struct StartupEnvironment;

// Everything before the event loop; the window is not yet shown.
std::unique_ptr<TMain_Window> StartProgram(const StartupEnvironment& environment, SettingsOpener store);

int ProgramMain(int argc, char** argv);
