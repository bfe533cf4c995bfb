#include "main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include "check_dialog.h"
#include "codec/frame.h"
#include "local_time.h"
#include "port/port_name.h"
#include "port_combo.h"
#include "quick_send_panel.h"
#include "receive_options_bar.h"
#include "serial/network_address.h"
#include "settings/settings_store.h"
#include "settings_binding.h"
#include "show_data.h"
#include "shown_text.h"
#include "status_bar.h"
#include "terminal_view.h"

namespace skelmar {
namespace {

constexpr int kDesignWidth = 550;
constexpr int kDesignHeight = 299;
constexpr int kSendPanelHeight = 56;
// How long a character cut off at the end of a read waits for the rest of its bytes.
constexpr int kHeldCharacterMs = 100;

// The window's words outside its own member functions.
QString Tr(const char* text) {
    return QCoreApplication::translate("skelmar::TForm1", text);
}

// What the status bar says of the open port.
QString PortStatusText(const TOrnComm& port) {
    const QString name = QString::fromStdString(port.PortName());
    if (!port.OnNetwork())
        return Tr(QT_TRANSLATE_NOOP("skelmar::TForm1", "%1 已打开")).arg(name);
    return (port.LineFixed()
                ? Tr(QT_TRANSLATE_NOOP("skelmar::TForm1", "%1 已连接（原始 TCP，参数由服务器定）"))
                : Tr(QT_TRANSLATE_NOOP("skelmar::TForm1", "%1 已连接（RFC 2217）")))
        .arg(name);
}

// How often the modem lines are read while the port is open.
constexpr int kModemLinesMs = 200;
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    BuildControls();
    ui_.NameControls();
    BindSettings();
    // The port and what goes out on it; the session, gone last, puts the port back as found
    // also when the window was never closed.
    session_ = std::make_unique<SerialSession>();
    SendScheduler::Listener& told = *this;
    scheduler_ = std::make_unique<SendScheduler>(
        *session_, told, [this](const TypedFrame& frame) { return BuildTypedFrame(frame); },
        session_->Counters());
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
    connect(ui_.Button_OpenClose, &QPushButton::clicked, this, &TForm1::Button_OpenCloseClick);
    connect(ui_.Button_UseBaudRate, &QPushButton::clicked, this, &TForm1::Button_UseBaudRateClick);
    connect(ui_.ComboBox_DataBits, &QComboBox::activated, this, &TForm1::ComboBox_DataBitsChange);
    connect(ui_.ComboBox_Parity, &QComboBox::activated, this, &TForm1::ComboBox_ParityChange);
    connect(ui_.ComboBox_StopBits, &QComboBox::activated, this, &TForm1::ComboBox_StopBitsChange);
    connect(ui_.CheckBox_DTR, &QCheckBox::clicked, this, &TForm1::CheckBox_DTRClick);
    connect(ui_.CheckBox_RTS, &QCheckBox::clicked, this, &TForm1::CheckBox_RTSClick);
    connect(ui_.CheckBox_Check, &QCheckBox::clicked, this, &TForm1::CheckBox_CheckClick);
    connect(ui_.CheckBox_Return, &QCheckBox::clicked, this, &TForm1::CheckBox_ReturnClick);
    connect(ui_.Button_Send, &QPushButton::clicked, this, &TForm1::Button_SendClick);
    connect(ui_.Button_Clear, &QPushButton::clicked, this, &TForm1::Button_ClearClick);
    connect(ui_.SpeedButton_PopupMenu, &QToolButton::clicked, this,
            &TForm1::SpeedButton_PopupMenuClick);
    connect(ui_.MenuItem_SaveRtf, &QAction::triggered, this, &TForm1::MenuItem_SaveRtfClick);
    connect(ui_.MenuItem_SaveReg, &QAction::triggered, this, &TForm1::MenuItem_SaveRegClick);
    connect(ui_.MenuItem_Help, &QAction::triggered, this, &TForm1::MenuItem_HelpClick);
    connect(ui_.CheckBox_Periodic, &QCheckBox::clicked, this, &TForm1::CheckBox_PeriodicClick);
    connect(Timer_Send, &QTimer::timeout, this, [this] { scheduler_->Tick(); });
    connect(ui_.SpinEdit_Period, &QSpinBox::valueChanged, this,
            [this](int ms) { scheduler_->SetPeriod(std::chrono::milliseconds(ms)); });
    connect(ui_.MenuItem_Log, &QAction::triggered, this, &TForm1::MenuItem_LogClick);
    connect(Timer_ModemLines, &QTimer::timeout, this,
            [this] { ui_.StatusBar_Traffic->ShowModemLines(session_->ModemStatus()); });
    connect(ui_.StatusBar_Traffic->Button_ResetCounters, &QPushButton::clicked, this, [this] {
        session_->Counters() = {};
        ShowCounters();
    });
    connect(ui_.MenuItem_Reconnect, &QAction::toggled, this,
            [this](bool on) { session_->SetReconnect(on); });
    // What the session reports.
    connect(session_.get(), &SerialSession::StateChanged, this, &TForm1::UpdatePortControls);
    connect(session_.get(), &SerialSession::Opened, this, &TForm1::PortOpened);
    connect(session_.get(), &SerialSession::OpenFailed, this, &TForm1::PortNotOpened);
    connect(session_.get(), &SerialSession::Lost, this, &TForm1::LineLost);
    connect(session_.get(), &SerialSession::Received, this, &TForm1::ReceivedData);
    connect(session_.get(), &SerialSession::Written, this, [this](const FrameOutcome& outcome) {
        scheduler_->Written(outcome);
        ShowCounters();
    });
    // A lost port is looked for while the port box still names it.
    session_->stillWanted = [this](const std::string& port) {
        return ui_.ComboBox_Port->PortName().toStdString() == port;
    };
    connect(ui_.Panel_QuickSend, &QuickSendPanel::SendRequested, this, &TForm1::SendQuick);
    connect(ui_.Panel_QuickSend, &QuickSendPanel::StoreRequested, this, [this](std::size_t i) {
        const TypedFrame frame = CurrentTypedFrame();
        ui_.Panel_QuickSend->SetFrame(i, frame.text.empty() ? TypedFrame{} : frame);
    });
    connect(ui_.Panel_QuickSend, &QuickSendPanel::LoadRequested, this, [this](std::size_t i) {
        if (!ui_.Panel_QuickSend->Frame(i).text.empty())
            ShowTypedFrame(ui_.Panel_QuickSend->Frame(i));
    });
    connect(ui_.Panel_QuickSend->Button_Sequence, &QPushButton::clicked, this,
            &TForm1::Button_SequenceClick);
    connect(ui_.Panel_QuickSend->CheckBox_Repeat, &QCheckBox::toggled, this,
            [this](bool repeat) { scheduler_->SetSequenceRepeat(repeat); });
    connect(ui_.Panel_QuickSend->Button_SendFile, &QPushButton::clicked, this,
            &TForm1::Button_SendFileClick);
    connect(ui_.Panel_QuickSend->Button_StopFile, &QPushButton::clicked, this,
            &TForm1::Button_StopFileClick);
    connect(ui_.MenuItem_QuickPanel, &QAction::toggled, ui_.Panel_QuickSend, &QWidget::setVisible);
    for (std::size_t i = 0; i < 9; ++i) {
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] { SendQuick(i); });
    }
    connect(ui_.MenuItem_LoadReg, &QAction::triggered, this, &TForm1::MenuItem_LoadRegClick);
    // The display decodes received text as its menu says, however that was checked.
    for (QAction* item :
         {ui_.MenuItem_ReceiveNone, ui_.MenuItem_ReceiveGbk, ui_.MenuItem_ReceiveUtf8}) {
        connect(item, &QAction::toggled, this, [this](bool on) {
            if (on)
                ApplyReceiveOptions();
        });
    }
    connect(ui_.Bar_ReceiveOptions, &ReceiveOptionsBar::Changed, this,
            &TForm1::ApplyReceiveOptions);
    connect(Timer_FlushHeld, &QTimer::timeout, this, [this] {
        receiveDisplay_->Flush();
        ui_.RichEdit_Show->DocumentChanged();
    });
    for (QAction* action : ui_.MenuItems_DisplayLimit) {
        connect(action, &QAction::triggered, this,
                [this, action] { SetDisplayLimit(action->data().toInt()); });
    }
    connect(ui_.Memo_Send, &QPlainTextEdit::textChanged, this, &TForm1::UpdateSpaceHint);
    connect(ui_.SpeedButton_Pause, &QToolButton::toggled, this, &TForm1::SpeedButton_PauseClick);
    connect(ui_.SpeedButton_ShowHex, &QToolButton::toggled, ui_.Bar_ReceiveOptions,
            &ReceiveOptionsBar::SetHexShown);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             ui_.CheckBox_IgnoreSpace, ui_.CheckBox_SpacesHexOnly, ui_.SpeedButton_InputHex}) {
        connect(button, &QAbstractButton::toggled, this, &TForm1::UpdateSpaceHint);
    }
    // Which button Enter presses follows the focus: the baud field applies, the send area sends.
    ui_.Memo_Send->installEventFilter(this);
    ui_.ComboBox_BaudRate->installEventFilter(this);
    ui_.ComboBox_BaudRate->lineEdit()->installEventFilter(this);
}

