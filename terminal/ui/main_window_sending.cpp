// What the window sends: the send area and the quick sends through the scheduler, and what
// the scheduler tells.

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <array>

#include "codec/frame.h"
#include "main_window.h"
#include "port/failure_text.h"
#include "quick_send_panel.h"
#include "save_dialog.h"
#include "show_data.h"
#include "shown_text.h"
#include "status_bar.h"
#include "terminal_view.h"

namespace skelmar {

void TForm1::Button_SendClick() {
    SendTypedFrame(CurrentTypedFrame(), true);
}

void TForm1::SendTypedFrame(const TypedFrame& typed, bool remember) {
    if (!scheduler_)
        return;
    ShowSendReply(scheduler_->Send(typed), typed, remember);
}

void TForm1::ShowSendReply(const SendScheduler::SendReply& reply, const TypedFrame& typed,
                           bool remember) {
    using Answer = SendScheduler::SendAnswer;
    switch (reply.answer) {
        case Answer::FileGoing:
            ShowMessage(tr("正在发送，请稍后再试"));
            return;
        case Answer::QueueFull:
            ShowMessage(tr("发送队列已满（最多 %1 帧），请稍后再试").arg(kSendQueueLength));
            return;
        case Answer::NotBuilt:
            if (!reply.problem.empty())
                ShowMessage(QString::fromStdString(reply.problem));
            return;
        case Answer::Started:
        case Answer::Queued:
        case Answer::PortClosed:
            break;
    }
    if (reply.frame.empty())
        return;  // a periodic turn that was skipped
    if (remember)
        history_.Add(typed);
    if (reply.answer == Answer::PortClosed) {
        // The frame is shown as it would have gone, after a note that it did not.
        ui_.RichEdit_Show->CaretToEnd();
        receiveDisplay_->ShowNote(ShownCoreText(kPortNotOpenNote).toStdString());
        receiveDisplay_->ShowSent(reply.frame, typed.hexMode, ui_.CheckBox_NewLine->isChecked(),
                                  Stamp());
        sentSinceLastReceive_ = true;
        ui_.RichEdit_Show->DocumentChanged();
    }
}

SendScheduler::Built TForm1::BuildTypedFrame(const TypedFrame& typed) const {
    // Line breaks typed in the send area are not sent; \CR and \LF are.
    QString text = QString::fromStdString(typed.text);
    text.remove('\n');
    text.remove('\r');
    const TextEncoding encoding = ChosenTextEncoding();
    const std::optional<std::string> bytes = EncodeTypedText(text.toStdString(), encoding);
    CheckSettings checks = typed.checks;
    const std::optional<std::string> final = EncodeTypedText(checks.Final, encoding);
    if (!bytes || !final) {
        return {
            {},
            tr("输入的文字含有无法用 %1 编码的字符").arg(TextEncodingName(encoding)).toStdString()};
    }
    checks.Final = *final;
    FrameInput input;
    input.hexMode = typed.hexMode;
    input.ignoreSpaces = typed.ignoreSpaces;
    input.spacesHexOnly = typed.spacesHexOnly;
    input.escapes = typed.escapes;
    input.lineEnding = typed.lineEnding;
    input.checkEnabled = typed.checkEnabled;
    std::array<std::uint8_t, kFrameBufferSize> buffer{};
    const ParseResult frame = BuildSendFrame(*bytes, input, checks, buffer);
    if (frame.count <= 0)
        return {{},
                frame.message.empty() ? std::string() : ShownCoreText(frame.message).toStdString()};
    return {std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + frame.count), {}};
}

void TForm1::ShowSendNote(const QString& note) {
    ui_.RichEdit_Show->CaretToEnd();
    receiveDisplay_->ShowNote(("\r\n" + note).toStdString());
    ui_.RichEdit_Show->DocumentChanged();
}

void TForm1::CheckBox_PeriodicClick() {
    if (!ui_.CheckBox_Periodic->isChecked()) {
        scheduler_->StopPeriodic();
        return;
    }
    // The first frame goes now, the next ones every interval, each with its checksum and
    // terminator worked out afresh from the send area.
    const TypedFrame typed = CurrentTypedFrame();
    ShowSendReply(scheduler_->StartPeriodic(std::chrono::milliseconds(ui_.SpinEdit_Period->value()),
                                            [this] { return CurrentTypedFrame(); }),
                  typed, true);
}

void TForm1::FrameSent(const FrameOutcome& outcome, bool hexMode) {
    ShowCounters();
    const std::size_t written = outcome.write.written;
    if (written == 0)
        return;
    // What reached the line is shown, also when the rest did not, stamped when it had gone:
    // data received while it was going out stands before it. It is echoed in the mode it was
    // typed in, whatever the display mode.
    ui_.RichEdit_Show->CaretToEnd();
    receiveDisplay_->ShowSent(std::span(outcome.frame).first(written), hexMode,
                              ui_.CheckBox_NewLine->isChecked(), Stamp(), outcome.frame.size());
    sentSinceLastReceive_ = true;
    sendEnd_ = outcome.end;
    ui_.RichEdit_Show->DocumentChanged();
}

