#pragma once

// The "压力液位类" category: the general pressure/level transmitter (270), the 2088 pressure and
// level transmitters (272, 274), the capacitive level gauge (298) and the osmometer (300).

class PageCatalog;

void AddPressureLevelPages(PageCatalog& catalog);