void TForm1::FormCreate() {
    receiveDisplay_ = std::make_unique<ReceiveDisplay>(ui_.RichEdit_Show->Document());
    receiveDisplay_->SetTranslator(CoreTranslator());
    ui_.RichEdit_Show->Document().onAppend = [this](std::string_view text) {
        log_.Append(text, std::chrono::system_clock::now());
    };

    const QSize hint = minimumSizeHint();
    resize(std::max(kDesignWidth, hint.width()), std::max(kDesignHeight, hint.height()));
    minFormWidth_ = width();
    minFormHeight_ = height();
    setMinimumSize(minFormWidth_, minFormHeight_);  // FormCanResize: never below the first size

    if (PortComboBox::FixedComList()) {
        ui_.ComboBox_Port->setCurrentIndex(0);
    } else if (ui_.ComboBox_Port->count() > 0) {
        ui_.ComboBox_Port->setCurrentIndex(0);
    } else {
        ui_.ComboBox_Port->SetPortName(QString::fromStdString(PortNameForNumber(1)));
    }
    ui_.ComboBox_DataBits->setCurrentIndex(3);
    ui_.ComboBox_Parity->setCurrentIndex(0);
    ui_.ComboBox_StopBits->setCurrentIndex(0);
    checkSettings_ = CheckSettings{};

    TerminalSettings settings = CurrentSettings();
    LoadSettings(*OpenSettingsStore(), settings);
    ApplySettings(settings);

    UpdateCheckCaption();
    UpdateSpaceHint();
    sentSinceLastReceive_ = false;
    // Neither the send area nor the display can be dragged smaller than the send area is now.
    ui_.Panel3->setMinimumHeight(kSendPanelHeight);
    ui_.Panel4->setMinimumHeight(kSendPanelHeight);
    ui_.Splitter1->setSizes(
        {kSendPanelHeight, std::max(kSendPanelHeight, ui_.Splitter1->height())});
    SetDefaultButton(ui_.Button_Send);
    UpdatePortControls();
    PlaceWindow(LoadWindowPlacement(*OpenSettingsStore()));
}