void TForm1::FrameFailed(const FrameOutcome& outcome) {
    ShowMessage(
        tr("发送失败\n%1（%2）")
            .arg(SentCount(outcome), ShownCoreText(DescribePortFailure(outcome.write.reason))));
}

void TForm1::QueueDropped(std::size_t count) {
    ShowSendNote(tr("(排队的 %1 帧未发出)").arg(count));
}

void TForm1::NotBuilt(const std::string& problem) {
    ShowMessage(QString::fromStdString(problem));
}

void TForm1::PeriodicStopped() {
    ui_.CheckBox_Periodic->setChecked(false);
}

void TForm1::SequenceRunning(bool running) {
    ui_.Panel_QuickSend->ShowSequenceRunning(running);
}

void TForm1::FileProgress(std::size_t sent, std::size_t total) {
    ShowCounters();
    ui_.Panel_QuickSend->ShowFileProgress(true, sent, total);
}

void TForm1::FileStalled() {
    ShowSendNote(tr("(对方暂不接收，文件等待发送中；按\"停止\"结束)"));
}

// The file's end in the display: all of it, or how much went out before it stopped.
void TForm1::FileFinished(std::size_t sent, std::size_t total, const FrameOutcome* last) {
    ShowCounters();
    const QString text = sent >= total ? tr("(文件已发送 %1 字节)").arg(total)
                                       : tr("(文件未发完: 已发出 %1/%2 字节)").arg(sent).arg(total);
    ShowSendNote(text);
    ui_.Panel_QuickSend->ShowFileProgress(false, sent >= total ? 1 : 0, 1);
    // Stopped by the user (停止, or the port closed): no failure to tell.
    if (last && !last->write.ok() && !last->abandoned)
        ShowMessage(tr("发送失败\n%1（%2）")
                        .arg(text, ShownCoreText(DescribePortFailure(last->write.reason))));
}

void TForm1::LineBusy(bool busy) {
    ui_.Button_Send->setEnabled(!busy);
}

void TForm1::WakeAt(std::optional<SendScheduler::Clock::time_point> when) {
    if (!when) {
        Timer_Send->stop();
        return;
    }
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(*when - SendScheduler::Clock::now());
    Timer_Send->start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count())));
}

void TForm1::SendQuick(std::size_t index) {
    if (index >= kQuickSendCount || ui_.Panel_QuickSend->Frame(index).text.empty())
        return;
    SendTypedFrame(ui_.Panel_QuickSend->Frame(index), false);
}

void TForm1::Button_SequenceClick() {
    if (scheduler_->SequenceRunning()) {
        scheduler_->StopSequence();
        ui_.Panel_QuickSend->ShowSequenceRunning(false);
        return;
    }
    const SequenceParse parsed =
        ParseSequence(ui_.Panel_QuickSend->Edit_Sequence->text().toStdString());
    if (!parsed.error.empty()) {
        ShowMessage(ShownCoreText(parsed.errorText));
        return;
    }
    const SendScheduler::SequenceReply reply =
        scheduler_->StartSequence(parsed.steps, ui_.Panel_QuickSend->Sends(),
                                  ui_.Panel_QuickSend->CheckBox_Repeat->isChecked());
    switch (reply.answer) {
        case SendScheduler::SequenceAnswer::Started:
            break;
        case SendScheduler::SequenceAnswer::PortClosed:
            ShowMessage(tr("串口未打开"));
            break;
        case SendScheduler::SequenceAnswer::EmptySlot:
            ShowMessage(tr("序列中的快捷帧 %1 为空").arg(reply.slot));
            break;
        case SendScheduler::SequenceAnswer::NotBuilt:
            ShowMessage(tr("序列中的快捷帧 %1 无法发送：%2")
                            .arg(reply.slot)
                            .arg(QString::fromStdString(reply.problem)));
            break;
    }
}

void TForm1::Button_SendFileClick() {
    const QString title = tr("发送文件");
    const QString filter = tr("所有文件 (*)");
    const QString path =
        openFileHook ? openFileHook(title, filter) : ChooseOpenFile(this, title, filter);
    if (!path.isEmpty())
        SendFileFrom(path);
}

void TForm1::SendFileFrom(const QString& path) {
    // Asked before the file is read, which may be large.
    if (!PortOpen()) {
        ShowMessage(tr("串口未打开"));
        return;
    }
    if (scheduler_->Sending()) {
        ShowMessage(tr("正在发送，请稍后再试"));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(tr("无法读取文件"));
        return;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        ShowMessage(tr("文件为空"));
        return;
    }
    ShowSendNote(tr("(发送文件 %1，共 %2 字节)").arg(QFileInfo(path).fileName()).arg(bytes.size()));
    scheduler_->SendFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void TForm1::Button_StopFileClick() {
    scheduler_->StopFile();
}

// "已发出 3 字节，共 8 字节": how much of a frame the driver took.
QString TForm1::SentCount(const FrameOutcome& outcome) const {
    return tr("已发出 %1 字节，共 %2 字节").arg(outcome.write.written).arg(outcome.frame.size());
}

}  // namespace skelmar
