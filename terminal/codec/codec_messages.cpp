#include "codec_messages.h"

namespace skelmar::messages {

std::string TooLongMessage(std::size_t capacity) {
    return FillText(TRANSLATABLE("TerminalCore", "数据过长,一帧最多%1字节"),
                    {std::to_string(capacity)});
}

}  // namespace skelmar::messages
