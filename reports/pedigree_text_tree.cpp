/*
 * Builds the pedigree by walking the ancestors recursively, sire's branch first, then the animal,
 * then dam's branch, so that the lines are collected from top to bottom. Each position has a
 * number, from which its connector and the vertical bars before it are computed without looking at
 * other lines. One scratch record serves the whole walk, and the text is joined only after the
 * walk has ended.
 */
#include "reports/pedigree_text_tree.h"

#include "model/dog.h"
#include "reports/report_subject.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kMostGenerations = 10;
// Mirrored lines are first right-aligned to this width.
constexpr size_t kMirroredWidth = 255;

class TextTree {
public:
    TextTree(Breed_File& file, const AnimalNameResults& subject, int32_t generations, bool mirrored)
        : scratch_(file), subject_(subject), generations_(generations), mirrored_(mirrored),
          columnWidth_(generations < 6 ? 10 : 50 / generations)
    {
    }

    // Node 1 is the subject; node k's sire is 2k and its dam 2k + 1.
    // `sire` and `dam` are handed down when the node's own animal records
    // none.
    void AddTextTreeLine(int64_t node, int32_t depth, int32_t identifier, int32_t sire, int32_t dam)
    {
        // The recall empties the scratch record for an identifier of 0 or less.
        std::string name = scratch_.RecallData(identifier) ? scratch_.GetNameAndTitle() : TypedName(identifier);
        // The animal's own recorded parents win over those handed down. They are copied into the
        // parameters now, as are the name, sex and registration, because the recursion below
        // overwrites the scratch record.
        if (scratch_.GetSire() > 0)
            sire = scratch_.GetSire();
        if (scratch_.GetDam() > 0)
            dam = scratch_.GetDam();
        if (depth == 0)
            name += std::string(" ") + scratch_.GetSex() + " " + scratch_.GetAKC();
        const std::string prefix = Prefix(node, depth);

        // An unknown parent is followed too, so the tree keeps its full shape: 3 generations
        // always give 15 lines.
        if (depth < generations_)
            AddTextTreeLine(2 * node, depth + 1, sire, 0, 0);
        if (mirrored_) {
            // Reversing the prefix puts the connector's blank next to the name and its plus sign
            // at the far right.
            std::string line = name + std::string(prefix.rbegin(), prefix.rend());
            if (line.size() < kMirroredWidth)
                line.insert(0, kMirroredWidth - line.size(), ' ');
            lines_.push_back(std::move(line));
        } else {
            lines_.push_back(prefix + name);
        }
        if (depth < generations_)
            AddTextTreeLine(2 * node + 1, depth + 1, dam, 0, 0);
    }

    std::string Text()
    {
        if (mirrored_)
            RemoveCommonIndent();
        std::string text;
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (i > 0)
                text += '\n';
            text += lines_[i];
        }
        return text;
    }

private:
    std::string TypedName(int32_t identifier) const
    {
        switch (identifier) {
        case kTypedSubject:
            return subject_.AnimalName;
        case kTypedSire:
            return subject_.SireName;
        case kTypedDam:
            return subject_.DamName;
        default:
            return {};
        }
    }

    // The connector, and before it one column per generation between: a
    // column carries "|" where the line to a parent's own connector passes.
    std::string Prefix(int64_t node, int32_t depth) const
    {
        if (depth == 0)
            return {};
        const size_t width = static_cast<size_t>(columnWidth_);
        std::string prefix(width, '-');
        prefix.front() = '+';
        prefix.back() = ' ';
        int64_t j = node;
        // The first column added stands next to the connector and belongs to the parent; each
        // halving of j moves one generation nearer the subject and one column left.
        for (int32_t level = 1; level < depth; ++level, j /= 2) {
            std::string column(width, ' ');
            // True when j is the dam of a sire or the sire of a dam, since only those lie between
            // their child and that child's own child. Node 5 gives 6 % 4 = 2 and gets a bar; node
            // 4 gives 1 and gets none.
            if ((j + 1) % 4 == 2 || (j + 1) % 4 == 3)
                column[0] = '|';
            prefix.insert(0, column);
        }
        return prefix;
    }

    void RemoveCommonIndent()
    {
        size_t common = std::string::npos;
        // A line of blanks alone counts with its whole length, so the erasing never goes past the
        // end of a line.
        for (const std::string& line : lines_)
            common = std::min(common, std::min(line.find_first_not_of(' '), line.size()));
        for (std::string& line : lines_)
            line.erase(0, common);
    }

    TDog scratch_;
    const AnimalNameResults& subject_;
    int32_t generations_;
    bool mirrored_;
    int32_t columnWidth_;
    std::vector<std::string> lines_;
};

} // namespace

std::string PedigreeTextTree(Breed_File& file, const AnimalNameResults& subject, int32_t generations, bool mirrored)
{
    generations = std::clamp(generations, 0, kMostGenerations);
    TDog record(file);
    RecallReportSubject(record, subject);
    TextTree tree(file, subject, generations, mirrored);
    // Only the subject is handed parents from outside; every other position starts with 0 for
    // both.
    tree.AddTextTreeLine(1, 0, subject.AnimalPermID, record.GetSire(), record.GetDam());
    return tree.Text();
}
