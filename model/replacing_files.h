// New files written under temporary names beside the files they are to
// replace, and put in place one after the other only once every one is
// complete: a run that stops or fails before that leaves the earlier files
// as they were.
#pragma once

#include <string>
#include <vector>

// A new, empty file of a unique name beside `target` ("<target>.XXXXXX"),
// with the mode a new file gets there (not the private one of mkstemp). Its
// descriptor, open for reading and writing, with its name in `path`; -1 with
// errno set when it cannot be made.
int CreateFileBeside(const std::string& target, std::string& path);

class ReplacingFiles {
public:
    // An empty temporary file beside each target. Throws std::runtime_error,
    // naming the target, when one cannot be made; the others go again.
    explicit ReplacingFiles(std::vector<std::string> targets);
    // Removes the temporary files not put in place.
    ~ReplacingFiles();
    ReplacingFiles(const ReplacingFiles&) = delete;
    ReplacingFiles& operator=(const ReplacingFiles&) = delete;

    // Where the new file of target `index` is written.
    const std::string& Temporary(size_t index) const { return temporaries_.at(index); }

    // Puts each new file, on stable storage, over its target, in the order of
    // the targets. Empty when all are in place. Otherwise the new files not
    // yet in place are removed, and the text says why one could not be put
    // there and which targets hold new files and which are as they were.
    std::string PutInPlace();

private:
    std::vector<std::string> targets_;
    std::vector<std::string> temporaries_;
    size_t placed_ = 0;
};
