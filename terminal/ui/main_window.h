#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "codec/checksum.h"
#include "codec/escape_codec.h"
#include "codec/text_encoding.h"
#include "main_window_controls.h"
#include "pause_buffer.h"
#include "quick_sends.h"
#include "receive_display.h"
#include "send_history.h"
#include "send_scheduler.h"
#include "serial_session.h"
#include "session_log.h"
#include "settings/settings_store.h"
#include "settings/terminal_settings.h"
#include "traffic_counters.h"

class QPushButton;
class QTimer;

namespace skelmar {

class SettingsBinding;
class TForm3;

// TForm1, the main window of the terminal: line parameters, open and close, the send area,
// and the display of sent and received data with response times. It lays its controls out
// (main_window_layout.cpp) and wires them to the session, which owns the port, the send
// scheduler, which decides what goes out when, and the settings binding; its controls are
// its own (main_window_controls.h).
class TForm1 : public QWidget, private SendScheduler::Listener {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Event handlers, callable directly as a click would call them.
    void Button_OpenCloseClick();
    void Button_UseBaudRateClick();
    void ComboBox_DataBitsChange();
    void ComboBox_ParityChange();
    void ComboBox_StopBitsChange();
    void CheckBox_DTRClick();
    void CheckBox_RTSClick();
    void CheckBox_CheckClick();
    void CheckBox_ReturnClick();
    void Button_SendClick();
    void Button_ClearClick();
    void SpeedButton_PopupMenuClick();
    void MenuItem_SaveRtfClick();
    void MenuItem_SaveRegClick();
    void MenuItem_HelpClick();
    // Additions, all off by default.
    void CheckBox_PeriodicClick();
    void MenuItem_LogClick();
    // The quick-send panel: send slot i (0..11), run or stop the sequence, send a file.
    void SendQuick(std::size_t index);
    void Button_SequenceClick();
    void Button_SendFileClick();
    void SendFileFrom(const QString& path);
    void Button_StopFileClick();
    bool SendingFile() const { return scheduler_->SendingFile(); }
    void SetTextEncoding(TextEncoding encoding);
    void SetReceiveEncoding(ReceiveEncoding encoding);
    void SetDisplayLimit(int megabytes);

    // The two save commands after the file has been chosen.
    void SaveRtfTo(const QString& path);
    void SaveRegTo(const QString& path);
    // Takes the settings of a registry file written by the export.
    void MenuItem_LoadRegClick();
    void LoadRegFrom(const QString& path);

    // The state of the controls as it is stored between runs.
    TerminalSettings CurrentSettings() const;
    const CheckSettings& Checks() const { return checkSettings_; }
    TOrnComm& Port() { return session_->Port(); }
    const TrafficCounters& Counters() const { return session_->Counters(); }
    bool PortOpen() const;

