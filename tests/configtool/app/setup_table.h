#pragma once

// The parameter rows of every page as a Markdown table, for docs/SETUP_ROWS.md: written by
// ravelto_setup_table, and compared with the file checked in by the app suite.

#include <string>

std::string SetupRowsTable();
