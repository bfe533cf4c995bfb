<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TerminalCore</name>
    <message>
        <source>无冗余校验</source>
        <translation>No checksum</translation>
    </message>
    <message>
        <source>XOR异或</source>
        <translation>XOR</translation>
    </message>
    <message>
        <source>SUM累加</source>
        <translation>SUM</translation>
    </message>
    <message>
        <source>结束符</source>
        <translation>Terminator</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>None</translation>
    </message>
    <message>
        <source>XOR (异或)</source>
        <translation>XOR</translation>
    </message>
    <message>
        <source>SUM (累加)</source>
        <translation>SUM</translation>
    </message>
    <message>
        <source>CRC16 (ModbusRTU)</source>
        <translation>CRC16 (ModbusRTU)</translation>
    </message>
    <message>
        <source>LRC (ModbusASCII)</source>
        <translation>LRC (ModbusASCII)</translation>
    </message>
    <message>
        <source>数据过长,一帧最多%1字节</source>
        <translation>Data too long: at most %1 bytes a frame</translation>
    </message>
    <message>
        <source>转义符长度错误</source>
        <translation>Escape too short</translation>
    </message>
    <message>
        <source>转义符数据错误</source>
        <translation>Invalid escape value</translation>
    </message>
    <message>
        <source>HEX输入错误</source>
        <translation>Invalid HEX input</translation>
    </message>
    <message>
        <source>HEX输入长度错误</source>
        <translation>HEX input has an odd number of digits</translation>
    </message>
    <message>
        <source>无输入数据</source>
        <translation>No data to send</translation>
    </message>
    <message>
        <source>结束符,</source>
        <translation>Terminator: </translation>
    </message>
    <message>
        <source>校验起始位置错误</source>
        <translation>Checksum start byte is beyond the data</translation>
    </message>
    <message>
        <source>LRC校验输入数据长度错误</source>
        <translation>LRC: the data must be an even number of hex digits</translation>
    </message>
    <message>
        <source>LRC校验输入字符必须是0~9,A~F</source>
        <translation>LRC: the data must be hex digits 0~9, A~F</translation>
    </message>
    <message>
        <source>%1 不存在</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <source>%1 已被其他程序占用</source>
        <translation>%1 is in use by another program</translation>
    </message>
    <message>
        <source>%1 不是串口设备</source>
        <translation>%1 is not a serial device</translation>
    </message>
    <message>
        <source>%1 已断开（设备被拔出或对方已挂断）</source>
        <translation>%1 was disconnected (device unplugged or the other end hung up)</translation>
    </message>
    <message>
        <source>%1 拒绝连接（主机在，但该端口没有串口服务器）</source>
        <translation>%1 refused the connection (the host is there, but no serial server listens on that port)</translation>
    </message>
    <message>
        <source>%1：找不到主机（请检查主机名或 IP 地址）</source>
        <translation>%1: host not found (check the host name or IP address)</translation>
    </message>
    <message>
        <source>%1：连接超时（3 秒内无应答，请检查网络和地址）</source>
        <translation>%1: connection timed out (no answer within 3 s; check the network and the address)</translation>
    </message>
    <message>
        <source>%1：无法到达主机（网络不通）</source>
        <translation>%1: host unreachable (no route through the network)</translation>
    </message>
    <message>
        <source>%1 不是有效的网络地址（应为 tcp://主机:端口 或 rfc2217://主机:端口）</source>
        <translation>%1 is not a valid network address (use tcp://HOST:PORT or rfc2217://HOST:PORT)</translation>
    </message>
    <message>
        <source>没有权限打开 %1。在 Linux 上请把用户加入设备所属的组（通常是 dialout：sudo usermod -aG dialout $USER），然后重新登录。</source>
        <translation>No permission to open %1. On Linux, add the user to the group that owns the device (usually dialout: sudo usermod -aG dialout $USER), then log in again.</translation>
    </message>
    <message>
        <source>与 %1 的连接已断开（服务器关闭了连接或网络中断）</source>
        <translation>The connection to %1 was lost (the server closed it or the network failed)</translation>
    </message>
    <message>
        <source>原始 TCP 连接的线路参数由服务器设定，此处无法更改</source>
        <translation>Over raw TCP the server sets the line settings; they cannot be changed here</translation>
    </message>
    <message>
        <source>通讯数据</source>
        <translation>data record</translation>
    </message>
    <message>
        <source>串口:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>数据位:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>校验位:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>停止位:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>绿色：发送数据；蓝色：接收数据</source>
        <translation>Green: sent data; blue: received data</translation>
    </message>
    <message>
        <source>序列中无法识别: %1
格式: 快捷帧编号 1-12 与等待时间，如 1 200ms 2 200ms 3</source>
        <translation>Not understood in the sequence: %1
Format: quick send numbers 1-12 and waits, e.g. 1 200ms 2 200ms 3</translation>
    </message>
    <message>
        <source>序列为空
格式: 快捷帧编号 1-12 与等待时间，如 1 200ms 2 200ms 3</source>
        <translation>The sequence is empty
Format: quick send numbers 1-12 and waits, e.g. 1 200ms 2 200ms 3</translation>
    </message>
    <message>
        <source>(未发完 %1/%2 字节)</source>
        <translation>(incomplete: %1/%2 bytes sent)</translation>
    </message>
    <message>
        <source>(串口未打开)</source>
        <translation>(port not open)</translation>
    </message>
    <message>
        <source>发送: %1 字节  接收: %2 字节  帧: 发 %3 / 收 %4  错误: %5</source>
        <translation>Tx: %1 bytes  Rx: %2 bytes  Frames: Tx %3 / Rx %4  Errors: %5</translation>
    </message>
    <message>
        <source>保存时间:</source>
        <translation>Saved:</translation>
    </message>
    <message>
        <source>发送超时：对方没有接收数据（流控或对方停止读取）</source>
        <translation>Send timed out: the other end took no data (flow control, or it stopped reading)</translation>
    </message>
    <message>
        <source>发送已停止</source>
        <translation>The send was stopped</translation>
    </message>
</context>
<context>
    <name>skelmar::HelpText</name>
    <message>
        <source>Skelmar 工业控制串口调试工具
    版本：%1  运行于 Linux、Windows
</source>
        <translation>Skelmar serial port debugging tool for industrial control
    Version %1  runs on Linux and Windows
</translation>
    </message>
    <message>
        <source>一、主要功能
  * 打开任意串口(Windows 下 COM1~COM255，Linux 下任意串口设备)，任意波特率、
    数据位(5~8)、校验位(无/奇/偶/标志/空格)、停止位(1/1.5/2)，无流控；
  * 串口打开时可随时修改波特率、数据位、校验位和停止位，不必关闭串口；
  * 可控制 DTR 和 RTS 线，用于需要供电或收发切换的无源 RS-485 转换器；
  * 以 ASCII 文本或十六进制(HEX)输入数据，可混合使用转义符输入控制字符和任意字节；
  * 自动追加校验(XOR 异或、SUM 累加、CRC16 ModbusRTU、LRC ModbusASCII)和结束符；
  * 发送数据显示为绿色，接收数据显示为蓝色，响应时间(从发送结束到收到第一个
    字节的毫秒数)显示为灰色；
  * 关闭时保存全部设置，下次启动时恢复；设置可导出为注册表文件；
  * 显示的通讯数据可保存为带颜色的 RTF 文件。
</source>
        <translation>1. Main features
  * Opens any serial port (COM1~COM255 on Windows, any serial device on Linux) at any
    baud rate, data bits (5~8), parity (none/odd/even/mark/space) and stop bits
    (1/1.5/2), without flow control;
  * the baud rate, data bits, parity and stop bits can be changed while the port is
    open, without closing it;
  * drives the DTR and RTS lines, for passive RS-485 converters that need power or
    direction switching;
  * data is typed as ASCII text or in hexadecimal (HEX), mixed with escapes for
    control characters and any byte;
  * appends a checksum (XOR, SUM, CRC16 ModbusRTU, LRC ModbusASCII) and a terminator;
  * sent data is shown in green, received data in blue, the response time (ms from
    the end of sending to the first byte received) in grey;
  * every setting is saved on closing and restored at the next start; the settings
    can be exported as a registry file;
  * the data shown can be saved as an RTF file with its colours.
</translation>
    </message>
    <message>
        <source>二、主窗口
  串口:      选择串口。Linux 下列表在打开时刷新，并显示设备说明；也可直接输入设备路径。
  波特率:    从列表选择，或输入任意数值。串口打开时，在此框中按回车或点&quot;应用&quot;立即生效。
  应用:      把波特率框中的数值应用到已打开的串口。
  DTR/RTS:   勾选时置位该信号线，取消时清除。打开串口时按勾选状态设置。
  打开串口/关闭串口: 打开或关闭所选串口。打开时串口原有设置被保存，关闭时恢复原样。
  数据位/校验位/停止位: 串口打开时修改立即生效；驱动不支持的组合会提示
             &quot;不支持的参数组合,修改失败&quot;，串口继续按原设置工作。
  冗余校验:  勾选后弹出校验设置窗口，确定后每帧发送数据都追加校验和结束符；
             框的标题显示当前的校验方式。
  暂停显示:  按下时收到的数据不再显示(数据被丢弃，不影响发送)。
  输入HEX/输入ASC: 发送区内容按十六进制字节对或按 ASCII 文本解释。
  显示HEX/显示ASC: 接收数据以十六进制字节对(每个字节后跟一个空格)或以字符显示。
             发送的数据总是按输入方式回显。
  忽略空格输入: 解析前删除发送区和结束符中的全部空格。
  自动换行:  每次发送从新行开始，发送后的第一段接收数据也从新行开始。
  显示间隔:  在发送后的第一段接收数据前显示响应时间，例如 (15 ms)。
  菜单按钮:  保存通讯数据到 .Rtf 文件、保存参数设置到注册表文件、帮助/关于。
  清除显示:  清空显示区。
  发送区:    输入要发送的数据。各行连接在一起发送，换行本身不发送，需要时用
             \CR 和 \LF 输入。
  发送(Alt+S): 发送数据。串口未打开时显示灰色的&quot;(串口未打开)&quot;并照样回显数据。
  回车发送:  勾选时在发送区按回车即发送，按 Ctrl+回车换行；不勾选时回车换行。
  显示区:    可选中文字并复制(Ctrl+C)，复制的转义符可直接粘贴回发送区再次发送。
</source>
        <translation>2. Main window
  Port:        the serial port. On Linux the list is read again when it opens and
               shows each device&apos;s description; a device path can be typed too.
  Baud rate:   chosen from the list or typed. With the port open, Enter in this box
               or &quot;Apply&quot; takes effect at once.
  Apply:       applies the baud rate in the box to the open port.
  DTR/RTS:     ticked sets the line, unticked clears it. Set as ticked when the port
               opens.
  Open port/Close port: opens or closes the chosen port. The port&apos;s own settings
               are saved when it opens and put back when it closes.
  Data bits/Parity/Stop bits: take effect at once while the port is open; a
               combination the driver does not support is refused with
               &quot;Unsupported line settings; nothing changed&quot; and the port goes on
               with its settings.
  Checksum:    ticking it opens the checksum settings; after OK every frame sent
               gets the checksum and terminator. The box&apos;s caption shows the method.
  Pause display: while down, received data is not shown (it is dropped; sending is
               not affected).
  Input HEX/Input ASC: the send area is read as hexadecimal byte pairs or as ASCII
               text.
  Show HEX/Show ASC: received data is shown as hexadecimal pairs (each followed by a
               space) or as characters. Sent data is always echoed as it was typed.
  Ignore spaces: every space in the send area and the terminator is removed before
               they are read.
  Auto newline: each send starts on a new line, and so does the first received
               data after it.
  Response time: shows the response time before the first received data after a
               send, for example (15 ms).
  Menu button: save data to an .rtf file, save settings to a .reg file, help/about.
  Clear:       empties the display.
  Send area:   the data to send. Its lines are sent joined; the line breaks are not
               sent: type \CR and \LF where they are needed.
  Send (Alt+S): sends the data. With the port closed it shows &quot;(port not open)&quot; in
               grey and echoes the data all the same.
  Enter sends: when ticked, Enter in the send area sends and Ctrl+Enter starts a new
               line; when not, Enter starts a new line.
  Display:     text can be selected and copied (Ctrl+C); copied escapes can be
               pasted back into the send area and sent again.
</translation>
    </message>
    <message>
        <source>三、冗余校验设置
  一帧的组成顺序为：  数据 校验 结束符
  起始字节:  参与校验的第一个数据字节(从 1 开始计数，1~9)。
  校验方式:  无校验、XOR (异或)、SUM (累加)、CRC16 (ModbusRTU)、LRC (ModbusASCII)。
  HEX/ASCII: XOR 和 SUM 的结果以二进制字节追加，或以两个十六进制字符追加。
  低字节在前/高字节在前: SUM 两字节二进制结果的字节顺序；ASCII 形式时交换两个字符。
  1字节/2字节: SUM 二进制结果的长度。
  CRC16:     Modbus RTU 校验，低字节在前追加两个字节，例如
             01 03 00 00 00 01 追加 84 0A。
  LRC:       Modbus ASCII 校验，数据须以 ASC 方式输入偶数个十六进制字符，
             结果以两个大写十六进制字符追加，例如 010300000001 追加 FB。
  结束符:    追加在校验之后，写法与发送区相同(可用转义符)，按发送区的输入方式解析，
             例如 \CR \LF。选择&quot;无校验&quot;而结束符不为空时只追加结束符。
</source>
        <translation>3. Checksum settings
  A frame is made of, in this order:  data checksum terminator
  Start byte:  the first data byte in the checksum (counted from 1, 1~9).
  Method:      None, XOR, SUM, CRC16 (ModbusRTU), LRC (ModbusASCII).
  HEX/ASCII:   the XOR or SUM result is appended as binary byte(s) or as two
               hexadecimal characters.
  Low byte first/High byte first: the byte order of SUM&apos;s two-byte binary result;
               in ASCII form the two characters swap.
  1 byte/2 bytes: the length of SUM&apos;s binary result.
  CRC16:       the Modbus RTU check, two bytes appended low byte first, for example
               01 03 00 00 00 01 gets 84 0A.
  LRC:         the Modbus ASCII check; the data must be typed in ASC mode as an even
               number of hexadecimal characters; the result is appended as two
               upper-case hexadecimal characters, for example 010300000001 gets FB.
  Terminator:  appended after the checksum, written as in the send area (escapes
               allowed) and read in the send area&apos;s input mode, for example \CR \LF.
               With &quot;None&quot; and a terminator that is not empty, only the terminator
               is appended.
</translation>
    </message>
    <message>
        <source>四、转义符
  在 ASC 和 HEX 输入方式中都可用反斜杠输入转义符，字母不分大小写：
    \\        反斜杠本身 (0x5C)
    \LF       0x0A       \CR       0x0D
    \NUL      0x00       \SOH      0x01
    \STX      0x02       \ETX      0x03
    \EOT      0x04       \ENQ      0x05
    \ACK      0x06       \NAK      0x15
    \ESC      0x1B
    \r 加任意一个字符     该字符本身，例如 \rA 为 0x41，\r\ 为 0x5C
    \x 加两位十六进制数   该字节，例如 \x1B 为 0x1B
    \ 加三位十进制数      该数的低 8 位，例如 \027 为 0x1B，\065 为 0x41
  HEX 方式中转义符只能出现在字节对的开始位置。
  例：ASC 方式输入  \stx011234R01\etx57\cr\lf
      与 HEX 方式(忽略空格)输入  02 30 31 31 32 33 34 \rR 30 31 03 \r5 \r7 \cr\lf
      发送的 15 个字节完全相同。
  显示 ASC 时，控制字符和 0x7F 以上的字节以转义符显示(发送为天蓝色，接收为紫红色)，
  例如 0x0D 显示为 \CR，0xB0 显示为 \xB0。
</source>
        <translation>4. Escapes
  In both ASC and HEX input a backslash starts an escape; letters may be of either
  case:
    \\        the backslash itself (0x5C)
    \LF       0x0A       \CR       0x0D
    \NUL      0x00       \SOH      0x01
    \STX      0x02       \ETX      0x03
    \EOT      0x04       \ENQ      0x05
    \ACK      0x06       \NAK      0x15
    \ESC      0x1B
    \r and any one character     that character, for example \rA is 0x41, \r\ is 0x5C
    \x and two hex digits        that byte, for example \x1B is 0x1B
    \ and three decimal digits   the low 8 bits of the number, for example \027 is
                                 0x1B, \065 is 0x41
  In HEX input an escape can only stand where a byte pair begins.
  Example: in ASC mode  \stx011234R01\etx57\cr\lf
      and in HEX mode (ignoring spaces)  02 30 31 31 32 33 34 \rR 30 31 03 \r5 \r7 \cr\lf
      send the very same 15 bytes.
  In ASC display, control characters and bytes above 0x7F are shown as escapes
  (sky blue when sent, purple when received), for example 0x0D as \CR, 0xB0 as \xB0.
</translation>
    </message>
    <message>
        <source>五、设置的保存
  设置保存在当前用户的注册表 HKEY_CURRENT_USER\Software\Vantorel\Skelmar 中
  (Linux 下为用户配置目录中的 Vantorel/Skelmar.conf)，程序启动时读取，关闭时写入。
  &quot;保存参数设置到注册表文件...&quot;把当前设置写成 REGEDIT4 格式的 .reg 文件，
  可在其他电脑上导入。
  &quot;保存通讯数据到.Rtf文件...&quot;把显示区内容连同串口参数保存为 RTF 文档，颜色保持不变。
</source>
        <translation>5. Where the settings are kept
  The settings are kept in the current user&apos;s registry under
  HKEY_CURRENT_USER\Software\Vantorel\Skelmar (on Linux in Vantorel/Skelmar.conf in
  the user&apos;s configuration folder), read at start and written on closing.
  &quot;Save settings to .reg file...&quot; writes the current settings as a REGEDIT4 .reg
  file, to be imported on another computer.
  &quot;Save data to .rtf file...&quot; saves the display with the port&apos;s line settings as an
  RTF document, its colours kept.
</translation>
    </message>
    <message>
        <source>六、附加功能
  时间戳:    在每帧发送数据、每段应答以及(按行显示时)每行接收数据的开头显示本地
             时间，精确到毫秒(灰色)；不会插在一行的中间。
  按行显示:  收到 LF 或其后没有 LF 的 CR 时另起一行，跨两次读取的 CR LF 也只算一次；
             数据本身不变，仍以转义符显示。勾选&quot;按间隔分帧&quot;后改为线路静默超过
             右侧毫秒数(默认 20 ms)时另起一行，适用于二进制协议。
  HEX视图:   显示HEX时每帧按每行 16 字节排列，行首为该帧内的偏移。
             任何显示方式下换行都只在 HEX 字节、转义符或短词之间进行。
  定时发送:  每隔右侧框中的毫秒数发送一次当前数据，每次重新计算校验和结束符，
             直到取消勾选；上一帧未发完时跳过一次；关闭串口或数据无法解析时停止。
  发送历史:  在发送区第一行按上箭头调出以前发送的数据，在最后一行按下箭头返回；
             调出的数据恢复当时的输入方式、校验和结束符；保存最近 50 帧。
  快捷发送面板: 菜单中打开。12 个可命名的快捷帧，&quot;存&quot;保存发送区内容及其输入方式、
             校验和结束符，&quot;取&quot;放回发送区，编号按钮或 Ctrl+1…Ctrl+9 发送。
             序列如 &quot;1 200ms 2 200ms 3&quot; 按顺序发送快捷帧并等待，可勾选&quot;循环&quot;。
             &quot;发送文件…&quot;分块发送文件，显示进度，可随时停止。
  记录到文件: 菜单中勾选后，显示的全部内容追加到所选文本文件，每行带一次本地时间，
             直到取消勾选。
  输入文字编码: 菜单中选择 ASC 输入的文字以 GBK(默认)或 UTF-8 编码发送；
             含有 GBK 无法表示的字符时不发送。HEX 输入和转义符不受影响。
  接收文字编码: 菜单中选择&quot;无&quot;(逐字节显示，默认)、GBK 或 UTF-8；有效的文字显示为
             汉字等字符，其余仍为转义符；跨两次读取的字符会拼合。
  显示数据上限: 菜单中选择显示区最多保留的数据量(默认 16 MB)，超过时删除最早的行。
  串口断开:  串口设备被拔出或对端关闭时自动关闭串口，提示原因，
             并在显示区标出&quot;(串口已断开)&quot;。勾选&quot;断线后自动重连&quot;(默认)时，
             设备重新出现后按原设置重新打开，并标出&quot;(串口已重新打开)&quot;。
  发送中断:  发送未完成时(断线或按&quot;关闭串口&quot;)，显示已发出的部分并标明
             &quot;(未发完 n/N 字节)&quot;，提示框中也给出字节数。
  状态栏:    发送和接收的字节数与帧数(&quot;清零&quot;按钮)、错误数，以及 CTS、DSR、DCD、RI
             线路状态(●有效 ○无效；虚拟串口等没有这些线路时显示 —)。
  从注册表文件导入设置: 读取&quot;保存参数设置到注册表文件&quot;写出的文件，恢复全部设置。
</source>
        <translation>6. Additions
  Timestamps:  the local time to the millisecond (grey) at the start of each sent
               frame, of each reply and (with Line display) of each received line;
               never in the middle of a line.
  Line display: a received LF, or a CR not followed by LF, starts a new line; a CR LF
               split across two reads counts once; the data itself is unchanged and
               still shown as escapes. With &quot;Frame by gap&quot; a silence of the line
               longer than the milliseconds beside it (20 ms by default) starts a new
               line instead, for binary protocols.
  HEX dump:    with Show HEX each frame is laid out in rows of 16 bytes, each led by
               its offset in the frame. In every display mode rows wrap only between
               HEX bytes, escapes or short words.
  Send every:  sends the current data every so many milliseconds (the box beside
               it), working out the checksum and terminator afresh each time, until
               unticked; a turn is skipped while the frame before is still going out;
               closing the port or data that cannot be read stops it.
  Send history: Up in the first line of the send area recalls the data sent before,
               Down in the last line goes back; a recalled frame brings back its
               input mode, checksum and terminator; the last 50 frames are kept.
  Quick send panel: opened from the menu. 12 quick frames with names: &quot;Save&quot; keeps
               the send area&apos;s text with its input mode, checksum and terminator,
               &quot;Load&quot; puts it back into the send area, the numbered button or
               Ctrl+1…Ctrl+9 sends it. A sequence such as &quot;1 200ms 2 200ms 3&quot; sends
               quick frames in turn with waits; tick &quot;Loop&quot; to repeat it.
               &quot;Send file…&quot; sends a file in pieces, shows its progress, and can be
               stopped at any time.
  Log to file: ticked in the menu, everything the display shows is appended to the
               chosen text file, each line stamped once with the local time, until
               it is unticked.
  Input text encoding: chosen in the menu: text typed in ASC input goes out in GBK
               (the default) or UTF-8; text with a character GBK cannot hold is not
               sent. HEX input and escapes are not affected.
  Received text encoding: chosen in the menu: &quot;None&quot; (byte by byte, the default),
               GBK or UTF-8; valid text is shown as characters, the rest still as
               escapes; a character split across two reads is joined.
  Display limit: chosen in the menu: how much data the display keeps (16 MB by
               default); beyond it the oldest lines go.
  Port lost:   when the device is unplugged or the other end closes, the port is
               closed, the reason told, and &quot;(port disconnected)&quot; marked in the
               display. With &quot;Reconnect automatically&quot; (the default) the port is
               reopened with its settings when the device is back, marked
               &quot;(port reopened)&quot;.
  Send cut short: when a send does not finish (the line lost or &quot;Close port&quot;
               pressed), the part that went out is shown, marked
               &quot;(incomplete: n/N bytes sent)&quot;, and the message gives the counts.
  Status bar:  bytes and frames sent and received (&quot;Reset&quot; button), errors, and the
               CTS, DSR, DCD and RI lines (● on ○ off; — where the port has no such
               lines, such as a virtual port).
  Import settings from .reg file: reads a file written by &quot;Save settings to .reg
               file&quot; and restores every setting.
</translation>
    </message>
    <message>
        <source>七、发送与暂停的选项
  仅HEX:     (发送按钮旁)&quot;忽略空格输入&quot;只删除 HEX 输入中的空格，ASCII 文本中的空格
             照常发送。只勾选&quot;忽略空格输入&quot;时 ASCII 文本中的空格也被删除，发送区下方会提示。
  C 风格转义: 转义符按 C 语言解释：\r \n \t \0 \\ \xHH 及八进制，例如 AT\r\n 发送
             41 54 0D 0A。不勾选时使用第四节的反斜杠转义。校验设置中无法用所选转义
             方式发送的结束符在按&quot;确  定&quot;时即被拒绝并说明原因。
  行尾:      发送按钮旁选择 无、CR、LF 或 CR+LF，追加在数据、校验和结束符之后，
             与冗余校验无关。
  序列:      运行前检查序列中的每个快捷帧，有空的或无法发送的就一帧也不发；
             循环时最后一帧与第一帧之间也等待序列中的间隔。
  暂停显示:  按下时按钮变色，状态栏显示&quot;暂停中：未显示 N 字节&quot;。勾选&quot;暂停时保留数据&quot;
             则保留最多 1 MB，松开暂停后按顺序显示。
  发送文件:  对方暂不接收(流控或停止读取)时一直等待，直到按&quot;停止&quot;；停止不算错误。
  记录到文件: 每次记录及每个新的一天以日期行开始；记录期间状态栏显示文件名。
             RTF 通讯记录带保存时间。
</source>
        <translation>7. Sending and pause options
  HEX only:    (beside the send button) "Ignore spaces" removes spaces in HEX input
               only; spaces in ASCII text are sent. With "Ignore spaces" alone they are
               removed from ASCII text too, and a note under the send area says so.
  C escapes:   escapes are read as in C: \r \n \t \0 \\ \xHH and octal, for example
               AT\r\n sends 41 54 0D 0A. Unticked, the backslash escapes of section 4
               apply. A terminator the chosen escapes cannot send is refused when "OK"
               is pressed in the checksum settings, with the reason.
  Line ending: beside the send button: None, CR, LF or CR+LF, added after the data,
               checksum and terminator, whether the checksum is on or not.
  Sequences:   every quick send a sequence names is checked before it runs; if one is
               empty or cannot be sent, nothing is sent. Looping, the last frame and the
               first are kept apart by the sequence's wait too.
  Pause display: while down the button is coloured and the status bar reads "Paused:
               N bytes not shown". With "Keep while paused" up to 1 MB is kept and
               shown, in order, when the pause ends.
  Send file:   when the other end takes no data (flow control, or it stopped reading)
               the file waits until "Stop" is pressed; stopping is not an error.
  Log to file: each log, and each new day in it, begins with a line giving the date;
               the status bar names the file while logging. The RTF data record
               carries the time it was saved.
</translation>
    </message>
    <message>
        <source>八、版本历史
  1.3  校验设置窗口、注册表文件导出、RTF 通讯记录；Linux 版本。
  1.2  增加 DTR、RTS 控制和&quot;回车发送&quot;选项。
  1.1  增加转义符输入和 HEX 显示。
  1.0  第一个版本。
</source>
        <translation>8. Version history
  1.3  Checksum settings window, .reg file export, RTF data record; Linux version.
  1.2  DTR and RTS control and the "Enter sends" option.
  1.1  Escape input and HEX display.
  1.0  First version.
</translation>
    </message>
</context>
<context>
    <name>skelmar::PortComboBox</name>
    <message>
        <source>网络串口服务器</source>
        <translation>Network serial server</translation>
    </message>
</context>
<context>
    <name>skelmar::QuickSendPanel</name>
    <message>
        <source>发送（Ctrl+%1）</source>
        <translation>Send (Ctrl+%1)</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>存入发送区的内容、输入模式、校验和结束符</source>
        <translation>Store the send area&apos;s text, input mode, checksum and terminator</translation>
    </message>
    <message>
        <source>取</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>放回发送区</source>
        <translation>Put back into the send area</translation>
    </message>
    <message>
        <source>序列，如 1 200ms 2 200ms 3</source>
        <translation>Sequence, e.g. 1 200ms 2 200ms 3</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>运行序列</source>
        <translation>Run sequence</translation>
    </message>
    <message>
        <source>发送文件…</source>
        <translation>Send file…</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>停止序列</source>
        <translation>Stop sequence</translation>
    </message>
</context>
<context>
    <name>skelmar::ReceiveOptionsBar</name>
    <message>
        <source>按行显示</source>
        <translation>Line display</translation>
    </message>
    <message>
        <source>收到 LF（或后面没有 LF 的 CR）时另起一行；数据本身不变</source>
        <translation>A received LF (or a CR without LF after it) starts a new line; the data itself is unchanged</translation>
    </message>
    <message>
        <source>按间隔分帧</source>
        <translation>Frame by gap</translation>
    </message>
    <message>
        <source>线路静默超过设定时间即另起一行，适用于二进制协议</source>
        <translation>A silence of the line longer than the time set starts a new line; for binary protocols</translation>
    </message>
    <message>
        <source>分帧的静默时间</source>
        <translation>Silence that ends a frame</translation>
    </message>
    <message>
        <source>HEX视图</source>
        <translation>HEX dump</translation>
    </message>
    <message>
        <source>显示HEX时每行 16 字节，行首为该帧内的偏移</source>
        <translation>With Show HEX: rows of 16 bytes, each led by its offset in the frame</translation>
    </message>
</context>
<context>
    <name>skelmar::SaveDialog</name>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 文件</source>
        <translation>%1 file</translation>
    </message>
</context>
<context>
    <name>skelmar::TForm1</name>
    <message>
        <source>%1 已打开</source>
        <translation>%1 open</translation>
    </message>
    <message>
        <source>%1 已连接（原始 TCP，参数由服务器定）</source>
        <translation>%1 connected (raw TCP, line settings set by the server)</translation>
    </message>
    <message>
        <source>%1 已连接（RFC 2217）</source>
        <translation>%1 connected (RFC 2217)</translation>
    </message>
    <message>
        <source>已发出 %1 字节，共 %2 字节</source>
        <translation>%1 of %2 bytes sent</translation>
    </message>
    <message>
        <source>发送失败
%1（串口已关闭）</source>
        <translation>Send failed
%1 (port closed)</translation>
    </message>
    <message>
        <source>打开串口失败
%1</source>
        <translation>Could not open the port
%1</translation>
    </message>
    <message>
        <source>正在连接 %1 …</source>
        <translation>Connecting to %1 …</translation>
    </message>
    <message>
        <source>波特率输入错误</source>
        <translation>Invalid baud rate</translation>
    </message>
    <message>
        <source>参数组合错误,打开串口失败</source>
        <translation>Unsupported line settings; the port was not opened</translation>
    </message>
    <message>
        <source>(串口已重新打开)</source>
        <translation>(port reopened)</translation>
    </message>
    <message>
        <source>正在连接…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>关闭串口</source>
        <translation>Close port</translation>
    </message>
    <message>
        <source>打开串口</source>
        <translation>Open port</translation>
    </message>
    <message>
        <source>原始 TCP 连接的波特率由服务器设定，此处无法更改</source>
        <translation>Over raw TCP the server sets the baud rate; it cannot be changed here</translation>
    </message>
    <message>
        <source>不支持的参数组合,修改失败</source>
        <translation>Unsupported line settings; nothing changed</translation>
    </message>
    <message>
        <source>输入的文字含有无法用 %1 编码的字符</source>
        <translation>The text holds characters that %1 cannot encode</translation>
    </message>
    <message>
        <source>记录到文件</source>
        <translation>Log to file</translation>
    </message>
    <message>
        <source>文本文件 (*.txt *.log)</source>
        <translation>Text files (*.txt *.log)</translation>
    </message>
    <message>
        <source>无法创建文件</source>
        <translation>Cannot create the file</translation>
    </message>
    <message>
        <source>发送失败
%1（%2）</source>
        <translation>Send failed
%1 (%2)</translation>
    </message>
    <message>
        <source>(串口已断开)</source>
        <translation>(port disconnected)</translation>
    </message>
    <message>
        <source>串口已断开
%1</source>
        <translation>Port disconnected
%1</translation>
    </message>
    <message>
        <source>串口未打开</source>
        <translation>Port not open</translation>
    </message>
    <message>
        <source>序列中的快捷帧 %1 为空</source>
        <translation>Quick send %1 in the sequence is empty</translation>
    </message>
    <message>
        <source>发送文件</source>
        <translation>Send file</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>正在发送，请稍后再试</source>
        <translation>Still sending; try again in a moment</translation>
    </message>
    <message>
        <source>无法读取文件</source>
        <translation>Cannot read the file</translation>
    </message>
    <message>
        <source>文件为空</source>
        <translation>The file is empty</translation>
    </message>
    <message>
        <source>(发送文件 %1，共 %2 字节)</source>
        <translation>(sending file %1, %2 bytes)</translation>
    </message>
    <message>
        <source>(文件已发送 %1 字节)</source>
        <translation>(file sent, %1 bytes)</translation>
    </message>
    <message>
        <source>(文件未发完: 已发出 %1/%2 字节)</source>
        <translation>(file incomplete: %1/%2 bytes sent)</translation>
    </message>
    <message>
        <source>保存当前设置到注册表文件</source>
        <translation>Save the settings to a .reg file</translation>
    </message>
    <message>
        <source>注册表文件 (*.reg)</source>
        <translation>Registry files (*.reg)</translation>
    </message>
    <message>
        <source>参数设置已保存到注册表文件</source>
        <translation>Settings saved to the .reg file</translation>
    </message>
    <message>
        <source>从注册表文件导入设置</source>
        <translation>Import settings from a .reg file</translation>
    </message>
    <message>
        <source>无法读取注册表文件</source>
        <translation>Cannot read the .reg file</translation>
    </message>
    <message>
        <source>参数设置已从注册表文件导入</source>
        <translation>Settings imported from the .reg file</translation>
    </message>
    <message>
        <source>保存通讯数据到.Rtf文件</source>
        <translation>Save the data to an .rtf file</translation>
    </message>
    <message>
        <source>Rtf文件 (*.rtf)</source>
        <translation>RTF files (*.rtf)</translation>
    </message>
    <message>
        <source>通讯数据已保存到.Rtf文件</source>
        <translation>Data saved to the .rtf file</translation>
    </message>
    <message>
        <source>串口:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>数据位:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>校验位:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>N 无</source>
        <translation>N None</translation>
    </message>
    <message>
        <source>O 奇</source>
        <translation>O Odd</translation>
    </message>
    <message>
        <source>E 偶</source>
        <translation>E Even</translation>
    </message>
    <message>
        <source>M 标志</source>
        <translation>M Mark</translation>
    </message>
    <message>
        <source>S 空格</source>
        <translation>S Space</translation>
    </message>
    <message>
        <source>停止位:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>冗余校验</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>暂停显示</source>
        <translation>Pause display</translation>
    </message>
    <message>
        <source>输入HEX</source>
        <translation>Input HEX</translation>
    </message>
    <message>
        <source>输入ASC</source>
        <translation>Input ASC</translation>
    </message>
    <message>
        <source>显示HEX</source>
        <translation>Show HEX</translation>
    </message>
    <message>
        <source>显示ASC</source>
        <translation>Show ASC</translation>
    </message>
    <message>
        <source>忽略空格输入</source>
        <translation>Ignore spaces</translation>
    </message>
    <message>
        <source>自动换行</source>
        <translation>Auto newline</translation>
    </message>
    <message>
        <source>显示间隔</source>
        <translation>Response time</translation>
    </message>
    <message>
        <source>时间戳</source>
        <translation>Timestamps</translation>
    </message>
    <message>
        <source>在每段接收数据和每帧发送数据前显示本地时间（精确到毫秒）</source>
        <translation>Shows the local time, to the millisecond, before each piece of received data and each sent frame</translation>
    </message>
    <message>
        <source>定时发送</source>
        <translation>Send every</translation>
    </message>
    <message>
        <source>定时发送的间隔</source>
        <translation>Interval of the periodic send</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>清除显示</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>(&amp;s)  发送</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>回车发送</source>
        <translation>Enter sends</translation>
    </message>
    <message>
        <source>保存通讯数据到.Rtf文件...</source>
        <translation>Save data to .rtf file...</translation>
    </message>
    <message>
        <source>保存参数设置到注册表文件...</source>
        <translation>Save settings to .reg file...</translation>
    </message>
    <message>
        <source>帮助/关于...</source>
        <translation>Help/About...</translation>
    </message>
    <message>
        <source>从注册表文件导入设置...</source>
        <translation>Import settings from .reg file...</translation>
    </message>
    <message>
        <source>快捷发送面板</source>
        <translation>Quick send panel</translation>
    </message>
    <message>
        <source>断线后自动重连</source>
        <translation>Reconnect automatically</translation>
    </message>
    <message>
        <source>串口断开后，设备重新出现时按原设置重新打开</source>
        <translation>When the port is lost, reopen it with the same settings once the device is back</translation>
    </message>
    <message>
        <source>记录到文件...</source>
        <translation>Log to file...</translation>
    </message>
    <message>
        <source>输入文字编码</source>
        <translation>Input text encoding</translation>
    </message>
    <message>
        <source>接收文字编码</source>
        <translation>Received text encoding</translation>
    </message>
    <message>
        <source>无（逐字节显示）</source>
        <translation>None (byte by byte)</translation>
    </message>
    <message>
        <source>显示数据上限</source>
        <translation>Display limit</translation>
    </message>
    <message>
        <source>发送队列已满（最多 %1 帧），请稍后再试</source>
        <translation>The send queue is full (%1 frames at most); try again in a moment</translation>
    </message>
    <message>
        <source>(排队的 %1 帧未发出)</source>
        <translation>(%1 queued frames not sent)</translation>
    </message>
    <message>
        <source>仅HEX</source>
        <translation>HEX only</translation>
    </message>
    <message>
        <source>只在HEX输入中忽略空格，ASCII 文本中的空格照常发送</source>
        <translation>Ignore spaces in HEX input only; spaces in ASCII text are sent</translation>
    </message>
    <message>
        <source>注意：ASCII 文本中的空格不会发出（忽略空格输入）</source>
        <translation>Note: spaces in ASCII text are not sent (Ignore spaces)</translation>
    </message>
    <message>
        <source>C 风格转义</source>
        <translation>C escapes</translation>
    </message>
    <message>
        <source>反斜杠转义</source>
        <translation>backslash escapes</translation>
    </message>
    <message>
        <source>按 C 语言解释转义符：\r \n \t \0 \\ \xHH；不勾选时用 \CR \LF 等反斜杠转义</source>
        <translation>Read escapes as C does: \r \n \t \0 \\ \xHH; unticked, the backslash escapes such as \CR \LF apply</translation>
    </message>
    <message>
        <source>%1
所选的转义方式（%2）无法发送结束符中的转义符，请修改。</source>
        <translation>%1
The chosen escapes (%2) cannot send the escapes in the terminator; change it.</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>每帧最后追加的行尾（在数据、校验和结束符之后），与冗余校验无关</source>
        <translation>Line ending added at the very end of every frame (after the data, checksum and terminator), whether the checksum is on or not</translation>
    </message>
    <message>
        <source>序列中的快捷帧 %1 无法发送：%2</source>
        <translation>Quick send %1 in the sequence cannot be sent: %2</translation>
    </message>
    <message>
        <source>暂停中：未显示 %1 字节</source>
        <translation>Paused: %1 bytes not shown</translation>
    </message>
    <message>
        <source>暂停中：已保留 %1 字节，松开后显示</source>
        <translation>Paused: %1 bytes kept, shown on resume</translation>
    </message>
    <message>
        <source>暂停中：已保留 %1 字节（已满 1 MB），未显示 %2 字节</source>
        <translation>Paused: %1 bytes kept (1 MB, full), %2 bytes not shown</translation>
    </message>
    <message>
        <source>暂停时保留数据</source>
        <translation>Keep while paused</translation>
    </message>
    <message>
        <source>暂停显示期间收到的数据最多保留 1 MB，松开暂停后显示；不勾选时丢弃</source>
        <translation>Data received while the display is paused is kept, up to 1 MB, and shown when the pause ends; unticked, it is dropped</translation>
    </message>
    <message>
        <source>记录到 %1</source>
        <translation>Logging to %1</translation>
    </message>
    <message>
        <source>文件中没有 Skelmar 的设置（查找的键：%1），未导入任何设置</source>
        <translation>The file holds no Skelmar settings (key looked for: %1); nothing was imported</translation>
    </message>
    <message>
        <source>(对方暂不接收，文件等待发送中；按&quot;停止&quot;结束)</source>
        <translation>(the other end is not taking data; the file waits; press &quot;Stop&quot; to end)</translation>
    </message>
</context>
<context>
    <name>skelmar::TForm3</name>
    <message>
        <source>冗余校验设置</source>
        <translation>Checksum settings</translation>
    </message>
    <message>
        <source>起始字节:</source>
        <translation>Start byte:</translation>
    </message>
    <message>
        <source>校验方式:</source>
        <translation>Method:</translation>
    </message>
    <message>
        <source>低字节在前</source>
        <translation>Low byte first</translation>
    </message>
    <message>
        <source>高字节在前</source>
        <translation>High byte first</translation>
    </message>
    <message>
        <source>1字节</source>
        <translation>1 byte</translation>
    </message>
    <message>
        <source>2字节</source>
        <translation>2 bytes</translation>
    </message>
    <message>
        <source>结束符:</source>
        <translation>Terminator:</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>skelmar::TerminalStatusBar</name>
    <message>
        <source>清零</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>计数清零</source>
        <translation>Set the counters to zero</translation>
    </message>
    <message>
        <source>●：线路有效  ○：无效  —：此串口没有这些线路</source>
        <translation>●: line on  ○: off  —: this port has no such lines</translation>
    </message>
</context>
<context>
    <name>skelmar::TerminalView</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
</context>
</TS>
