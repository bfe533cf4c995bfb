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

// A button that stays down when clicked. The parent owns it, as with the other helpers here, so
// the pointer returned must not be deleted by the caller.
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

// The first item added to an empty list becomes the current one, so a list made here starts at
// index 0: the data bits, for example, stand at "5" until something selects another entry.
QComboBox* List(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

// With its height fixed, a panel does not grow with the window; the extra height is left to the
// splitter.
QWidget* Panel(QWidget* parent, int height) {
    auto* panel = new QWidget(parent);
    panel->setFixedHeight(height);
    return panel;
}

}  // namespace

// Creates the controls, lays them out and stores them in ui_, which owns none of them: the Qt
// parents do. To be run once, before NameControls, which writes through these pointers. A second
// run would add the display limit entries to their vector again. It connects none of the window's
// handlers and starts no timer itself.
void TForm1::BuildControls() {
    setWindowTitle("Skelmar " + QString::fromUtf8(project::Version()));

    // Panel1: the line parameters in two rows.
    QWidget* panel1 = Panel(this, 73);
    ui_.Label_Port = new QLabel(tr("串口:"), panel1);
    ui_.ComboBox_Port = new PortComboBox(panel1);
    ui_.ComboBox_Port->setMinimumContentsLength(PortComboBox::FixedComList() ? 6 : 14);
    // The width follows the length set above and not the longest entry, so a long port description
    // cannot widen the row.
    ui_.ComboBox_Port->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui_.Label_BaudRate = new QLabel(tr("波特率:"), panel1);
    ui_.ComboBox_BaudRate = List(panel1, {"300", "600", "1200", "2400", "4800", "9600", "19200",
                                          "38400", "57600", "115200"});
    ui_.ComboBox_BaudRate->setEditable(true);
    // A rate typed by hand is accepted, but pressing Enter does not add it to the list.
    ui_.ComboBox_BaudRate->setInsertPolicy(QComboBox::NoInsert);
    // In an editable list this sets the text only, and the index stays at 0, the entry "300". The
    // rate must therefore be read with currentText, as SaveRtfTo does, and not by index.
    ui_.ComboBox_BaudRate->setCurrentText("9600");
    ui_.Button_UseBaudRate = new QPushButton(tr("应用"), panel1);
    ui_.CheckBox_DTR = CheckBox(panel1, "DTR", false);
    ui_.CheckBox_RTS = CheckBox(panel1, "RTS", false);
    ui_.Button_OpenClose = new QPushButton(tr("打开串口"), panel1);
    ui_.Label_DataBits = new QLabel(tr("数据位:"), panel1);
    ui_.ComboBox_DataBits = List(panel1, {"5", "6", "7", "8"});
    ui_.Label_Parity = new QLabel(tr("校验位:"), panel1);
    ui_.ComboBox_Parity =
        List(panel1, {tr("N 无"), tr("O 奇"), tr("E 偶"), tr("M 标志"), tr("S 空格")});
    ui_.Label_StopBits = new QLabel(tr("停止位:"), panel1);
    ui_.ComboBox_StopBits = List(panel1, {"1", "1.5", "2"});
    ui_.CheckBox_Check = CheckBox(panel1, tr("冗余校验"), false);
    ui_.SpeedButton_Pause = SpeedButton(panel1, tr("暂停显示"), false);
    // Down is to be seen at a glance: data is not being shown.
    ui_.SpeedButton_Pause->setStyleSheet("QToolButton:checked { background-color: #ffd27a; }");
    ui_.CheckBox_PauseKeep = CheckBox(panel1, tr("暂停时保留数据"), false);
    ui_.CheckBox_PauseKeep->setToolTip(
        tr("暂停显示期间收到的数据最多保留 1 MB，松开暂停后显示；不勾选时丢弃"));

    auto* row1 = new QHBoxLayout;
    row1->addWidget(ui_.Label_Port);
    row1->addWidget(ui_.ComboBox_Port);
    row1->addSpacing(6);
    row1->addWidget(ui_.Label_BaudRate);
    row1->addWidget(ui_.ComboBox_BaudRate);
    row1->addWidget(ui_.Button_UseBaudRate);
    row1->addSpacing(6);
    row1->addWidget(ui_.CheckBox_DTR);
    row1->addWidget(ui_.CheckBox_RTS);
    // The stretch takes up the spare width and so holds the button after it at the right edge.
    row1->addStretch();
    row1->addWidget(ui_.Button_OpenClose);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(ui_.Label_DataBits);
    row2->addWidget(ui_.ComboBox_DataBits);
    row2->addSpacing(6);
    row2->addWidget(ui_.Label_Parity);
    row2->addWidget(ui_.ComboBox_Parity);
    row2->addSpacing(6);
    row2->addWidget(ui_.Label_StopBits);
    row2->addWidget(ui_.ComboBox_StopBits);
    row2->addSpacing(6);
    row2->addWidget(ui_.CheckBox_Check);
    row2->addStretch();
    row2->addWidget(ui_.CheckBox_PauseKeep);
    row2->addWidget(ui_.SpeedButton_Pause);
    auto* panel1Layout = new QVBoxLayout(panel1);
    panel1Layout->setContentsMargins(6, 4, 6, 2);
    panel1Layout->addLayout(row1);
    panel1Layout->addLayout(row2);

    // Panel2: input and display modes.
    QWidget* panel2 = Panel(this, 40);
    ui_.SpeedButton_InputHex = SpeedButton(panel2, tr("输入HEX"), false);
    ui_.SpeedButton_InputAsc = SpeedButton(panel2, tr("输入ASC"), true);
    ui_.SpeedButton_ShowHex = SpeedButton(panel2, tr("显示HEX"), false);
    ui_.SpeedButton_ShowAsc = SpeedButton(panel2, tr("显示ASC"), true);
    // Input and display each get a group of their own, so the two modes are chosen independently.
    // Within a pair, pressing one button releases the other, and since the ASC button of each pair
    // starts down, one of the two is down from the beginning.
    for (auto [a, b] : {std::pair{ui_.SpeedButton_InputHex, ui_.SpeedButton_InputAsc},
                        std::pair{ui_.SpeedButton_ShowHex, ui_.SpeedButton_ShowAsc}}) {
        auto* group = new QButtonGroup(panel2);
        group->setExclusive(true);
        group->addButton(a);
        group->addButton(b);
    }
    ui_.CheckBox_IgnoreSpace = CheckBox(panel2, tr("忽略空格输入"), true);
    // Made as a child of panel2 but placed in sendColumn below; when that layout is added to
    // Panel3's layout, Qt moves the box over to Panel3.
    ui_.CheckBox_SpacesHexOnly = CheckBox(panel2, tr("仅HEX"), false);
    ui_.CheckBox_SpacesHexOnly->setToolTip(tr("只在HEX输入中忽略空格，ASCII 文本中的空格照常发送"));
    ui_.CheckBox_NewLine = CheckBox(panel2, tr("自动换行"), true);
    ui_.CheckBox_ShowTime = CheckBox(panel2, tr("显示间隔"), true);
    ui_.CheckBox_Timestamps = CheckBox(panel2, tr("时间戳"), false);
    ui_.CheckBox_Timestamps->setToolTip(
        tr("在每段接收数据和每帧发送数据前显示本地时间（精确到毫秒）"));
    // Made directly and not with SpeedButton, as it has no down state to keep.
    ui_.SpeedButton_PopupMenu = new QToolButton(panel2);
    ui_.SpeedButton_PopupMenu->setArrowType(Qt::DownArrow);
    ui_.SpeedButton_PopupMenu->setToolTip(tr("菜单"));
    ui_.Button_Clear = new QPushButton(tr("清除显示"), panel2);
    auto* row3 = new QHBoxLayout(panel2);
    row3->setContentsMargins(6, 2, 6, 2);
    row3->addWidget(ui_.SpeedButton_InputHex);
    row3->addWidget(ui_.SpeedButton_InputAsc);
    row3->addSpacing(8);
    row3->addWidget(ui_.SpeedButton_ShowHex);
    row3->addWidget(ui_.SpeedButton_ShowAsc);
    row3->addSpacing(8);
    row3->addWidget(ui_.CheckBox_IgnoreSpace);
    row3->addWidget(ui_.CheckBox_NewLine);
    row3->addWidget(ui_.CheckBox_ShowTime);
    row3->addWidget(ui_.CheckBox_Timestamps);
    row3->addStretch();
    row3->addWidget(ui_.SpeedButton_PopupMenu);
    row3->addWidget(ui_.Button_Clear);

    // Under Panel2: how received data is laid out.
    QWidget* receivePanel = Panel(this, 28);
    ui_.Bar_ReceiveOptions = new ReceiveOptionsBar(receivePanel);
    auto* receiveRow = new QHBoxLayout(receivePanel);
    receiveRow->setContentsMargins(6, 0, 6, 2);
    receiveRow->addWidget(ui_.Bar_ReceiveOptions);
    receiveRow->addStretch();

    // ui_.Panel3: the send area; ui_.Panel4: the display; the splitter between them.
    ui_.Splitter1 = new QSplitter(Qt::Vertical, this);
    ui_.Splitter1->setHandleWidth(5);
    // Neither half can be dragged down to nothing, so the send area and the display both stay
    // visible.
    ui_.Splitter1->setChildrenCollapsible(false);
    ui_.Panel3 = new QWidget(ui_.Splitter1);
    ui_.Memo_Send = new QPlainTextEdit(ui_.Panel3);
    QFont sendFont("Courier New", 10, QFont::Bold);
    // Where Courier New is not installed, the hint makes Qt look for another typewriter face.
    sendFont.setStyleHint(QFont::TypeWriter);
    ui_.Memo_Send->setFont(sendFont);
    QPalette sendPalette = ui_.Memo_Send->palette();
    // Changes the text colour in a copy of the palette, so the other colours of the send area stay
    // as they were.
    sendPalette.setColor(QPalette::Text, QColor(0, 128, 0));
    ui_.Memo_Send->setPalette(sendPalette);
    // A scroll bar that is always there keeps the text width constant, so lines do not wrap anew
    // once the text outgrows the area.
    ui_.Memo_Send->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key moves on to the next control, so it does not type a tab character into the send
    // area.
    ui_.Memo_Send->setTabChangesFocus(true);
    ui_.Button_Send = new QPushButton(tr("(&s)  发送"), ui_.Panel3);
    ui_.CheckBox_Return = CheckBox(ui_.Panel3, tr("回车发送"), true);
    ui_.CheckBox_CEscapes = CheckBox(ui_.Panel3, tr("C 风格转义"), false);
    ui_.CheckBox_CEscapes->setToolTip(
        tr("按 C 语言解释转义符：\\r \\n \\t \\0 \\\\ \\xHH；不勾选时用 \\CR \\LF 等反斜杠转义"));
    ui_.CheckBox_Periodic = CheckBox(ui_.Panel3, tr("定时发送"), false);
    ui_.SpinEdit_Period = new QSpinBox(ui_.Panel3);
    // The range must be set before the value: a new spin box allows 0 to 99, and a longer period
    // would be cut to 99.
    ui_.SpinEdit_Period->setRange(kMinPeriodMs, kMaxPeriodMs);
    ui_.SpinEdit_Period->setValue(TerminalSettings{}.PeriodMs);
    ui_.SpinEdit_Period->setSuffix(" ms");
    ui_.SpinEdit_Period->setToolTip(tr("定时发送的间隔"));
    // Index = LineEnding.
    ui_.ComboBox_LineEnding = List(ui_.Panel3, {tr("无"), "CR", "LF", "CR+LF"});
    ui_.ComboBox_LineEnding->setToolTip(
        tr("每帧最后追加的行尾（在数据、校验和结束符之后），与冗余校验无关"));
    auto* sendColumn = new QGridLayout;
    sendColumn->setVerticalSpacing(2);
    sendColumn->addWidget(ui_.Button_Send, 0, 0);
    sendColumn->addWidget(ui_.ComboBox_LineEnding, 0, 1);
    sendColumn->addWidget(ui_.CheckBox_Return, 1, 0);
    sendColumn->addWidget(ui_.CheckBox_CEscapes, 1, 1);
    // How the send area is read, and how often it is sent, beside the button that sends it.
    sendColumn->addWidget(ui_.CheckBox_SpacesHexOnly, 0, 2);
    auto* periodic = new QHBoxLayout;
    periodic->setSpacing(2);
    periodic->addWidget(ui_.CheckBox_Periodic);
    periodic->addWidget(ui_.SpinEdit_Period);
    periodic->addStretch();
    sendColumn->addLayout(periodic, 1, 2);
    // Row 2 is empty and takes the spare height, which keeps rows 0 and 1 together at the top when
    // the send area is made taller.
    sendColumn->setRowStretch(2, 1);
    ui_.Label_SpaceHint =
        new QLabel(tr("注意：ASCII 文本中的空格不会发出（忽略空格输入）"), ui_.Panel3);
    ui_.Label_SpaceHint->setStyleSheet("color: #a05000;");
    // A hidden widget takes no room in a layout, so the send area has the full height until the
    // hint is shown.
    ui_.Label_SpaceHint->hide();
    auto* inputColumn = new QVBoxLayout;
    inputColumn->setSpacing(0);
    inputColumn->addWidget(ui_.Memo_Send, 1);
    inputColumn->addWidget(ui_.Label_SpaceHint);
    auto* panel3Layout = new QHBoxLayout(ui_.Panel3);
    panel3Layout->setContentsMargins(6, 2, 6, 2);
    panel3Layout->addLayout(inputColumn, 1);
    panel3Layout->addLayout(sendColumn);

    ui_.Panel4 = new QWidget(ui_.Splitter1);
    ui_.RichEdit_Show = new TerminalView(ui_.Panel4);
    ui_.Panel_QuickSend = new QuickSendPanel(ui_.Panel4);
    // Hidden to match its menu entry, MenuItem_QuickPanel, which starts unchecked; the display has
    // the whole width meanwhile.
    ui_.Panel_QuickSend->hide();
    auto* panel4Layout = new QHBoxLayout(ui_.Panel4);
    panel4Layout->setContentsMargins(7, 7, 0, 7);
    panel4Layout->setSpacing(0);
    panel4Layout->addWidget(ui_.RichEdit_Show, 1);
    panel4Layout->addWidget(ui_.Panel_QuickSend);
    // Both panels are already children of the splitter. Adding them again moves each to the end,
    // which settles the order as Panel3 at index 0 and Panel4 at index 1, the indexes used for the
    // stretch factors.
    ui_.Splitter1->addWidget(ui_.Panel3);
    ui_.Splitter1->addWidget(ui_.Panel4);
    ui_.Splitter1->setStretchFactor(0, 0);
    // Height gained by enlarging the window goes to the display, while the send area keeps the
    // height the user gave it.
    ui_.Splitter1->setStretchFactor(1, 1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(panel1);
    main->addWidget(panel2);
    main->addWidget(receivePanel);
    // The only entry with a stretch factor, so the splitter takes the height that the panels and
    // the status bar leave.
    main->addWidget(ui_.Splitter1, 1);
    ui_.StatusBar_Traffic = new TerminalStatusBar(this);
    main->addWidget(ui_.StatusBar_Traffic);

    ui_.PopupMenu1 = new QMenu(this);
    ui_.MenuItem_SaveRtf = ui_.PopupMenu1->addAction(tr("保存通讯数据到.Rtf文件..."));
    ui_.MenuItem_SaveReg = ui_.PopupMenu1->addAction(tr("保存参数设置到注册表文件..."));
    ui_.MenuItem_Help = ui_.PopupMenu1->addAction(tr("帮助/关于..."));
    ui_.PopupMenu1->addSeparator();
    ui_.MenuItem_LoadReg = ui_.PopupMenu1->addAction(tr("从注册表文件导入设置..."));
    ui_.MenuItem_QuickPanel = ui_.PopupMenu1->addAction(tr("快捷发送面板"));
    ui_.MenuItem_QuickPanel->setCheckable(true);
    ui_.MenuItem_Reconnect = ui_.PopupMenu1->addAction(tr("断线后自动重连"));
    ui_.MenuItem_Reconnect->setCheckable(true);
    // Reconnecting is on from the start, unlike the other two checkable entries at this level of
    // the menu.
    ui_.MenuItem_Reconnect->setChecked(true);
    ui_.MenuItem_Reconnect->setToolTip(tr("串口断开后，设备重新出现时按原设置重新打开"));
    ui_.MenuItem_Log = ui_.PopupMenu1->addAction(tr("记录到文件..."));
    ui_.MenuItem_Log->setCheckable(true);
    QMenu* encoding = ui_.PopupMenu1->addMenu(tr("输入文字编码"));
    // An action group is exclusive unless told otherwise, so checking one encoding unchecks the
    // other. The input encoding and the received one below have separate groups and can differ.
    auto* encodings = new QActionGroup(encoding);
    ui_.MenuItem_Gbk = encoding->addAction("GBK");
    ui_.MenuItem_Utf8 = encoding->addAction("UTF-8");
    for (QAction* action : {ui_.MenuItem_Gbk, ui_.MenuItem_Utf8}) {
        action->setCheckable(true);
        encodings->addAction(action);
    }
    ui_.MenuItem_Gbk->setChecked(true);
    QMenu* receiveEncoding = ui_.PopupMenu1->addMenu(tr("接收文字编码"));
    auto* receiveEncodings = new QActionGroup(receiveEncoding);
    ui_.MenuItem_ReceiveNone = receiveEncoding->addAction(tr("无（逐字节显示）"));
    ui_.MenuItem_ReceiveGbk = receiveEncoding->addAction("GBK");
    ui_.MenuItem_ReceiveUtf8 = receiveEncoding->addAction("UTF-8");
    for (QAction* action :
         {ui_.MenuItem_ReceiveNone, ui_.MenuItem_ReceiveGbk, ui_.MenuItem_ReceiveUtf8}) {
        action->setCheckable(true);
        receiveEncodings->addAction(action);
    }
    ui_.MenuItem_ReceiveNone->setChecked(true);
    // How much received text the display keeps; a value set in the settings file that the
    // menu does not offer is kept and shows no check.
    QMenu* limit = ui_.PopupMenu1->addMenu(tr("显示数据上限"));
    auto* limits = new QActionGroup(limit);
    // An exclusive group would not let the user clear the checked entry; this policy allows one
    // check or none. None is set here, as the limit in force is not known at this point.
    limits->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int mb : kDisplayLimitChoicesMB) {
        QAction* action = limit->addAction(QString("%1 MB").arg(mb));
        action->setCheckable(true);
        // The action carries its number of megabytes as data, so a handler can read it without
        // taking the label apart.
        action->setData(mb);
        limits->addAction(action);
        ui_.MenuItems_DisplayLimit.push_back(action);
    }
    // The language of the windows, for the next start.
    ui_.PopupMenu1->addSeparator();
    ui_.PopupMenu1->addMenu(MakeLanguageMenu(this));
    Timer_Send = new QTimer(this);
    // Single shot, because WakeAt starts it anew for each moment the scheduler names. The wait is
    // rounded up there, 12.3 ms to 13 ms for example, so that the timer is not set to fire early,
    // and a moment already past gives 0.
    Timer_Send->setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, which is 50 ms in a period of 1000
    // ms.
    Timer_Send->setTimerType(Qt::PreciseTimer);  // a periodic send keeps its period
    // Repeats once started, unlike the other two timers; no interval is set here, so the code that
    // starts it has to give one.
    Timer_ModemLines = new QTimer(this);
    Timer_FlushHeld = new QTimer(this);
    // Fires once per start, so it has to be started again for each further flush.
    Timer_FlushHeld->setSingleShot(true);
}

}  // namespace skelmar
