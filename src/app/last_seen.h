// Where a bot last saw each of its threats, kept from one frame to the next: a list sorted by
// the threat's key, looked up by halving.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tf {

// Leaves one entry per key (an entry's .first), the last one written, as a map assigned in the
// list's order would hold, sorted by `less` for the next frame's look-ups.
template <class Entry, class Less>
void keepLastOfEach(std::vector<Entry>& seen, Less less) {
    std::stable_sort(seen.begin(), seen.end(), less);
    size_t kept = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (kept > 0 && seen[kept - 1].first == seen[i].first)
            seen[kept - 1] = seen[i];
        else
            seen[kept++] = seen[i];
    }
    seen.resize(kept);
}

}  // namespace tf