    // Messages go to a modal box with the application title, or to this hook when set.
    std::function<void(const QString&)> messageHook;
    // Runs the checksum dialog; exec() when not set.
    std::function<void(TForm3&)> checkDialogHook;
    // Chooses a file for a save command (title, filter, default name); a dialog when not set.
    std::function<QString(const QString&, const QString&, const QString&)> saveFileHook;
    // Chooses a file to open (title, filter); a dialog when not set.
    std::function<QString(const QString&, const QString&)> openFileHook;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void ConnectHandlers();
    void FormCreate();
    void FormClose();
    // The settings binding, with what the window keeps of the settings itself.
    void BindSettings();
    void ApplySettings(const TerminalSettings& settings);
    // How typed text becomes bytes: as its menu says.
    TextEncoding ChosenTextEncoding() const;
    // The size of a first run: the smallest, made as high as the quick-send panel needs.
    QSize DefaultSize() const;
    // Puts the window and its splitter where they were left (a first run: centred).
    void PlaceWindow(const WindowPlacement& placement);
    void UpdateCheckCaption();
    // Shows the hint under the send area while the typed ASCII text loses spaces.
    void UpdateSpaceHint();
    // Opens the chosen port with the chosen settings (a serial server once it is connected).
    void OpenPort();
    // What the session reports: the port opened (again after a loss: the display says so),
    // could not be opened, was lost; data received.
    void PortOpened(bool reopened);
    void PortNotOpened(SerialSession::OpenFailure failure, const CoreText& reason);
    void LineLost(const CoreText& reason);
    void ReceivedData(const std::vector<std::uint8_t>& bytes,
                      std::chrono::steady_clock::time_point arrival);
    void ShowRefusal(SerialSession::Change change);
    // A note about the port in the display, on a line of its own, with the timestamp when
    // "时间戳" is on.
    void ShowPortNote(const QString& note);
    // A serial server's address goes to the front of the recent list the port box offers.
    void RememberRecentPort(const std::string& name);
    void UpdatePortControls();
    void SetDefaultButton(QPushButton* button);
    void ShowMessage(const QString& text);
    // A message the core composed, in the window's language.
    void ShowMessage(std::string_view text);
    bool ParseBaudRate(std::int32_t& value) const;
    // Sends a frame as typed with its own mode, check and terminator; remember puts it in the
    // send history.
    void SendTypedFrame(const TypedFrame& frame, bool remember);
    // Tells what became of a frame pressed: refused, not built, or shown unsent on a closed
    // port.
    void ShowSendReply(const SendScheduler::SendReply& reply, const TypedFrame& frame,
                       bool remember);
    // The bytes of a typed frame in the chosen text encoding, or why there are none (empty
    // for no reason worth a message).
    SendScheduler::Built BuildTypedFrame(const TypedFrame& typed) const;
    std::string Stamp() const;
    bool RecallHistory(bool older);
    TypedFrame CurrentTypedFrame() const;
    void ShowTypedFrame(const TypedFrame& frame);
    // A note about sending on a line of its own.
    void ShowSendNote(const QString& note);
    // "已发出 3 字节，共 8 字节": how much of a frame the driver took.
    QString SentCount(const FrameOutcome& outcome) const;

    // What the scheduler tells (SendScheduler::Listener).
    void FrameSent(const FrameOutcome& outcome, bool hexMode) override;
    void FrameFailed(const FrameOutcome& outcome) override;
    void QueueDropped(std::size_t count) override;
    void NotBuilt(const std::string& problem) override;
    void PeriodicStopped() override;
    void SequenceRunning(bool running) override;
    void FileProgress(std::size_t sent, std::size_t total) override;
    void FileStalled() override;
    void FileFinished(std::size_t sent, std::size_t total, const FrameOutcome* last) override;
    void LineBusy(bool busy) override;
    void WakeAt(std::optional<SendScheduler::Clock::time_point> when) override;
    // Received bytes through the display rules (interval, line breaks, colours).
    void ShowReceivedChunk(const std::vector<std::uint8_t>& bytes,
                           std::chrono::steady_clock::time_point arrival, const std::string& stamp);
    void SpeedButton_PauseClick();
    void ShowPauseStatus();
    void ApplyReceiveOptions();
    void ShowCounters();

    TForm1Ui ui_;
    std::unique_ptr<SettingsBinding> binding_;
    QTimer* Timer_Send;        // wakes the scheduler: the periodic send, a sequence's waits
    QTimer* Timer_ModemLines;  // reads the modem lines while the port is open
    QTimer* Timer_FlushHeld;   // shows a character that never completed as escapes
    // The message that the port was lost, while it is open; it goes by itself when the port
    // is reopened (a tool finds it by that name). Not shown when messageHook takes the
    // messages.
    QPointer<QMessageBox> Box_PortLost;
    std::unique_ptr<SerialSession> session_;
    std::unique_ptr<SendScheduler> scheduler_;  // writes to the session: gone before it
    SendHistory history_{kSendHistoryLength};
    PauseBuffer paused_;  // what arrives while "暂停显示" is down
    SessionLog log_;
    std::unique_ptr<ReceiveDisplay> receiveDisplay_;
    int displayLimitMB_ = TerminalSettings{}.DisplayLimitMB;
    CheckSettings checkSettings_;
    bool sentSinceLastReceive_ = false;
    std::chrono::steady_clock::time_point sendEnd_;
    int minFormWidth_ = 0;
    int minFormHeight_ = 0;
    QPushButton* defaultButton_ = nullptr;
    bool closed_ = false;
};

}  // namespace skelmar
