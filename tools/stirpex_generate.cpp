// stirpex-generate --animals N --seed S BASE
//
// Writes N synthetic animals into the breed data set BASE (its path without
// extension): a new data set when BASE does not exist, else added to it as
// one more workstation would.
#include "model/breed_messages.h"
#include "tools/breed_generator.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// Accepts a text only when the whole of it is a number that fits the type: "12x" stops from_chars
// before the end, an empty text or a leading space is no number, and a value too large gives an
// error code.
template <typename Number>
bool ReadNumber(std::string_view text, Number& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

int Usage()
{
    std::fputs("usage: stirpex-generate --animals N --seed S BASE\n"
               "  N  animals to add (1 or more)\n"
               "  S  seed, 0 to 4294967295: different seeds never make the same name\n"
               "  BASE  the data set's path without extension; created when it does not exist\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    GeneratorOptions options;
    // Flags rather than a test of the values, because 0 is a valid seed. A repeated option sets
    // its flag again, so the last one decides.
    bool haveAnimals = false;
    bool haveSeed = false;
    std::string base;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that stands last, without its value, falls through to the usage text, as does
        // a second BASE.
        if (arg == "--animals" && i + 1 < argc)
            haveAnimals = ReadNumber(argv[++i], options.animals) && options.animals > 0;
        else if (arg == "--seed" && i + 1 < argc)
            haveSeed = ReadNumber(argv[++i], options.seed);
        else if (base.empty() && !arg.starts_with("-"))
            base = arg;
        else
            return Usage();
    }
    if (!haveAnimals || !haveSeed || base.empty())
        return Usage();
    // A bare name has an empty parent path and means the current folder, so only a folder that was
    // named is checked.
    const std::filesystem::path folder = std::filesystem::path(base).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "stirpex-generate: the folder %s does not exist\n", folder.c_str());
        return 1;
    }

    // Set before the generator runs, so that messages raised during it reach stderr.
    SetModelMessageSink(
        [](const ModelMessage& message) { std::fprintf(stderr, "stirpex-generate: %s\n", message.text.c_str()); });
    // _Exit ends the process at once, without static destructors or atexit handlers. Status 3
    // keeps this case apart from 1 for a reported error and 2 for wrong usage.
    SetFatalErrorHandler([] { std::_Exit(3); });
    const GeneratorResult result = GenerateBreedDataSet(base, options);
    if (!result.error.empty()) {
        std::fprintf(stderr, "stirpex-generate: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("%zu animals added to %s\n", result.identifiers.size(), base.c_str());
    return 0;
}
