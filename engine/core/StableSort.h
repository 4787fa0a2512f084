#pragma once

#include <algorithm>
#include <iterator>

namespace engine {

// A stable sort that never touches the heap (std::stable_sort asks for a scratch buffer on every
// call). Each element is moved into place behind the last one not after it: few comparisons, and
// moves that stay cheap for the short lists of a frame (canvases, hits under a pointer).
template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        if (!less(*i, *std::prev(i))) continue;  // already in place
        It at = std::upper_bound(first, i, *i, less);
        std::rotate(at, i, std::next(i));
    }
}

}  // namespace engine
