#pragma once

// Writing a file so that a crash or a full disk never leaves half of it: the text goes into a
// temporary file in the same folder, is flushed to the disk, and then takes the file's name in
// one step (rename on POSIX, MoveFileEx on Windows, both replacing an older file). One file
// per system: atomic_file_posix.cpp, atomic_file_win32.cpp.

#include <string>

// "" when the file now holds `text`, else the reason; a failure leaves any older file as it
// was and no temporary file behind. `path` is UTF-8.
std::string WriteFileAtomically(const std::string& path, const std::string& text);
