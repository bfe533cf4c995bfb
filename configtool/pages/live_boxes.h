#pragma once

#include <string>

// The live box of every device page that the one-second timer refreshes: control id and
// caption. Pages not listed have no live refresh.
struct LiveBoxEntry {
    int page;
    int box;
    const char* caption;
};

// The entry of a page, or nullptr.
const LiveBoxEntry* FindLiveBox(int page);
