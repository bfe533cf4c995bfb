#pragma once

#include <string>

// A label as a name: "风速：" and " 寄存器0: " name their fields as "风速" and "寄存器0".
std::string LabelWithoutColon(std::string label);
