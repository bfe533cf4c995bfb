#include "link_session.h"

serial::Status OpenLink(CLink& link, const std::string& path, std::uint32_t baudRate,
                        std::uint8_t address) {
    link.SetAddress(address);
    link.Port().SetParams(path, 8, 0, 0, baudRate);
    if (!link.Open())
        return serial::Status::Fail("cannot open " + path + ": " + link.Port().LastError());
    return serial::Status::Ok();
}
