// The controls of the main window and where they sit.

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "main_window.h"
#include "port_combo.h"
#include "project_version.h"
#include "qt/ui_language.h"
#include "quick_send_panel.h"
#include "receive_options_bar.h"
#include "status_bar.h"
#include "terminal_view.h"

namespace skelmar {
namespace {

QToolButton* SpeedButton(QWidget* parent, const QString& text, bool down) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    button->setChecked(down);
    button->setAutoRaise(true);  // flat, as a speed button
    return button;
}

QCheckBox* CheckBox(QWidget* parent, const QString& text, bool checked) {
    auto* box = new QCheckBox(text, parent);
    box->setChecked(checked);
    return box;
}

QComboBox* List(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

QWidget* Panel(QWidget* parent, int height) {
    auto* panel = new QWidget(parent);
    panel->setFixedHeight(height);
    return panel;
}

}  // namespace

void TForm1::BuildControls() {
    setWindowTitle("Skelmar " + QString::fromUtf8(project::Version()));

    // Panel1: the line parameters in two rows.
    QWidget* panel1 = Panel(this, 73);
    Label_Port = new QLabel(tr("串口:"), panel1);
    ComboBox_Port = new PortComboBox(panel1);
    ComboBox_Port->setMinimumContentsLength(PortComboBox::FixedComList() ? 6 : 14);
    ComboBox_Port->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label_BaudRate = new QLabel(tr("波特率:"), panel1);
    ComboBox_BaudRate = List(panel1, {"300", "600", "1200", "2400", "4800", "9600", "19200",
                                      "38400", "57600", "115200"});
    ComboBox_BaudRate->setEditable(true);
    ComboBox_BaudRate->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_BaudRate->setCurrentText("9600");
    Button_UseBaudRate = new QPushButton(tr("应用"), panel1);
    CheckBox_DTR = CheckBox(panel1, "DTR", false);
    CheckBox_RTS = CheckBox(panel1, "RTS", false);
    Button_OpenClose = new QPushButton(tr("打开串口"), panel1);
    Label_DataBits = new QLabel(tr("数据位:"), panel1);
    ComboBox_DataBits = List(panel1, {"5", "6", "7", "8"});
    Label_Parity = new QLabel(tr("校验位:"), panel1);
    ComboBox_Parity =
        List(panel1, {tr("N 无"), tr("O 奇"), tr("E 偶"), tr("M 标志"), tr("S 空格")});
    Label_StopBits = new QLabel(tr("停止位:"), panel1);
    ComboBox_StopBits = List(panel1, {"1", "1.5", "2"});
    CheckBox_Check = CheckBox(panel1, tr("冗余校验"), false);
    SpeedButton_Pause = SpeedButton(panel1, tr("暂停显示"), false);
    // Down is to be seen at a glance: data is not being shown.
    SpeedButton_Pause->setStyleSheet("QToolButton:checked { background-color: #ffd27a; }");
    CheckBox_PauseKeep = CheckBox(panel1, tr("暂停时保留数据"), false);
    CheckBox_PauseKeep->setToolTip(
        tr("暂停显示期间收到的数据最多保留 1 MB，松开暂停后显示；不勾选时丢弃"));

    auto* row1 = new QHBoxLayout;
    row1->addWidget(Label_Port);
    row1->addWidget(ComboBox_Port);
    row1->addSpacing(6);
    row1->addWidget(Label_BaudRate);
    row1->addWidget(ComboBox_BaudRate);
    row1->addWidget(Button_UseBaudRate);
    row1->addSpacing(6);
    row1->addWidget(CheckBox_DTR);
    row1->addWidget(CheckBox_RTS);
    row1->addStretch();
    row1->addWidget(Button_OpenClose);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(Label_DataBits);
    row2->addWidget(ComboBox_DataBits);
    row2->addSpacing(6);
    row2->addWidget(Label_Parity);
    row2->addWidget(ComboBox_Parity);
    row2->addSpacing(6);
    row2->addWidget(Label_StopBits);
    row2->addWidget(ComboBox_StopBits);
    row2->addSpacing(6);
    row2->addWidget(CheckBox_Check);
    row2->addStretch();
    row2->addWidget(CheckBox_PauseKeep);
    row2->addWidget(SpeedButton_Pause);
    auto* panel1Layout = new QVBoxLayout(panel1);
    panel1Layout->setContentsMargins(6, 4, 6, 2);
    panel1Layout->addLayout(row1);
    panel1Layout->addLayout(row2);

    // Panel2: input and display modes.
    QWidget* panel2 = Panel(this, 40);
    SpeedButton_InputHex = SpeedButton(panel2, tr("输入HEX"), false);
    SpeedButton_InputAsc = SpeedButton(panel2, tr("输入ASC"), true);
    SpeedButton_ShowHex = SpeedButton(panel2, tr("显示HEX"), false);
    SpeedButton_ShowAsc = SpeedButton(panel2, tr("显示ASC"), true);
    for (auto [a, b] : {std::pair{SpeedButton_InputHex, SpeedButton_InputAsc},
                        std::pair{SpeedButton_ShowHex, SpeedButton_ShowAsc}}) {
        auto* group = new QButtonGroup(panel2);
        group->setExclusive(true);
        group->addButton(a);
        group->addButton(b);
    }
    CheckBox_IgnoreSpace = CheckBox(panel2, tr("忽略空格输入"), true);
    CheckBox_SpacesHexOnly = CheckBox(panel2, tr("仅HEX"), false);
    CheckBox_SpacesHexOnly->setToolTip(tr("只在HEX输入中忽略空格，ASCII 文本中的空格照常发送"));
    CheckBox_NewLine = CheckBox(panel2, tr("自动换行"), true);
    CheckBox_ShowTime = CheckBox(panel2, tr("显示间隔"), true);
    CheckBox_Timestamps = CheckBox(panel2, tr("时间戳"), false);
    CheckBox_Timestamps->setToolTip(tr("在每段接收数据和每帧发送数据前显示本地时间（精确到毫秒）"));
    SpeedButton_PopupMenu = new QToolButton(panel2);
    SpeedButton_PopupMenu->setArrowType(Qt::DownArrow);
    SpeedButton_PopupMenu->setToolTip(tr("菜单"));
    Button_Clear = new QPushButton(tr("清除显示"), panel2);
    auto* row3 = new QHBoxLayout(panel2);
    row3->setContentsMargins(6, 2, 6, 2);
    row3->addWidget(SpeedButton_InputHex);
    row3->addWidget(SpeedButton_InputAsc);
    row3->addSpacing(8);
    row3->addWidget(SpeedButton_ShowHex);
    row3->addWidget(SpeedButton_ShowAsc);
    row3->addSpacing(8);
    row3->addWidget(CheckBox_IgnoreSpace);
    row3->addWidget(CheckBox_NewLine);
    row3->addWidget(CheckBox_ShowTime);
    row3->addWidget(CheckBox_Timestamps);
    row3->addStretch();
    row3->addWidget(SpeedButton_PopupMenu);
    row3->addWidget(Button_Clear);

    // Under Panel2: how received data is laid out.
    QWidget* receivePanel = Panel(this, 28);
    Bar_ReceiveOptions = new ReceiveOptionsBar(receivePanel);
    auto* receiveRow = new QHBoxLayout(receivePanel);
    receiveRow->setContentsMargins(6, 0, 6, 2);
    receiveRow->addWidget(Bar_ReceiveOptions);
    receiveRow->addStretch();

    // Panel3: the send area; Panel4: the display; the splitter between them.
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    Panel3 = new QWidget(Splitter1);
    Memo_Send = new QPlainTextEdit(Panel3);
    QFont sendFont("Courier New", 10, QFont::Bold);
    sendFont.setStyleHint(QFont::TypeWriter);
    Memo_Send->setFont(sendFont);
    QPalette sendPalette = Memo_Send->palette();
    sendPalette.setColor(QPalette::Text, QColor(0, 128, 0));
    Memo_Send->setPalette(sendPalette);
    Memo_Send->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Send->setTabChangesFocus(true);
    Button_Send = new QPushButton(tr("(&s)  发送"), Panel3);
    CheckBox_Return = CheckBox(Panel3, tr("回车发送"), true);
    CheckBox_CEscapes = CheckBox(Panel3, tr("C 风格转义"), false);
    CheckBox_CEscapes->setToolTip(
        tr("按 C 语言解释转义符：\\r \\n \\t \\0 \\\\ \\xHH；不勾选时用 \\CR \\LF 等反斜杠转义"));
    CheckBox_Periodic = CheckBox(Panel3, tr("定时发送"), false);
    SpinEdit_Period = new QSpinBox(Panel3);
    SpinEdit_Period->setRange(kMinPeriodMs, kMaxPeriodMs);
    SpinEdit_Period->setValue(TerminalSettings{}.PeriodMs);
    SpinEdit_Period->setSuffix(" ms");
    SpinEdit_Period->setToolTip(tr("定时发送的间隔"));
    // Index = LineEnding.
    ComboBox_LineEnding = List(Panel3, {tr("无"), "CR", "LF", "CR+LF"});
    ComboBox_LineEnding->setToolTip(
        tr("每帧最后追加的行尾（在数据、校验和结束符之后），与冗余校验无关"));
    auto* sendColumn = new QGridLayout;
    sendColumn->setVerticalSpacing(2);
    sendColumn->addWidget(Button_Send, 0, 0);
    sendColumn->addWidget(ComboBox_LineEnding, 0, 1);
    sendColumn->addWidget(CheckBox_Return, 1, 0);
    sendColumn->addWidget(CheckBox_CEscapes, 1, 1);
    // How the send area is read, and how often it is sent, beside the button that sends it.
    sendColumn->addWidget(CheckBox_SpacesHexOnly, 0, 2);
    auto* periodic = new QHBoxLayout;
    periodic->setSpacing(2);
    periodic->addWidget(CheckBox_Periodic);
    periodic->addWidget(SpinEdit_Period);
    periodic->addStretch();
    sendColumn->addLayout(periodic, 1, 2);
    sendColumn->setRowStretch(2, 1);
    Label_SpaceHint = new QLabel(tr("注意：ASCII 文本中的空格不会发出（忽略空格输入）"), Panel3);
    Label_SpaceHint->setStyleSheet("color: #a05000;");
    Label_SpaceHint->hide();
    auto* inputColumn = new QVBoxLayout;
    inputColumn->setSpacing(0);
    inputColumn->addWidget(Memo_Send, 1);
    inputColumn->addWidget(Label_SpaceHint);
    auto* panel3Layout = new QHBoxLayout(Panel3);
    panel3Layout->setContentsMargins(6, 2, 6, 2);
    panel3Layout->addLayout(inputColumn, 1);
    panel3Layout->addLayout(sendColumn);

    Panel4 = new QWidget(Splitter1);
    RichEdit_Show = new TerminalView(Panel4);
    Panel_QuickSend = new QuickSendPanel(Panel4);
    Panel_QuickSend->hide();
    auto* panel4Layout = new QHBoxLayout(Panel4);
    panel4Layout->setContentsMargins(7, 7, 0, 7);
    panel4Layout->setSpacing(0);
    panel4Layout->addWidget(RichEdit_Show, 1);
    panel4Layout->addWidget(Panel_QuickSend);
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Panel4);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(panel1);
    main->addWidget(panel2);
    main->addWidget(receivePanel);
    main->addWidget(Splitter1, 1);
    StatusBar_Traffic = new TerminalStatusBar(this);
    main->addWidget(StatusBar_Traffic);

