// Restored files are unpacked into a hidden folder beside the data set they
// replace and then placed over it together. Placing moves each target's old
// file aside into that folder before the new one takes its name, and the
// files to drop (the dialog file, whose journal would be replayed onto the
// restored files) aside too. When any step fails, every step done is undone:
// the data set is either all old or all new, never a mix.
#pragma once

#include <string>
#include <vector>

class RestoreStaging {
public:
    // Makes the folder in `folder`; throws std::runtime_error, naming it,
    // when it cannot be made.
    explicit RestoreStaging(const std::string& folder);
    // Removes the folder with what is left in it, unless it holds old files
    // that could not be put back.
    ~RestoreStaging();
    RestoreStaging(const RestoreStaging&) = delete;
    RestoreStaging& operator=(const RestoreStaging&) = delete;

    // Where the file that is to become `target` is unpacked.
    std::string StagedName(const std::string& target) const;

    // Every staged file, on stable storage, over its target; `dropped` files
    // that are there moved aside. Empty when done, else why nothing changed.
    std::string Place(const std::vector<std::string>& targets, const std::vector<std::string>& dropped);

private:
    std::string folder_;
    bool keep_ = false;
};

// Test seam: the `ordinal`-th rename of the placements from now on fails
// (counting from 1); 0 lets every rename through.
void FailPlacementRename(int ordinal);
