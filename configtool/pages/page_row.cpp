/*
 * Gives the row enums their fixed lowercase names and recognises calibration labels by the words
 * in them. The name functions return string literals, so callers have nothing to free.
 */
#include "page_row.h"

const char* ValueTypeName(RowValueType type) {
    switch (type) {
        case RowValueType::S16:
            return "s16";
        case RowValueType::U16:
            return "u16";
        case RowValueType::S32:
            return "s32";
        case RowValueType::U32:
            return "u32";
        case RowValueType::F32:
            return "f32";
        case RowValueType::F64:
            return "f64";
        case RowValueType::Text:
            return "text";
        case RowValueType::Choice:
            return "choice";
        case RowValueType::Clock:
            return "clock";
    }
    // Reached only by a value outside the enumerators, which is then named like PageRow's default
    // type.
    return "u16";
}

const char* RowKindName(RowKind kind) {
    switch (kind) {
        case RowKind::Value:
            return "value";
        case RowKind::Parameter:
            return "parameter";
        case RowKind::Calibration:
            return "calibration";
        case RowKind::Clock:
            return "clock";
        case RowKind::Command:
            return "command";
    }
    return "value";
}

const char* RowAccessName(RowAccess access) {
    switch (access) {
        case RowAccess::Read:
            return "read";
        case RowAccess::Write:
            return "write";
        case RowAccess::ReadWrite:
            return "read_write";
    }
    return "read";
}

// A word counts anywhere in the label, so "温度校准值" matches through "校准". The search compares bytes,
// so labels must be in the same encoding as these literals; an empty label matches nothing.
bool IsCalibrationLabel(const std::string& label) {
    for (const char* word : {"校准", "偏移", "偏差", "修正", "标定", "斜率"}) {
        if (label.find(word) != std::string::npos)
            return true;
    }
    return false;
}
