/*
 * Passes the command line to ProgramMain and returns its result as the exit code.
 */
#include "app/main_window/program_main.h"

int main(int argc, char** argv)
{
    return ProgramMain(argc, argv);
}
