/*
 * Walks one index from its root and returns a text for the first broken rule, or an empty string
 * when none is found. The walk goes through the tree in key order, so one remembered item is
 * enough to check the order across page borders. It marks each page it reaches; the free chain is
 * then followed over the same marks, and a page left unmarked is lost to both. The tree must
 * therefore be walked before the chain. An empty index, with root 0, skips the walk but still has
 * its key count and free pages checked.
 */
#include "engine/btree_check.h"

#include "engine/btree_page.h"
#include "engine/fileblock.h"
#include "engine/free_chain.h"
#include "engine/page_cache.h"
#include "engine/status.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

class IndexWalk {
public:
    // Slot 0 stays unused, so a page number is its own subscript; a negative highest page still
    // gives a valid vector.
    IndexWalk(Fileblock& fb, int index)
        : fb_(fb), index_(index), d_(fb.keys[index]), seen_(static_cast<size_t>(std::max(d_.highest, 0)) + 1)
    {
    }

    std::string Run()
    {
        if (d_.root != 0 && !Visit(d_.root, 1))
            return fault_;
        if (items_ != d_.keyCount)
            return "the header counts " + std::to_string(d_.keyCount) + " keys, the tree holds " +
                   std::to_string(items_);
        if (!CheckFreeChain())
            return fault_;
        return {};
    }

private:
    // Returns false so that a check can record its text and give up in one statement.
    bool Fault(const std::string& text)
    {
        fault_ = text;
        return false;
    }

    // Depth starts at 1 for the root. The limit also bounds the recursion, which holds a page copy
    // on the stack at each level.
    bool Visit(int32_t page, int depth)
    {
        const std::string where = "page " + std::to_string(page) + ": ";
        if (depth > kMaxHeight)
            return Fault(where + "deeper than the height limit");
        if (page < 1 || page > d_.highest || seen_[static_cast<size_t>(page)])
            return Fault(where + "out of range or reached twice");
        seen_[static_cast<size_t>(page)] = true;
        const PageBuffer* fetched = FetchPage(fb_, index_, page);
        if (!fetched)
            return Fault(where + "unreadable, code " + std::to_string(IsamErrorCode));
        // The walk below fetches other pages, which may take this buffer.
        std::array<uint8_t, kPageBufferSize> bytes;
        std::memcpy(bytes.data(), fetched->bytes, static_cast<size_t>(d_.size));
        PageBuffer copy = *fetched;
        copy.bytes = bytes.data();
        const int m = copy.Count();
        // With 62 items per page, a page other than the root needs at least 31, while the root may
        // hold a single one.
        const int least = page == d_.root ? 1 : d_.itemsPerPage / 2;
        if (m < least || m > d_.itemsPerPage)
            return Fault(where + std::to_string(m) + " items");
        const bool leaf = copy.P0() == 0;
        if (leaf && leafDepth_ != 0 && leafDepth_ != depth)
            return Fault(where + "a leaf at another depth");
        if (leaf)
            leafDepth_ = depth;
        // Child 0 comes first, then item 1, child 1, item 2 and so on, which is ascending key
        // order. Position 0 has a child but no item.
        for (int i = 0; i <= m; ++i) {
            if ((ChildOf(copy, i) == 0) != leaf)
                return Fault(where + "a leaf and an inner page at once");
            if (i > 0 && !CheckItem(copy, i, where))
                return false;
            if (!leaf && !Visit(ChildOf(copy, i), depth + 1))
                return false;
        }
        return true;
    }

    bool CheckItem(const PageBuffer& page, int i, const std::string& where)
    {
        const uint8_t* item = page.Item(i);
        const int length = item[kItemKeyOffset];
        if (length > d_.keyLength)
            return Fault(where + "key too long");
        // The rest of the item's stride after the key must be zero.
        for (int b = kItemKeyOffset + 1 + length; b < page.stride; ++b)
            if (item[b] != 0)
                return Fault(where + "bytes after a key");
        // An equal neighbour is a fault too, as items must strictly ascend. The first item has no
        // predecessor to compare with.
        if (items_ > 0 && CompareWithItem(lastKey_, lastReference_, d_.allowDuplicates != 0, page, i) >= 0)
            return Fault(where + "item " + std::to_string(i) + " out of order");
        lastKey_.assign(page.Key(i));
        lastReference_ = page.Reference(i);
        ++items_;
        return true;
    }

    // The chain ends at -1. Marking each page makes a looped chain stop with a fault instead of
    // running forever.
    bool CheckFreeChain()
    {
        int32_t count = 0;
        for (int32_t page = d_.firstFree; page != -1; ++count) {
            if (page < 1 || page > d_.highest || seen_[static_cast<size_t>(page)])
                return Fault("free page " + std::to_string(page) + " out of range, in use or listed twice");
            seen_[static_cast<size_t>(page)] = true;
            uint8_t link[4];
            if (!IsamReadAt(fb_.index, LinkPosition(fb_, index_, page), 4, link))
                return Fault("free chain unreadable");
            page = DecodeSigned32(link);
        }
        if (count != d_.numberFree)
            return Fault("the header counts " + std::to_string(d_.numberFree) + " free pages, the chain holds " +
                         std::to_string(count));
        for (int32_t page = 1; page <= d_.highest; ++page)
            if (!seen_[static_cast<size_t>(page)])
                return Fault("page " + std::to_string(page) + " neither in the tree nor free");
        return true;
    }

    Fileblock& fb_;
    int index_;
    const KeyDescriptor& d_;
    std::vector<bool> seen_;
    int leafDepth_ = 0;
    int32_t items_ = 0;
    std::string lastKey_;
    int32_t lastReference_ = 0;
    std::string fault_;
};

} // namespace

std::string CheckIndexInvariants(Fileblock& fb, int index)
{
    return IndexWalk(fb, index).Run();
}
