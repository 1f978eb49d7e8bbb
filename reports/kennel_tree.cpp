/*
 * Reads, writes and sorts a kennel tree, and matches a data set's animals against it. The tree is
 * a flat list in which a node's subtree is the run of deeper nodes after it, and both sorting and
 * counting rely on that order. Loading passes the file's bytes through ReadKennelNodes, and saving
 * writes those of KennelFileBytes. The functions that take a Breed_File walk its animals, collect
 * strings and sort them with the same case-blind collator as the tree.
 */
#include "reports/kennel_tree.h"

#include "model/animal_walk.h"
#include "model/dog.h"
#include "reports/kennel_matcher.h"
#include "reports/qt_text.h"

#include <QCollator>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

QCollator CaseBlindCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Sorts the text list by `collator` and drops the texts it finds equal to
// the one before.
std::vector<std::string> SortedDistinct(const std::vector<std::string>& texts, const QCollator& collator)
{
    // The converted key stands beside the original bytes, so a text is converted once and not at
    // each comparison, and the result holds the bytes as they came.
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(texts.size());
    for (const std::string& text : texts)
        keyed.emplace_back(FromCp1252(text), text);
    // Stable, so that of several texts the collator finds equal, the loop below keeps the one that
    // came first: "Rex" before "REX" leaves "Rex".
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    std::vector<std::string> sorted;
    for (size_t at = 0; at < keyed.size(); ++at) {
        if (at == 0 || collator.compare(keyed[at - 1].first, keyed[at].first) != 0)
            sorted.push_back(keyed[at].second);
    }
    return sorted;
}

// Sorts the siblings of the subtree that begins at `first` (level `level`)
// and ends before `end`, and their subtrees in turn.
void SortLevel(const KennelNodes& nodes, size_t first, size_t end, int32_t level, const QCollator& collator,
               KennelNodes& sorted)
{
    struct Subtree {
        QString key;
        size_t first;
        size_t end;
    };
    std::vector<Subtree> subtrees;
    for (size_t at = first; at < end;) {
        size_t next = at + 1;
        // The run of deeper nodes belongs to the node at `at`: levels 0, 1, 2, 0 give the subtrees
        // [0, 3) and [3, 4).
        while (next < end && nodes[next].level > level)
            ++next;
        subtrees.push_back({FromCp1252(nodes[at].text), at, next});
        at = next;
    }
    std::stable_sort(subtrees.begin(), subtrees.end(),
                     [&](const Subtree& a, const Subtree& b) { return collator.compare(a.key, b.key) < 0; });
    for (const Subtree& subtree : subtrees) {
        sorted.push_back(nodes[subtree.first]);
        // The children begin right after their parent; a node without any gives an empty range,
        // which ends the recursion.
        SortLevel(nodes, subtree.first + 1, subtree.end, level + 1, collator, sorted);
    }
}

} // namespace

KennelNodes ReadKennelNodes(std::string_view bytes)
{
    KennelNodes nodes;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line of tabs only has no other character; the npos then becomes the line's length, and
        // the node gets an empty text.
        const size_t tabs = std::min(line.find_first_not_of('\t'), line.size());
        // Holds the first node at level 0 and each later one at most one below its predecessor:
        // lines with 0, 3 and 3 tabs get levels 0, 1 and 2.
        const int32_t most = nodes.empty() ? 0 : nodes.back().level + 1;
        nodes.push_back(
            {std::string(line.substr(tabs)), static_cast<int32_t>(std::min<size_t>(tabs, static_cast<size_t>(most)))});
        at = next;
    }
    return nodes;
}

std::string KennelFileBytes(const KennelNodes& nodes)
{
    std::string bytes;
    for (const KennelNode& node : nodes) {
        // The level must not be negative: as a size_t it would ask for a huge run of tabs.
        bytes.append(static_cast<size_t>(node.level), '\t');
        bytes += node.text;
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<KennelNodes> LoadKennelFile(const std::string& path)
{
    QFile file(PathText(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading failed midway, so the error is asked for
    // separately; otherwise part of a tree would pass for the whole.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ReadKennelNodes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool SaveKennelFile(const std::string& path, const KennelNodes& nodes)
{
    QSaveFile file(PathText(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string bytes = KennelFileBytes(nodes);
    // A short write counts as a failure too. The old file stays in place, since only commit
    // replaces it.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::string KennelFileName(const std::string& dataSetFile)
{
    const size_t slash = dataSetFile.find_last_of('/');
    const size_t dot = dataSetFile.find_last_of('.');
    // A dot counts only behind the last slash: "dogs.dat" becomes "dogs.knl", but "my.data/dogs"
    // becomes "my.data/dogs.knl".
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extension ? dataSetFile.substr(0, dot) : dataSetFile) + ".knl";
}

std::vector<std::string> AnimalNameWords(Breed_File& file)
{
    std::vector<std::string> words;
    TDog animal(file);
    WalkAnimals(animal, {.lock = WalkLock::Stretches},
                [&](TDog& found) {
                    const std::string name = found.GetName();
                    for (size_t at = 0; at < name.size();) {
                        // Without a further blank the word runs to the end of the name, and `at`
                        // then lands past it and ends the loop. Blanks in a row give empty pieces,
                        // which the next test drops.
                        const size_t blank = std::min(name.find(' ', at), name.size());
                        if (blank > at)
                            words.push_back(name.substr(at, blank - at));
                        at = blank + 1;
                    }
                    return true;
                },
                {});
    return SortedDistinct(words, CaseBlindCollator());
}

KennelNodes SortedKennelNodes(const KennelNodes& nodes)
{
    KennelNodes sorted;
    sorted.reserve(nodes.size());
    SortLevel(nodes, 0, nodes.size(), 0, CaseBlindCollator(), sorted);
    return sorted;
}

std::vector<std::string> TopKennelCounts(Breed_File& file, const KennelNodes& nodes)
{
    std::vector<int64_t> counts(nodes.size(), 0);
    const KennelMatcher matcher(nodes);
    TDog animal(file);
    WalkAnimals(animal, {.lock = WalkLock::Stretches},
                [&](TDog& found) {
                    if (found.GetTitleDate(1) <= 0)
                        return true;
                    // FirstIn gives nodes.size() when nothing matches, which would lie outside
                    // `counts`.
                    if (const size_t node = matcher.FirstIn(found.GetName()); node < nodes.size())
                        ++counts[node];
                    return true;
                },
                {});
    // Each child's count goes to the node before it; in tree order this
    // gathers a kennel's subtree on the kennel.
    for (size_t node = nodes.size(); node-- > 1;) {
        // Going backwards lets a count climb step by step: levels 0, 1, 2, 1 with counts 1, 2, 3,
        // 4 become 7 on the third node, 9 on the second and 10 on the first.
        if (nodes[node].level > 0) {
            counts[node - 1] += counts[node];
            counts[node] = 0;
        }
    }
    std::vector<std::string> lines;
    for (size_t node = 0; node < nodes.size(); ++node) {
        // The nodes below a kennel were set to 0 above, so they give no line.
        if (counts[node] == 0)
            continue;
        char count[32];
        std::snprintf(count, sizeof count, "%8lld ", static_cast<long long>(counts[node]));
        lines.push_back(count + nodes[node].text);
    }
    const QCollator collator = CaseBlindCollator();
    // The whole line is the key, the padded count included, so the numbers are compared as text.
    std::vector<std::pair<QString, std::string>> keyed;
    for (const std::string& line : lines)
        keyed.emplace_back(FromCp1252(line), line);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    lines.clear();
    for (auto& [key, line] : keyed)
        lines.push_back(std::move(line));
    return lines;
}
