/*
 * Adds a page to a path only after checking its depth and looking for a repeat, so child links
 * that loop end the descent with an error.
 */
#include "engine/btree_path.h"

#include "engine/status.h"

bool TreePath::Push(int32_t page, int item)
{
    if (depth_ >= kMaxHeight || Contains(page)) {
        SetIsamError(isamerr::Damaged);
        return false;
    }
    steps_[depth_] = CursorStep{page, static_cast<uint8_t>(item)};
    ++depth_;
    return true;
}

bool TreePath::Contains(int32_t page) const
{
    for (int level = 0; level < depth_; ++level)
        if (steps_[static_cast<size_t>(level)].page == page)
            return true;
    return false;
}
