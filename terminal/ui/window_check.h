#pragma once

#include <QString>

namespace skelmar {

class TForm1;

// The check run of skelmar (skelmar --check-run PORT FOLDER): opens PORT at the baud rate
// shown, chooses CRC16 without a terminator in the redundancy check dialog, sends the frame
// 01 03 00 00 00 01 typed as HEX, exports the settings to FOLDER/Skelmar.reg and reports, in
// FOLDER/report.txt, the line settings, the messages that came up and what the display shows.
// Returns the exit code of checkrun::Run::Finish; the settings are stored when the window
// closes afterwards, as always.
int RunWindowCheck(TForm1& window, const QString& port, const QString& folder);

}  // namespace skelmar
