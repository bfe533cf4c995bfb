#pragma once

#include <string>

// The live box of every device page that the one-second timer refreshes: control id and
// caption, as each page's description states it. Pages without one have no live refresh.
struct LiveBoxEntry {
    int page;
    int box;
    std::string caption;
};

// The entry of a page, or nullptr.
const LiveBoxEntry* FindLiveBox(int page);
