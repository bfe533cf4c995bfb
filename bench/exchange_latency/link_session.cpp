#include "link_session.h"

#include "link/link_state.h"
#include "link/receive_thread.h"

serial::Status OpenLink(const std::string& path, std::uint32_t baudRate, std::uint8_t address) {
    ResetLink();
    g_deviceAddress = address;
    g_port.SetParams(path, 8, 0, 0, baudRate);
    if (!g_port.Open())
        return serial::Status::Fail("cannot open " + path + ": " + g_port.LastError());
    StartReceiveThread();
    return serial::Status::Ok();
}

void CloseLink() {
    g_port.Close();
    StopReceiveThread();
}
