#pragma once

// Rain and snow, the Doppler flow meter and the radar gauges: the weather category's
// precipitation and hydrology pages.

class PageCatalog;

void AddHydrologyPages(PageCatalog& catalog);
