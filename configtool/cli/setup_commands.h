#pragma once

// ravelto-cli save, restore and clone: a page's setup read from a device into a file, and a
// file brought back to one device or to several on one bus.

#include <ostream>
#include <string>

#include "line_args.h"

int RunSave(const LineArgs& line, int page, const std::string& file, std::ostream& out,
            std::ostream& err);
// dryRun: the differences are printed and nothing is written.
int RunRestore(const LineArgs& line, const std::string& file, bool dryRun, std::ostream& out,
               std::ostream& err);
int RunClone(const LineArgs& line, const std::string& addresses, const std::string& file,
             bool includeCalibration, std::ostream& out, std::ostream& err);
