// ravelto_setup_table FILE: writes the table of every page's parameter rows.

#include <fstream>
#include <iostream>

#include "setup_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ravelto_setup_table FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << SetupRowsTable();
    return out ? 0 : 1;
}
