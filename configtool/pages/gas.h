#pragma once

class PageCatalog;

// Adds the single-gas detector pages (CGasDetectorPage, one per member) to the catalog.
void AddGasPages(PageCatalog& catalog);
