// A breed settings file from outside: the input is a ".cfg", read into the
// breed settings as a data set's open reads it (taking the kennel-club
// defaults when it has no title rules), written back, and read again. The
// second read must give the settings the first one left after the write
// (which tidies the phantom titles and rules), and writing those again must
// give the same file.
#include "tests/fuzz/fuzz_support.h"

#include "model/breed_settings.h"
#include "model/ini_file.h"
#include "model/model_error.h"
#include "model/setup_file.h"
#include "model/text_basics.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

constexpr std::string_view kTitleDefaults =
    "[Phantom Titles]\r\nCount=2\r\nName 1=Dual Champion\r\nAbbr 1=DC\r\nPlace 1=Before\r\n"
    "Name 2=Triple Champion\r\nAbbr 2=TC\r\nPlace 2=Before\r\n"
    "[Title Rules]\r\nCount=3\r\nRule 1=CH,GCH -->> GCH\r\nRule 2=CH,FC -->> DC\r\nRule 3=DC,OTCH -->> TC\r\n";

// The settings as a settings file would hold them, to show what differs.
std::string Text(const FuzzFolder& folder, BreedSettings settings)
{
    IniFile ini(folder.File("shown.cfg"));
    settings.WriteSettings(ini);
    return ini.Text();
}

bool RepeatsASection(const IniFile& ini)
{
    std::set<std::string> names;
    for (const std::string& name : ini.ReadSections())
        if (!names.insert(UpperAscii(name)).second)
            return true;
    return false;
}

[[noreturn]] void Fail(const char* what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "%s\n--- first:\n", what);
    std::fwrite(first.data(), 1, first.size(), stderr);
    std::fprintf(stderr, "\n--- second:\n");
    std::fwrite(second.data(), 1, second.size(), stderr);
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder folder;
    folder.Write("Set.cfg", std::span(data, size));
    folder.Write("DefTitle_v4.sup", kTitleDefaults);
    QuietModel model(folder);
    const std::string name = folder.File("Set");

    // A file that repeats a section is not rewritten in one go: each write
    // replaces the first of the repeated sections only, as Windows does.
    const bool repeats = RepeatsASection(IniFile(folder.File("Set.cfg")));
    BreedSettings first;
    try {
        ReadSetupFile(first, name, false);
        WriteSetupFile(first, name, false);
    } catch (const ModelError&) {
        return 0; // a file the program refuses with a message
    }
    const std::string written = folder.Read("Set.cfg");
    BreedSettings second;
    try {
        ReadSetupFile(second, name, false);
    } catch (const ModelError& error) {
        Fail("The written settings file cannot be read again", written, error.what());
    }
    if (!(second == first))
        Fail("The settings read again differ", Text(folder, first), Text(folder, second));
    try {
        WriteSetupFile(second, name, false);
    } catch (const ModelError& error) {
        Fail("The settings read again cannot be written", written, error.what());
    }
    const std::string again = folder.Read("Set.cfg");
    if (again != written && !repeats)
        Fail("Writing the same settings twice gives two files", written, again);
    return 0;
}
