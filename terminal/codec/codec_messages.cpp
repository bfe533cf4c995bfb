#include "codec_messages.h"

namespace skelmar::messages {

std::string TooLongMessage(std::size_t capacity) {
    return "数据过长,一帧最多" + std::to_string(capacity) + "字节";
}

}  // namespace skelmar::messages