    PopupMenu1 = new QMenu(this);
    MenuItem_SaveRtf = PopupMenu1->addAction(tr("保存通讯数据到.Rtf文件..."));
    MenuItem_SaveReg = PopupMenu1->addAction(tr("保存参数设置到注册表文件..."));
    MenuItem_Help = PopupMenu1->addAction(tr("帮助/关于..."));
    PopupMenu1->addSeparator();
    MenuItem_LoadReg = PopupMenu1->addAction(tr("从注册表文件导入设置..."));
    MenuItem_QuickPanel = PopupMenu1->addAction(tr("快捷发送面板"));
    MenuItem_QuickPanel->setCheckable(true);
    MenuItem_Reconnect = PopupMenu1->addAction(tr("断线后自动重连"));
    MenuItem_Reconnect->setCheckable(true);
    MenuItem_Reconnect->setChecked(true);
    MenuItem_Reconnect->setToolTip(tr("串口断开后，设备重新出现时按原设置重新打开"));
    MenuItem_Log = PopupMenu1->addAction(tr("记录到文件..."));
    MenuItem_Log->setCheckable(true);
    QMenu* encoding = PopupMenu1->addMenu(tr("输入文字编码"));
    auto* encodings = new QActionGroup(encoding);
    MenuItem_Gbk = encoding->addAction("GBK");
    MenuItem_Utf8 = encoding->addAction("UTF-8");
    for (QAction* action : {MenuItem_Gbk, MenuItem_Utf8}) {
        action->setCheckable(true);
        encodings->addAction(action);
    }
    MenuItem_Gbk->setChecked(true);
    QMenu* receiveEncoding = PopupMenu1->addMenu(tr("接收文字编码"));
    auto* receiveEncodings = new QActionGroup(receiveEncoding);
    MenuItem_ReceiveNone = receiveEncoding->addAction(tr("无（逐字节显示）"));
    MenuItem_ReceiveGbk = receiveEncoding->addAction("GBK");
    MenuItem_ReceiveUtf8 = receiveEncoding->addAction("UTF-8");
    for (QAction* action : {MenuItem_ReceiveNone, MenuItem_ReceiveGbk, MenuItem_ReceiveUtf8}) {
        action->setCheckable(true);
        receiveEncodings->addAction(action);
    }
    MenuItem_ReceiveNone->setChecked(true);
    // How much received text the display keeps; a value set in the settings file that the
    // menu does not offer is kept and shows no check.
    QMenu* limit = PopupMenu1->addMenu(tr("显示数据上限"));
    auto* limits = new QActionGroup(limit);
    limits->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int mb : kDisplayLimitChoicesMB) {
        QAction* action = limit->addAction(QString("%1 MB").arg(mb));
        action->setCheckable(true);
        action->setData(mb);
        limits->addAction(action);
        MenuItems_DisplayLimit.push_back(action);
    }
    // The language of the windows, for the next start.
    PopupMenu1->addSeparator();
    PopupMenu1->addMenu(MakeLanguageMenu(this));
    Timer_Send = new QTimer(this);
    Timer_Send->setSingleShot(true);
    Timer_Send->setTimerType(Qt::PreciseTimer);  // a periodic send keeps its period
    Timer_ModemLines = new QTimer(this);
    Timer_FlushHeld = new QTimer(this);
    Timer_FlushHeld->setSingleShot(true);
}

}  // namespace skelmar
