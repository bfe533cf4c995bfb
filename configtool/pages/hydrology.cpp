/*
 * Fills the catalog with rain pages first, then Doppler, then radar.
 */
#include "hydrology.h"

#include "doppler.h"
#include "radar.h"
#include "rain.h"

void AddHydrologyPages(PageCatalog& catalog) {
    AddRainPages(catalog);
    AddDopplerPages(catalog);
    AddRadarPages(catalog);
}