QSize TForm1::DefaultSize() const {
    // The rows above and below the splitter, the send area as designed and a display as high
    // as the quick-send panel needs to show all of its slots.
    int rest = 0;
    for (int i = 0; i < layout()->count(); ++i) {
        if (layout()->itemAt(i)->widget() != ui_.Splitter1)
            rest += layout()->itemAt(i)->sizeHint().height();
    }
    const QMargins around = ui_.Panel4->layout()->contentsMargins();
    const int display = ui_.Panel_QuickSend->sizeHint().height() + around.top() + around.bottom();
    const int height = rest + kSendPanelHeight + ui_.Splitter1->handleWidth() + display;
    return {minFormWidth_, std::max(minFormHeight_, height)};
}

void TForm1::PlaceWindow(const WindowPlacement& placement) {
    if (!placement.splitter.isEmpty())
        ui_.Splitter1->restoreState(placement.splitter);
    // Where it was left; the first time, or when that record is unusable, at the default size
    // in the middle of the screen.
    if (!placement.geometry.isEmpty() && restoreGeometry(placement.geometry))
        return;
    resize(DefaultSize());
    if (const QScreen* shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm1::BindSettings() {
    binding_ = std::make_unique<SettingsBinding>(ui_);
    // What no control holds.
    binding_->Add([this](const TerminalSettings& s) { checkSettings_ = s.Checksum; },
                  [this](TerminalSettings& s) { s.Checksum = checkSettings_; });
    binding_->Add([this](const TerminalSettings& s) { SetDisplayLimit(s.DisplayLimitMB); },
                  [this](TerminalSettings& s) { s.DisplayLimitMB = displayLimitMB_; });
    binding_->Add([this](const TerminalSettings& s) { history_.SetFrames(s.SendHistory); },
                  [this](TerminalSettings& s) { s.SendHistory = history_.Frames(); });
}

void TForm1::ApplySettings(const TerminalSettings& settings) {
    binding_->Show(settings);
    // What follows the controls without a signal of theirs.
    UpdateCheckCaption();
    ApplyReceiveOptions();
}

TerminalSettings TForm1::CurrentSettings() const {
    return binding_->Read();
}

bool TForm1::PortOpen() const {
    return session_->IsOpen();
}

void TForm1::ShowMessage(const QString& text) {
    if (messageHook) {
        messageHook(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, "Skelmar", text, QMessageBox::Ok, this);
    box.exec();
}

void TForm1::ShowMessage(std::string_view text) {
    ShowMessage(ShownCoreText(text));
}

bool TForm1::ParseBaudRate(std::int32_t& value) const {
    bool ok = false;
    value = ui_.ComboBox_BaudRate->currentText().trimmed().toInt(&ok, 10);
    return ok;
}

void TForm1::Button_OpenCloseClick() {
    if (PortOpen()) {
        // A frame cut short by the closing is told before anything that follows the closing.
        const std::optional<FrameOutcome> cutShort = scheduler_->Closing();
        session_->Close();
        if (cutShort)
            ShowMessage(tr("发送失败\n%1（串口已关闭）").arg(SentCount(*cutShort)));
    } else {
        OpenPort();
    }
    UpdatePortControls();
}

void TForm1::OpenPort() {
    LineRequest request;
    std::int32_t baud = 0;
    request.baudRate = ParseBaudRate(baud) ? std::optional(baud) : std::nullopt;
    request.port = ui_.ComboBox_Port->PortName().toStdString();
    request.dataBits = static_cast<std::uint8_t>(ui_.ComboBox_DataBits->currentIndex() + 5);
    request.parity = static_cast<std::uint8_t>(ui_.ComboBox_Parity->currentIndex());
    request.stopBits = static_cast<std::uint8_t>(ui_.ComboBox_StopBits->currentIndex());
    request.dtr = ui_.CheckBox_DTR->isChecked();
    request.rts = ui_.CheckBox_RTS->isChecked();
    session_->Open(request);
}

void TForm1::PortOpened(bool reopened) {
    if (reopened) {
        ShowPortNote(tr("(串口已重新打开)"));
        delete Box_PortLost;  // the message goes by itself (the pointer goes with it)
        return;
    }
    if (session_->Port().OnNetwork())
        RememberRecentPort(session_->Port().PortName());
}

void TForm1::PortNotOpened(SerialSession::OpenFailure failure, const CoreText& reason) {
    switch (failure) {
        case SerialSession::OpenFailure::NotOpened:
            ShowMessage(tr("打开串口失败\n%1").arg(ShownCoreText(reason)));
            break;
        case SerialSession::OpenFailure::BaudRateInvalid:
            ShowMessage(tr("波特率输入错误"));
            break;
        case SerialSession::OpenFailure::SettingsRefused:
            ShowMessage(tr("参数组合错误,打开串口失败"));
            break;
    }
}

void TForm1::RememberRecentPort(const std::string& name) {
    ui_.ComboBox_Port->SetRecent(serial::WithRecentPort(ui_.ComboBox_Port->Recent(), name));
}

void TForm1::UpdatePortControls() {
    if (session_->CurrentState() == SerialSession::State::Connecting) {
        ui_.Button_OpenClose->setText(tr("正在连接…"));
        ui_.Button_OpenClose->setEnabled(false);
        ui_.ComboBox_Port->setEnabled(false);
        ui_.StatusBar_Traffic->ShowPort(
            tr("正在连接 %1 …").arg(QString::fromStdString(session_->Request().port)));
        return;
    }
    const bool open = PortOpen();
    ui_.Button_OpenClose->setText(open ? tr("关闭串口") : tr("打开串口"));
    ui_.Button_OpenClose->setEnabled(true);
    ui_.ComboBox_Port->setEnabled(!open);
    ui_.StatusBar_Traffic->ShowPort(open ? PortStatusText(session_->Port()) : QString());
    if (open) {
        ui_.Memo_Send->setFocus();
        if (!Timer_ModemLines->isActive())
            Timer_ModemLines->start(kModemLinesMs);
    } else {
        Timer_ModemLines->stop();
    }
    ui_.StatusBar_Traffic->ShowModemLines(session_->ModemStatus());
}

void TForm1::Button_UseBaudRateClick() {
    std::int32_t baud = 0;
    if (!ParseBaudRate(baud)) {
        ShowMessage(tr("波特率输入错误"));
        return;
    }
    switch (session_->SetBaudRate(baud)) {
        case SerialSession::Change::LineFixed:
            ShowMessage(tr("原始 TCP 连接的波特率由服务器设定，此处无法更改"));
            break;
        case SerialSession::Change::Refused:
            ShowMessage(tr("不支持的参数组合,修改失败"));
            break;
        case SerialSession::Change::Applied:
        case SerialSession::Change::Stored:
            break;
    }
}

void TForm1::ComboBox_DataBitsChange() {
    ShowRefusal(session_->SetDataBits(
        static_cast<std::uint8_t>(ui_.ComboBox_DataBits->currentIndex() + 5)));
}

void TForm1::ComboBox_ParityChange() {
    ShowRefusal(
        session_->SetParity(static_cast<std::uint8_t>(ui_.ComboBox_Parity->currentIndex())));
}

void TForm1::ComboBox_StopBitsChange() {
    ShowRefusal(
        session_->SetStopBits(static_cast<std::uint8_t>(ui_.ComboBox_StopBits->currentIndex())));
}

// The list keeps the refused choice; the port keeps its previous settings.
void TForm1::ShowRefusal(SerialSession::Change change) {
    if (change == SerialSession::Change::Refused)
        ShowMessage(tr("不支持的参数组合,修改失败"));
}

void TForm1::CheckBox_DTRClick() {
    session_->SetDTR(ui_.CheckBox_DTR->isChecked());
}

void TForm1::CheckBox_RTSClick() {
    session_->SetRTS(ui_.CheckBox_RTS->isChecked());
}

void TForm1::CheckBox_CheckClick() {
    // The dialog comes only when the user checks the box; leaving it without OK unchecks it.
    if (ui_.CheckBox_Check->isChecked() && isVisible()) {
        TForm3 dialog(checkSettings_, this);
        dialog.messageHook = messageHook;
        // A terminator the chosen escapes cannot read would fail every send: refused at OK.
        dialog.finalCheck = [this](const std::string& final) {
            const bool c = ui_.CheckBox_CEscapes->isChecked();
            const std::string problem =
                TerminatorProblem(final, ui_.CheckBox_IgnoreSpace->isChecked(),
                                  c ? EscapeStyle::C : EscapeStyle::Classic);
            if (problem.empty())
                return QString();
            return tr("%1\n所选的转义方式（%2）无法发送结束符中的转义符，请修改。")
                .arg(ShownCoreText(problem), c ? tr("C 风格转义") : tr("反斜杠转义"));
        };
        if (checkDialogHook) {
            checkDialogHook(dialog);
        } else {
            dialog.exec();
        }
        if (dialog.Tag() == 1)
            checkSettings_ = dialog.Result();
        ui_.CheckBox_Check->setChecked(dialog.Tag() == 1);
    }
    UpdateCheckCaption();
}

void TForm1::UpdateCheckCaption() {
    ui_.CheckBox_Check->setText(
        ShownCoreText(CheckCaption(ui_.CheckBox_Check->isChecked(), checkSettings_)));
}

void TForm1::UpdateSpaceHint() {
    // The choice matters only while spaces are dropped at all.
    ui_.CheckBox_SpacesHexOnly->setEnabled(ui_.CheckBox_IgnoreSpace->isChecked());
    FrameInput input;
    input.hexMode = ui_.SpeedButton_InputHex->isChecked();
    input.ignoreSpaces = ui_.CheckBox_IgnoreSpace->isChecked();
    input.spacesHexOnly = ui_.CheckBox_SpacesHexOnly->isChecked();
    ui_.Label_SpaceHint->setVisible(
        DropsAsciiSpaces(ui_.Memo_Send->toPlainText().toStdString(), input));
}

void TForm1::CheckBox_ReturnClick() {
    // Nothing to set here: the send area's key filter reads the box at each Enter.
}

void TForm1::SetDefaultButton(QPushButton* button) {
    defaultButton_ = button;
    ui_.Button_Send->setDefault(button == ui_.Button_Send);
    ui_.Button_UseBaudRate->setDefault(button == ui_.Button_UseBaudRate);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == ui_.Memo_Send)
            SetDefaultButton(ui_.Button_Send);  // Memo_SendEnter
        if (watched == ui_.ComboBox_BaudRate || watched == ui_.ComboBox_BaudRate->lineEdit()) {
            SetDefaultButton(ui_.Button_UseBaudRate);  // ComboBox_BaudRateEnter
        }
    }
    if (watched == ui_.Memo_Send && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Up on the first line and Down on the last recall the frames sent before.
        const QTextCursor cursor = ui_.Memo_Send->textCursor();
        if (key->modifiers() == Qt::NoModifier &&
            ((key->key() == Qt::Key_Up && cursor.blockNumber() == 0 && RecallHistory(true)) ||
             (key->key() == Qt::Key_Down &&
              cursor.blockNumber() == ui_.Memo_Send->document()->blockCount() - 1 &&
              RecallHistory(false))))
            return true;
        if (IsEnter(key)) {
            const bool ctrl = key->modifiers() & Qt::ControlModifier;
            if (ui_.CheckBox_Return->isChecked() && !ctrl) {
                if (defaultButton_)
                    defaultButton_->click();
            } else {
                ui_.Memo_Send->insertPlainText("\n");
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere else presses the default button, as in a dialog.
    if (IsEnter(event) && defaultButton_ && defaultButton_->isEnabled()) {
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

std::string TForm1::Stamp() const {
    if (!ui_.CheckBox_Timestamps->isChecked())
        return {};
    return TimestampText(LocalTimeOfDay(std::chrono::system_clock::now()));
}

bool TForm1::RecallHistory(bool older) {
    const std::optional<TypedFrame> frame =
        older ? history_.Older(CurrentTypedFrame()) : history_.Newer();
    if (!frame)
        return false;
    ShowTypedFrame(*frame);
    ui_.Memo_Send->moveCursor(older ? QTextCursor::Start : QTextCursor::End);
    return true;
}

TypedFrame TForm1::CurrentTypedFrame() const {
    TypedFrame frame;
    frame.text = ui_.Memo_Send->toPlainText().toStdString();
    frame.hexMode = ui_.SpeedButton_InputHex->isChecked();
    frame.ignoreSpaces = ui_.CheckBox_IgnoreSpace->isChecked();
    frame.spacesHexOnly = ui_.CheckBox_SpacesHexOnly->isChecked();
    frame.escapes = ui_.CheckBox_CEscapes->isChecked() ? EscapeStyle::C : EscapeStyle::Classic;
    frame.lineEnding = static_cast<LineEnding>(ui_.ComboBox_LineEnding->currentIndex());
    frame.checkEnabled = ui_.CheckBox_Check->isChecked();
    frame.checks = checkSettings_;
    return frame;
}

// The send area and the controls that decide the bytes, as they were for the frame.
void TForm1::ShowTypedFrame(const TypedFrame& frame) {
    ui_.Memo_Send->setPlainText(QString::fromStdString(frame.text));
    (frame.hexMode ? ui_.SpeedButton_InputHex : ui_.SpeedButton_InputAsc)->setChecked(true);
    ui_.CheckBox_IgnoreSpace->setChecked(frame.ignoreSpaces);
    ui_.CheckBox_SpacesHexOnly->setChecked(frame.spacesHexOnly);
    ui_.CheckBox_CEscapes->setChecked(frame.escapes == EscapeStyle::C);
    ui_.ComboBox_LineEnding->setCurrentIndex(static_cast<int>(frame.lineEnding));
    ui_.CheckBox_Check->setChecked(frame.checkEnabled);
    if (frame.checkEnabled)
        checkSettings_ = frame.checks;
    UpdateCheckCaption();
}

void TForm1::SetReceiveEncoding(ReceiveEncoding encoding) {
    (encoding == ReceiveEncoding::Utf8  ? ui_.MenuItem_ReceiveUtf8
     : encoding == ReceiveEncoding::Gbk ? ui_.MenuItem_ReceiveGbk
                                        : ui_.MenuItem_ReceiveNone)
        ->setChecked(true);
}

void TForm1::ShowCounters() {
    ui_.StatusBar_Traffic->ShowCounters(session_->Counters());
}

void TForm1::ApplyReceiveOptions() {
    receiveDisplay_->SetFraming(ui_.Bar_ReceiveOptions->Framing(), ui_.Bar_ReceiveOptions->Gap());
    receiveDisplay_->SetHexRows(ui_.Bar_ReceiveOptions->CheckBox_HexView->isChecked());
    const ReceiveEncoding encoding = ui_.MenuItem_ReceiveUtf8->isChecked()  ? ReceiveEncoding::Utf8
                                     : ui_.MenuItem_ReceiveGbk->isChecked() ? ReceiveEncoding::Gbk
                                                                            : ReceiveEncoding::None;
    if (encoding != receiveDisplay_->Encoding()) {
        receiveDisplay_->SetEncoding(encoding);
        ui_.RichEdit_Show->DocumentChanged();
    }
}

void TForm1::SetTextEncoding(TextEncoding encoding) {
    (encoding == TextEncoding::Utf8 ? ui_.MenuItem_Utf8 : ui_.MenuItem_Gbk)->setChecked(true);
}

TextEncoding TForm1::ChosenTextEncoding() const {
    return ui_.MenuItem_Utf8->isChecked() ? TextEncoding::Utf8 : TextEncoding::Gbk;
}

// Applies from the next text shown: the oldest lines go once the display has grown past it.
void TForm1::SetDisplayLimit(int megabytes) {
    displayLimitMB_ = megabytes;
    ui_.RichEdit_Show->Document().SetLimit(static_cast<std::size_t>(megabytes) << 20);
    for (QAction* action : ui_.MenuItems_DisplayLimit)
        action->setChecked(action->data().toInt() == megabytes);
}

void TForm1::ReceivedData(const std::vector<std::uint8_t>& batch,
                          std::chrono::steady_clock::time_point arrival) {
    ShowCounters();
    if (ui_.SpeedButton_Pause->isChecked()) {
        // Dropped, as the pause has always done, unless the user asked to keep it.
        paused_.Take({batch, arrival, Stamp()}, ui_.CheckBox_PauseKeep->isChecked());
        ShowPauseStatus();
        return;
    }
    ShowReceivedChunk(batch, arrival, Stamp());
}

void TForm1::ShowReceivedChunk(const std::vector<std::uint8_t>& batch,
                               std::chrono::steady_clock::time_point arrival,
                               const std::string& stamp) {
    ReceiveDisplay::Received received;
    received.bytes = batch;
    received.arrival = arrival;
    received.hex = ui_.SpeedButton_ShowHex->isChecked();
    received.newLine = ui_.CheckBox_NewLine->isChecked();
    received.replyStart = sentSinceLastReceive_;
    if (sentSinceLastReceive_ && ui_.CheckBox_ShowTime->isChecked()) {
        // From the end of transmission to the first byte seen, in whole milliseconds.
        const auto elapsed = std::chrono::floor<std::chrono::milliseconds>(arrival - sendEnd_);
        received.intervalMs =
            static_cast<std::uint32_t>(std::max<std::int64_t>(0, elapsed.count()));
    }
    received.stamp = stamp;
    session_->Counters().receivedFrames += receiveDisplay_->ShowReceived(received);
    ShowCounters();
    sentSinceLastReceive_ = false;
    if (receiveDisplay_->Holding())
        Timer_FlushHeld->start(kHeldCharacterMs);
    ui_.RichEdit_Show->DocumentChanged();
}

void TForm1::SpeedButton_PauseClick() {
    if (!ui_.SpeedButton_Pause->isChecked()) {
        // What was kept goes to the display now, in the order it came.
        for (const PauseBuffer::Chunk& chunk : paused_.Release())
            ShowReceivedChunk(chunk.bytes, chunk.arrival, chunk.stamp);
    }
    ShowPauseStatus();
}

void TForm1::ShowPauseStatus() {
    if (!ui_.SpeedButton_Pause->isChecked()) {
        ui_.StatusBar_Traffic->ShowPause({});
        return;
    }
    const std::size_t kept = paused_.KeptBytes();
    const std::size_t dropped = paused_.DroppedBytes();
    if (!ui_.CheckBox_PauseKeep->isChecked() || (kept == 0 && dropped > 0)) {
        ui_.StatusBar_Traffic->ShowPause(tr("暂停中：未显示 %1 字节").arg(dropped));
    } else if (dropped == 0) {
        ui_.StatusBar_Traffic->ShowPause(tr("暂停中：已保留 %1 字节，松开后显示").arg(kept));
    } else {
        ui_.StatusBar_Traffic->ShowPause(
            tr("暂停中：已保留 %1 字节（已满 1 MB），未显示 %2 字节").arg(kept).arg(dropped));
    }
}

void TForm1::LineLost(const CoreText& reason) {
    // What the closing cut short is told before the loss.
    const std::optional<FrameOutcome> cutShort = scheduler_->Closing();
    ShowCounters();
    // Also in the display, so that a log of the session shows where the line went.
    ShowPortNote(tr("(串口已断开)"));
    const QString text = tr("串口已断开\n%1").arg(ShownCoreText(reason)) +
                         (cutShort ? "\n" + SentCount(*cutShort) : QString());
    // Not modal: the session goes on looking for the port, and the box goes when it is back.
    delete Box_PortLost;  // an earlier one
    Box_PortLost = new QMessageBox(QMessageBox::NoIcon, "Skelmar", text, QMessageBox::Ok, this);
    Box_PortLost->setObjectName("Box_PortLost");
    Box_PortLost->setAttribute(Qt::WA_DeleteOnClose);
    if (messageHook)
        messageHook(text);
    else
        Box_PortLost->open();
}

void TForm1::ShowPortNote(const QString& note) {
    ui_.RichEdit_Show->CaretToEnd();
    receiveDisplay_->ShowNote("\r\n" + Stamp() + note.toStdString());
    ui_.RichEdit_Show->DocumentChanged();
}

void TForm1::Button_ClearClick() {
    receiveDisplay_->Clear();
    ui_.RichEdit_Show->Clear();
}

void TForm1::SpeedButton_PopupMenuClick() {
    ui_.PopupMenu1->popup(
        ui_.SpeedButton_PopupMenu->mapToGlobal(QPoint(-100, ui_.SpeedButton_PopupMenu->height())));
}

void TForm1::FormClose() {
    if (closed_)
        return;
    closed_ = true;
    Timer_Send->stop();
    session_->Close();  // the port put back as found
    const std::unique_ptr<QSettings> store = OpenSettingsStore();
    SaveSettings(*store, CurrentSettings());
    SaveWindowPlacement(*store, {saveGeometry(), ui_.Splitter1->saveState()});
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

}  // namespace skelmar
