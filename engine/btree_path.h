// A path through an index's tree from the root down: per level the page and
// the item taken there. The cursor of an index is such a path (kept in its
// key descriptor); insertion and deletion keep one of their own.
//
// A tree is at most kMaxHeight levels high, and no page can lie twice on one
// path; a file that says otherwise is damaged.
#pragma once

#include "engine/fileblock.h"

#include <array>
#include <cstdint>

using PathSteps = std::array<CursorStep, kMaxHeight>;

class TreePath {
public:
    TreePath(PathSteps& steps, uint8_t& depth) : steps_(steps), depth_(depth) {}

    // False (10170) when the path would pass kMaxHeight levels or the page is already on it.
    bool Push(int32_t page, int item);
    bool Contains(int32_t page) const;
    void Pop() { --depth_; }
    void Clear() { depth_ = 0; }

    int Depth() const { return depth_; }
    CursorStep& At(int level) { return steps_[static_cast<size_t>(level)]; }
    CursorStep& Top() { return At(depth_ - 1); }

private:
    PathSteps& steps_;
    uint8_t& depth_;
};

// A path of its own for one tree operation.
struct LocalPath {
    PathSteps steps{};
    uint8_t depth = 0;
    TreePath path{steps, depth};

    LocalPath() = default;
    LocalPath(const LocalPath&) = delete;
    LocalPath& operator=(const LocalPath&) = delete;
};

inline TreePath CursorPath(KeyDescriptor& d)
{
    return TreePath(d.path, d.depth);
}
