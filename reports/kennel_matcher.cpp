/*
 * Searches names for the texts of tree nodes through an index the constructor builds: a list per
 * single byte, and a run of nodes per pair of leading bytes. FirstIn goes through the name byte by
 * byte and keeps the smallest node number found so far. The index holds only numbers, so the texts
 * are read from the caller's nodes at each search.
 */
#include "reports/kennel_matcher.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kLeads = 65536;

// Two bytes must remain at `at`. "AB" gives 0x41 * 256 + 0x42 = 16706.
size_t LeadOf(std::string_view text, size_t at)
{
    return size_t{static_cast<uint8_t>(text[at])} << 8 | static_cast<uint8_t>(text[at + 1]);
}

} // namespace

KennelMatcher::KennelMatcher(const KennelNodes& nodes) : nodes_(nodes), starts_(kLeads + 1, 0)
{
    std::vector<std::pair<uint32_t, uint32_t>> byLead; // (lead, node): sorted, each lead's nodes in tree order
    for (size_t node = 0; node < nodes.size(); ++node) {
        const std::string& text = nodes[node].text;
        if (text.size() == 1)
            single_[static_cast<uint8_t>(text[0])].push_back(static_cast<uint32_t>(node));
        else if (text.size() > 1)
            byLead.emplace_back(static_cast<uint32_t>(LeadOf(text, 0)), static_cast<uint32_t>(node));
    }
    std::sort(byLead.begin(), byLead.end());
    leads_.reserve(byLead.size());
    for (const auto& [lead, node] : byLead) {
        // Counted one slot up, so that the running sum below makes starts_[k] the number of nodes
        // with a smaller lead: counts 2 and 3 for leads 0 and 1 give starts 0, 2, 5.
        ++starts_[lead + 1];
        leads_.push_back(node);
    }
    for (size_t lead = 0; lead < kLeads; ++lead)
        starts_[lead + 1] += starts_[lead];
}

size_t KennelMatcher::FirstIn(std::string_view name) const
{
    size_t first = nodes_.size();
    for (size_t at = 0; at < name.size(); ++at) {
        // Each list is in tree order: its first node that matches is the
        // best it has, and none from one at or after `first` can do better.
        const std::vector<uint32_t>& singles = single_[static_cast<uint8_t>(name[at])];
        if (!singles.empty())
            first = std::min<size_t>(first, singles.front());
        // The last byte has no pair; LeadOf would read past the end.
        if (at + 1 == name.size())
            break;
        const size_t lead = LeadOf(name, at);
        for (uint32_t i = starts_[lead]; i < starts_[lead + 1] && leads_[i] < first; ++i) {
            const std::string& text = nodes_[leads_[i]].text;
            // The length test comes first and keeps memcmp inside the name.
            if (text.size() <= name.size() - at && std::memcmp(name.data() + at, text.data(), text.size()) == 0) {
                first = leads_[i];
                break;
            }
        }
    }
    return first;
}
