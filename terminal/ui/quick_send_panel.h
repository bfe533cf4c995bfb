#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "quick_sends.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace skelmar {

// The quick-send panel beside the display: twelve named frames, each sent with one click,
// stored from the send area (with its mode, check and terminator) and loaded back into it;
// a sequence of them with waits, once or repeated; and "发送文件…" with its progress.
class QuickSendPanel : public QWidget {
    Q_OBJECT
  public:
    explicit QuickSendPanel(QWidget* parent = nullptr);

    std::vector<QuickSend> Sends() const;
    void SetSends(const std::vector<QuickSend>& sends);
    const TypedFrame& Frame(std::size_t index) const { return frames_[index]; }
    void SetFrame(std::size_t index, const TypedFrame& frame);

    // The sequence controls show whether a sequence runs, the file controls a file's progress.
    void ShowSequenceRunning(bool running);
    void ShowFileProgress(bool sending, std::size_t done, std::size_t total);

    std::array<QPushButton*, kQuickSendCount> Buttons_Send;
    std::array<QLineEdit*, kQuickSendCount> Edits_Name;
    std::array<QLabel*, kQuickSendCount> Labels_Frame;
    std::array<QToolButton*, kQuickSendCount> Buttons_Store;
    std::array<QToolButton*, kQuickSendCount> Buttons_Load;
    QLineEdit* Edit_Sequence;
    QCheckBox* CheckBox_Repeat;
    QPushButton* Button_Sequence;
    QPushButton* Button_SendFile;
    QProgressBar* ProgressBar_File;
    QPushButton* Button_StopFile;

  signals:
    void SendRequested(std::size_t index);
    void StoreRequested(std::size_t index);
    void LoadRequested(std::size_t index);

  private:
    std::array<TypedFrame, kQuickSendCount> frames_;
};

}  // namespace skelmar
