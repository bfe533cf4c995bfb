#pragma once

// The controls of the main window (TForm1), which keeps them to itself. Each carries its name
// as its object name, so that a tool driving the window from outside (the check run, the
// tests, the window pictures) finds it with FindControls, as it would find it by name in any
// Qt window, and the settings binding is handed them by the window.

#include <QObject>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;
class QWidget;

namespace skelmar {

class PortComboBox;
class QuickSendPanel;
class ReceiveOptionsBar;
class TerminalStatusBar;
class TerminalView;

// clang-format off
// Every control once: its kind and its name.
#define SKELMAR_TFORM1_CONTROLS(X)                                                              \
    /* Panel1: the line */                                                                      \
    X(QLabel, Label_Port)                                                                       \
    X(PortComboBox, ComboBox_Port)                                                              \
    X(QLabel, Label_BaudRate)                                                                   \
    X(QComboBox, ComboBox_BaudRate)                                                             \
    X(QPushButton, Button_UseBaudRate)                                                          \
    X(QCheckBox, CheckBox_DTR)                                                                  \
    X(QCheckBox, CheckBox_RTS)                                                                  \
    X(QPushButton, Button_OpenClose)                                                            \
    X(QLabel, Label_DataBits)                                                                   \
    X(QComboBox, ComboBox_DataBits)                                                             \
    X(QLabel, Label_Parity)                                                                     \
    X(QComboBox, ComboBox_Parity)                                                               \
    X(QLabel, Label_StopBits)                                                                   \
    X(QComboBox, ComboBox_StopBits)                                                             \
    X(QCheckBox, CheckBox_Check)                                                                \
    X(QToolButton, SpeedButton_Pause)                                                           \
    X(QCheckBox, CheckBox_PauseKeep)         /* "暂停时保留数据" */                              \
    /* Panel2: input and display modes, and under it the received data's options */            \
    X(QToolButton, SpeedButton_InputHex)                                                        \
    X(QToolButton, SpeedButton_InputAsc)                                                        \
    X(QToolButton, SpeedButton_ShowHex)                                                         \
    X(QToolButton, SpeedButton_ShowAsc)                                                         \
    X(QCheckBox, CheckBox_IgnoreSpace)                                                          \
    X(QCheckBox, CheckBox_NewLine)                                                              \
    X(QCheckBox, CheckBox_ShowTime)                                                             \
    X(QCheckBox, CheckBox_Timestamps)                                                           \
    X(QToolButton, SpeedButton_PopupMenu)                                                       \
    X(QPushButton, Button_Clear)                                                                \
    X(ReceiveOptionsBar, Bar_ReceiveOptions)                                                    \
    /* Panel3: the send area and, beside it, how it is read and sent */                         \
    X(QPlainTextEdit, Memo_Send)                                                                \
    X(QLabel, Label_SpaceHint)               /* while spaces of ASCII text are dropped */       \
    X(QPushButton, Button_Send)                                                                 \
    X(QComboBox, ComboBox_LineEnding)        /* 无 / CR / LF / CR+LF after every frame */       \
    X(QCheckBox, CheckBox_SpacesHexOnly)     /* spaces are dropped in HEX input only */         \
    X(QCheckBox, CheckBox_Return)                                                               \
    X(QCheckBox, CheckBox_CEscapes)          /* "C 风格转义" in place of the backslashes */      \
    X(QCheckBox, CheckBox_Periodic)                                                             \
    X(QSpinBox, SpinEdit_Period)                                                                \
    X(QSplitter, Splitter1)                  /* between the send area and the display */        \
    X(QWidget, Panel3)                                                                          \
    X(QWidget, Panel4)                                                                          \
    /* Panel4: the display, the quick sends beside it; the status bar under them */             \
    X(TerminalView, RichEdit_Show)                                                              \
    X(QuickSendPanel, Panel_QuickSend)       /* shown by its menu item */                       \
    X(TerminalStatusBar, StatusBar_Traffic)  /* counters and modem lines */                     \
    /* The menu under the button beside "清除显示" */                                            \
    X(QMenu, PopupMenu1)                                                                        \
    X(QAction, MenuItem_SaveRtf)                                                                \
    X(QAction, MenuItem_SaveReg)                                                                \
    X(QAction, MenuItem_Help)                                                                   \
    X(QAction, MenuItem_LoadReg)                                                                \
    X(QAction, MenuItem_QuickPanel)                                                             \
    X(QAction, MenuItem_Reconnect)           /* reopen a lost port when it comes back */        \
    X(QAction, MenuItem_Log)                                                                    \
    X(QAction, MenuItem_Gbk)                                                                    \
    X(QAction, MenuItem_Utf8)                                                                   \
    X(QAction, MenuItem_ReceiveNone)                                                            \
    X(QAction, MenuItem_ReceiveGbk)                                                             \
    X(QAction, MenuItem_ReceiveUtf8)
// clang-format on

struct TForm1Ui {
#define SKELMAR_CONTROL_MEMBER(Kind, Name) Kind* Name = nullptr;
    SKELMAR_TFORM1_CONTROLS(SKELMAR_CONTROL_MEMBER)
#undef SKELMAR_CONTROL_MEMBER
    // One per entry of kDisplayLimitChoicesMB, all named MenuItems_DisplayLimit.
    std::vector<QAction*> MenuItems_DisplayLimit;

    // Gives every control its name as its object name.
    void NameControls() const;
};

// The controls of a main window, found by their names.
TForm1Ui FindControls(const QObject& window);

}  // namespace skelmar
