<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BusScanDialog</name>
    <message>
        <source>扫描总线</source>
        <translation>Scan bus</translation>
    </message>
    <message>
        <source>地址从</source>
        <translation>Addresses from</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>按连接栏的串口、波特率和超时逐个地址读一个寄存器；回复异常码的设备也算在线。</source>
        <translation>Reads one register at each address with the port, baud rate and timeout of the connection row; a device that answers with an exception code counts as present.</translation>
    </message>
    <message>
        <source>双击连接到该地址</source>
        <translation>Double-click to connect to this address</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>正在打开串口…</source>
        <translation>Opening port…</translation>
    </message>
    <message>
        <source>地址 %1 (%2/%3)</source>
        <translation>Address %1 (%2/%3)</translation>
    </message>
    <message>
        <source>地址 %1</source>
        <translation>Address %1</translation>
    </message>
    <message>
        <source>串口未能打开，未扫描</source>
        <translation>Port could not be opened; nothing scanned</translation>
    </message>
    <message>
        <source>已停止：找到 %1 台设备</source>
        <translation>Stopped: %1 device(s) found</translation>
    </message>
    <message>
        <source>扫描完成：找到 %1 台设备</source>
        <translation>Scan finished: %1 device(s) found</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>串口打开失败: %1</source>
        <translation>Failed to open port: %1</translation>
    </message>
    <message>
        <source>地址 %1 有应答</source>
        <translation>Address %1 answers</translation>
    </message>
    <message>
        <source>没有页面 %1（ravelto-cli pages 列出全部页面）</source>
        <translation>No page %1 (ravelto-cli pages lists them all)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>页面 %1 没有“%2”这一行；可选：</source>
        <translation>Page %1 has no row “%2”; the rows are:</translation>
    </message>
    <message>
        <source>“%1”这一行不能设置</source>
        <translation>Row “%1” cannot be set</translation>
    </message>
    <message>
        <source>“%1”这一行不能读回</source>
        <translation>Row “%1” cannot be read back</translation>
    </message>
    <message>
        <source>读回的值 %1 与写入的 %2 不同</source>
        <translation>Read back %1, written %2: they differ</translation>
    </message>
    <message>
        <source>页面 %1 没有实时刷新</source>
        <translation>Page %1 has no live refresh</translation>
    </message>
    <message>
        <source>起始地址大于结束地址</source>
        <translation>The first address is above the last</translation>
    </message>
    <message>
        <source>%1；未发送任何数据</source>
        <translation>%1; nothing was sent</translation>
    </message>
    <message>
        <source>%1: %2；未发送任何数据</source>
        <translation>%1: %2; nothing was sent</translation>
    </message>
    <message>
        <source>文件所属的页面 %1 不存在；未发送任何数据</source>
        <translation>The file&apos;s page %1 does not exist; nothing was sent</translation>
    </message>
    <message>
        <source>页面 %1 没有可保存的参数</source>
        <translation>Page %1 has no settings to save</translation>
    </message>
    <message>
        <source>%1；文件未写入</source>
        <translation>%1; the file was not written</translation>
    </message>
    <message>
        <source>“%1”%2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>“%1”读回的值与文件不同</source>
        <translation>“%1”: the value read back differs from the file</translation>
    </message>
    <message>
        <source>--addresses: %1</source>
        <translation>--addresses: %1</translation>
    </message>
    <message>
        <source>Ravelto 的命令行：发现、扫描总线、读写设备页面；JSON 输出到标准输出</source>
        <translation>Ravelto on the command line: discovery, bus scan, reading and writing device pages; JSON on standard output</translation>
    </message>
    <message>
        <source>串口，例如 /dev/ttyUSB0 或 COM3；网络串口服务器：tcp://主机:端口 或 rfc2217://主机:端口</source>
        <translation>Serial port, e.g. /dev/ttyUSB0 or COM3; a serial server on the network: tcp://host:port or rfc2217://host:port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>设备地址 1-255</source>
        <translation>Device address 1-255</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>停止位</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>应答超时（毫秒）</source>
        <translation>Reply timeout (ms)</translation>
    </message>
    <message>
        <source>无应答时重试次数</source>
        <translation>Retries when there is no reply</translation>
    </message>
    <message>
        <source>经网络串口服务器时应答超时另加的时间（毫秒）</source>
        <translation>Time added to the reply timeout through a serial server on the network (ms)</translation>
    </message>
    <message>
        <source>用发现协议逐个波特率查找设备（8 数据位，无校验，1 停止位）</source>
        <translation>Find the device with the discovery protocol, one baud rate after another (8 data bits, no parity, 1 stop bit)</translation>
    </message>
    <message>
        <source>逐个地址读一个寄存器，列出有应答的设备</source>
        <translation>Read one register at each address and list the devices that answer</translation>
    </message>
    <message>
        <source>起始地址</source>
        <translation>First address</translation>
    </message>
    <message>
        <source>结束地址</source>
        <translation>Last address</translation>
    </message>
    <message>
        <source>列出全部设备页面：编号、分类、标题</source>
        <translation>List every device page: number, category, title</translation>
    </message>
    <message>
        <source>读取一个页面的全部数值</source>
        <translation>Read every value of a page</translation>
    </message>
    <message>
        <source>页面编号（见 pages）</source>
        <translation>Page number (see pages)</translation>
    </message>
    <message>
        <source>经页面的检查写入一行，再读回比较</source>
        <translation>Write one row through the page&apos;s checks, then read it back and compare</translation>
    </message>
    <message>
        <source>行的标签，例如 温度上限</source>
        <translation>The row&apos;s label, e.g. 温度上限</translation>
    </message>
    <message>
        <source>要写入的值</source>
        <translation>The value to write</translation>
    </message>
    <message>
        <source>读取一个页面的全部参数，保存为参数文件</source>
        <translation>Read every setting of a page and save them as a setup file</translation>
    </message>
    <message>
        <source>参数文件</source>
        <translation>Setup file</translation>
    </message>
    <message>
        <source>把参数文件写回设备：写入不同的行，逐行读回比较</source>
        <translation>Write a setup file back to the device: the rows that differ, each read back and compared</translation>
    </message>
    <message>
        <source>只列出不同的行（JSON），不写入</source>
        <translation>Only list the rows that differ (JSON), write nothing</translation>
    </message>
    <message>
        <source>把参数文件依次写入总线上的多台设备</source>
        <translation>Write a setup file to several devices on the bus, one after another</translation>
    </message>
    <message>
        <source>设备地址，例如 3,4,7</source>
        <translation>Device addresses, e.g. 3,4,7</translation>
    </message>
    <message>
        <source>连同校准值一起写入</source>
        <translation>Write the calibration values too</translation>
    </message>
    <message>
        <source>按间隔读取页面的实时数值，每次一行 JSON，可同时记录 CSV</source>
        <translation>Read a page&apos;s live values at an interval, a JSON line each time, and record them to CSV if asked</translation>
    </message>
    <message>
        <source>两次读取的间隔（毫秒）</source>
        <translation>Interval between two reads (ms)</translation>
    </message>
    <message>
        <source>读取次数；不给则读到 Ctrl+C 为止</source>
        <translation>Number of reads; without it, until Ctrl+C</translation>
    </message>
    <message>
        <source>同时写入的 CSV 文件</source>
        <translation>CSV file to record to</translation>
    </message>
    <message>
        <source>--lang zh|en  标准错误上的消息用中文或英文（默认跟随系统语言）；标准输出上的 JSON 两者相同</source>
        <translation>--lang zh|en  messages on standard error in Chinese or English (default: the system&apos;s language); JSON on standard output is the same in both</translation>
    </message>
    <message>
        <source>每次请求前线路另外保持安静的时间（毫秒），给收发切换慢的设备</source>
        <translation>Extra silence on the line before every request (milliseconds), for devices slow to switch their transceiver</translation>
    </message>
    <message>
        <source>由 RTS 控制 RS-485 收发方向：发送时驱动拉高 RTS，发完放下（串口驱动须支持）</source>
        <translation>Let RTS switch the RS-485 direction: the driver raises RTS while sending and drops it after (the port&apos;s driver must support it)</translation>
    </message>
</context>
<context>
    <name>Link</name>
    <message>
        <source>%1 不是有效的网络地址（应为 tcp://主机:端口 或 rfc2217://主机:端口）</source>
        <translation>%1 is not a valid network address (write tcp://host:port or rfc2217://host:port)</translation>
    </message>
    <message>
        <source>找不到主机：%1（请检查主机名或 IP 地址）</source>
        <translation>Host not found: %1 (check the host name or IP address)</translation>
    </message>
    <message>
        <source>%1 拒绝连接（主机在，但该端口没有串口服务器）</source>
        <translation>%1 refused the connection (the host is there, but no serial server listens on that port)</translation>
    </message>
    <message>
        <source>连接 %1 超时（3 秒内无应答，请检查网络和地址）</source>
        <translation>Connecting to %1 timed out (no answer within 3 s; check the network and the address)</translation>
    </message>
    <message>
        <source>无法到达 %1（网络不通）</source>
        <translation>Cannot reach %1 (network unreachable)</translation>
    </message>
    <message>
        <source>与 %1 的连接已断开</source>
        <translation>Connection to %1 lost</translation>
    </message>
    <message>
        <source>%1 是原始 TCP 连接，波特率和校验由服务器设定，此处无法更改</source>
        <translation>%1 is a raw TCP connection: the server sets baud rate and parity, they cannot be changed here</translation>
    </message>
    <message>
        <source>连接 %1 出错（%2）</source>
        <translation>Connection to %1 failed (%2)</translation>
    </message>
    <message>
        <source>串口 %1 不存在</source>
        <translation>Port %1 does not exist</translation>
    </message>
    <message>
        <source>没有打开串口 %1 的权限（Linux 上请把用户加入设备所属的组，通常是 dialout：sudo usermod -aG dialout $USER，然后重新登录）</source>
        <translation>No permission to open port %1 (on Linux add your user to the device&apos;s group, usually dialout: sudo usermod -aG dialout $USER, then log in again)</translation>
    </message>
    <message>
        <source>串口 %1 已被其他程序占用</source>
        <translation>Port %1 is in use by another program</translation>
    </message>
    <message>
        <source>%1 不是串口设备</source>
        <translation>%1 is not a serial device</translation>
    </message>
    <message>
        <source>串口 %1 的驱动不支持波特率 %2</source>
        <translation>The driver of port %1 does not support %2 baud</translation>
    </message>
    <message>
        <source>串口 %1 已断开</source>
        <translation>Port %1 disconnected</translation>
    </message>
    <message>
        <source>串口 %1 出错（%2）</source>
        <translation>Port %1 error (%2)</translation>
    </message>
    <message>
        <source>串口 %1 已打开，%2</source>
        <translation>Port %1 opened, %2</translation>
    </message>
    <message>
        <source>串口关闭时未成帧的 %1 字节已丢弃</source>
        <translation>%1 bytes received before the port closed were dropped</translation>
    </message>
    <message>
        <source>地址 %1 的回复在请求后 %2 ms 才到，晚于超时：请加大超时</source>
        <translation>Address %1 answered %2 ms after the request, later than the timeout: increase the timeout</translation>
    </message>
    <message>
        <source>串口 %1 已重新连接，%2</source>
        <translation>Port %1 reconnected, %2</translation>
    </message>
    <message>
        <source>%1 已连接，%2</source>
        <translation>%1 connected, %2</translation>
    </message>
    <message>
        <source>%1 已重新连接，%2</source>
        <translation>%1 reconnected, %2</translation>
    </message>
    <message>
        <source>线路参数由服务器设定</source>
        <translation>line settings set by the server</translation>
    </message>
    <message>
        <source>%1 已断开连接</source>
        <translation>%1 disconnected</translation>
    </message>
    <message>
        <source>串口 %1 已关闭</source>
        <translation>Port %1 closed</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>无响应</source>
        <translation>No reply</translation>
    </message>
    <message>
        <source>CRC错误</source>
        <translation>CRC error</translation>
    </message>
    <message>
        <source>回显错误</source>
        <translation>Echo error</translation>
    </message>
    <message>
        <source>回复无效</source>
        <translation>Invalid reply</translation>
    </message>
    <message>
        <source>异常%1</source>
        <translation>Exception %1</translation>
    </message>
    <message>
        <source>异常%1 %2</source>
        <translation>Exception %1 %2</translation>
    </message>
    <message>
        <source>非法功能</source>
        <translation>Illegal function</translation>
    </message>
    <message>
        <source>非法数据地址</source>
        <translation>Illegal data address</translation>
    </message>
    <message>
        <source>非法数据值</source>
        <translation>Illegal data value</translation>
    </message>
    <message>
        <source>从站设备故障</source>
        <translation>Slave device failure</translation>
    </message>
    <message>
        <source>已确认，处理中</source>
        <translation>Acknowledged, processing</translation>
    </message>
    <message>
        <source>从站设备忙</source>
        <translation>Slave device busy</translation>
    </message>
    <message>
        <source>存储奇偶校验错误</source>
        <translation>Memory parity error</translation>
    </message>
    <message>
        <source>网关路径不可用</source>
        <translation>Gateway path unavailable</translation>
    </message>
    <message>
        <source>网关目标设备无响应</source>
        <translation>Gateway target device failed to respond</translation>
    </message>
    <message>
        <source>未知异常</source>
        <translation>Unknown exception</translation>
    </message>
    <message>
        <source>设备拒绝：%1(%2)</source>
        <translation>Device refused: %1 (%2)</translation>
    </message>
    <message>
        <source>实时刷新已停止；每 2 秒重试连接，服务器恢复后按原设置自动连接</source>
        <translation>Live refresh stopped; retrying every 2 s, reconnects with the same settings once the server is back</translation>
    </message>
    <message>
        <source>实时刷新已停止；串口重新接入后以 %1 波特率自动打开</source>
        <translation>Live refresh stopped; the port reopens at %1 baud once it is plugged in again</translation>
    </message>
    <message>
        <source>串口未打开</source>
        <translation>Port not open</translation>
    </message>
    <message>
        <source>服务器设定波特率</source>
        <translation>baud set by server</translation>
    </message>
    <message>
        <source>%1  %2  地址 %3   请求 %4  正常 %5  无响应 %6  CRC/回显错 %7  异常 %8</source>
        <translation>%1  %2  Addr %3   Requests %4  OK %5  No reply %6  CRC/echo %7  Exception %8</translation>
    </message>
    <message>
        <source>%1  %2  地址 %3   请求 %4  正常 %5  无响应 %6  CRC/回显错 %7  异常 %8  无效 %9</source>
        <translation>%1  %2  Addr %3   Requests %4  OK %5  No reply %6  CRC/echo %7  Exception %8  Invalid %9</translation>
    </message>
    <message>
        <source>%1  %2  地址 %3   请求 %4  正常 %5  无响应 %6  CRC/回显错 %7  异常 %8  回显已过滤</source>
        <translation>%1  %2  Addr %3   Requests %4  OK %5  No reply %6  CRC/echo %7  Exception %8  Echo filtered</translation>
    </message>
    <message>
        <source>%1  %2  地址 %3   请求 %4  正常 %5  无响应 %6  CRC/回显错 %7  异常 %8  无效 %9  回显已过滤</source>
        <translation>%1  %2  Addr %3   Requests %4  OK %5  No reply %6  CRC/echo %7  Exception %8  Invalid %9  Echo filtered</translation>
    </message>
    <message>
        <source>设备无响应：请检查接线，或点击“测试波特率”</source>
        <translation>No response from device: check the wiring, or click “Find baud rate”</translation>
    </message>
    <message>
        <source>%1，每 2 秒重试连接…</source>
        <translation>%1, retrying every 2 s…</translation>
    </message>
    <message>
        <source>%1，等待重新连接…</source>
        <translation>%1, waiting for it to come back…</translation>
    </message>
    <message>
        <source>%1 已重新连接</source>
        <translation>%1 reconnected</translation>
    </message>
    <message>
        <source>串口 %1 已重新连接（%2）</source>
        <translation>Port %1 reconnected (%2)</translation>
    </message>
    <message>
        <source>%1 是网络串口服务器，RS-485 收发方向由服务器控制，请取消“RTS 控制收发方向”</source>
        <translation>%1 is a serial server on the network, which switches the RS-485 direction itself: untick “RTS direction control”</translation>
    </message>
    <message>
        <source>串口 %1 不支持 RS-485 收发方向控制，请取消“RTS 控制收发方向”</source>
        <translation>Port %1 does not support RS-485 direction control: untick “RTS direction control”</translation>
    </message>
</context>
<context>
    <name>MainDialog</name>
    <message>
        <source>无校验</source>
        <translation>None</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>请选择串口</source>
        <translation>Choose a port</translation>
    </message>
    <message>
        <source>网络地址应写作 tcp://主机:端口 或 rfc2217://主机:端口</source>
        <translation>Write a network address as tcp://host:port or rfc2217://host:port</translation>
    </message>
    <message>
        <source>波特率错误</source>
        <translation>Invalid baud rate</translation>
    </message>
    <message>
        <source>地址不能为0</source>
        <translation>Address cannot be 0</translation>
    </message>
    <message>
        <source>地址范围1-255</source>
        <translation>Address range 1-255</translation>
    </message>
    <message>
        <source>超时范围100-5000毫秒</source>
        <translation>Timeout range 100-5000 ms</translation>
    </message>
    <message>
        <source>连接设置已改动，点击“连接”后生效</source>
        <translation>Connection settings changed: click “Connect” to use them</translation>
    </message>
    <message>
        <source>正在测试波特率 %1 …</source>
        <translation>Trying %1 baud …</translation>
    </message>
    <message>
        <source>原始 TCP 连接无法设定波特率，只能以服务器设定的波特率查找设备</source>
        <translation>A raw TCP connection cannot set the baud rate: the device is searched at the server&apos;s baud rate only</translation>
    </message>
    <message>
        <source>原始 TCP 连接无法设定波特率，只能以服务器设定的波特率查找设备 …</source>
        <translation>A raw TCP connection cannot set the baud rate: the device is searched at the server&apos;s baud rate only …</translation>
    </message>
    <message>
        <source>串口打开失败</source>
        <translation>Failed to open port</translation>
    </message>
    <message>
        <source>设备地址：%1  波特率：%2</source>
        <translation>Device address: %1  Baud rate: %2</translation>
    </message>
    <message>
        <source>测试结束 未知波特率</source>
        <translation>Search finished: baud rate unknown</translation>
    </message>
    <message>
        <source>测试结束 未知波特率
%1</source>
        <translation>Search finished: baud rate unknown
%1</translation>
    </message>
    <message>
        <source>地址是广播设置的：总线上的每一台设备都会改为地址 %1。
总线上只接了一台设备时才能这样设置。确定要设置吗？</source>
        <translation>The address is set by broadcast: every device on the bus will change to address %1.
Do this only with a single device on the bus. Set the address?</translation>
    </message>
    <message>
        <source>地址设置失败,未收到有效数据</source>
        <translation>Setting the address failed: no valid reply</translation>
    </message>
    <message>
        <source>地址设置成功</source>
        <translation>Address set successfully</translation>
    </message>
    <message>
        <source>地址设置失败</source>
        <translation>Setting the address failed</translation>
    </message>
    <message>
        <source>设置失败</source>
        <translation>Setting failed</translation>
    </message>
    <message>
        <source>波特率设置成功</source>
        <translation>Baud rate set successfully</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>测试结果</source>
        <translation>Search result</translation>
    </message>
    <message>
        <source>串口号</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Device address</translation>
    </message>
    <message>
        <source>设备波特率</source>
        <translation>Device baud rate</translation>
    </message>
    <message>
        <source>测试波特率</source>
        <translation>Find baud rate</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>停止位</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>请求发往的设备地址 1-255</source>
        <translation>Device address the requests go to, 1-255</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>等待回复的毫秒数 100-5000</source>
        <translation>Milliseconds to wait for a reply, 100-5000</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retries</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>按这一行的设置打开串口，不做波特率测试</source>
        <translation>Open the port with this row&apos;s settings, without searching the baud rate</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>关闭串口</source>
        <translation>Close the port</translation>
    </message>
    <message>
        <source>扫描总线…</source>
        <translation>Scan bus…</translation>
    </message>
    <message>
        <source>查找总线上每一台应答的设备</source>
        <translation>Find every device that answers on the bus</translation>
    </message>
    <message>
        <source>帧间隔范围0-1000毫秒</source>
        <translation>Frame gap range 0-1000 ms</translation>
    </message>
    <message>
        <source>帧间隔</source>
        <translation>Frame gap</translation>
    </message>
    <message>
        <source>每次请求前线路另外保持安静的毫秒数 0-1000，给收发切换慢的设备</source>
        <translation>Milliseconds of extra silence on the line before every request, 0-1000, for devices slow to switch their transceiver</translation>
    </message>
    <message>
        <source>RTS 控制收发方向</source>
        <translation>RTS direction control</translation>
    </message>
    <message>
        <source>转换器靠 RTS 切换收发时勾选：发送时由驱动拉高 RTS，发完放下</source>
        <translation>Tick for a converter that switches between sending and receiving by RTS: the driver raises RTS while sending and drops it after</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>关于 Ravelto(&amp;A)...</source>
        <translation>&amp;About Ravelto...</translation>
    </message>
    <message>
        <source>关于Ravelto</source>
        <translation>About Ravelto</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Ravelto 通信记录，%1
串口 %2  %3 bps  地址 %4
保存于 %5
</source>
        <translation>Ravelto traffic log, %1
Port %2  %3 bps  address %4
Saved %5
</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>通信记录</source>
        <translation>Traffic log</translation>
    </message>
    <message>
        <source>显示或隐藏收发的每一帧</source>
        <translation>Show or hide every frame sent and received</translation>
    </message>
</context>
<context>
    <name>PortComboBox</name>
    <message>
        <source>串口: 选择或输入设备路径</source>
        <translation>Port: choose one or type a device path</translation>
    </message>
</context>
<context>
    <name>Setup</name>
    <message>
        <source>%1缺少“%2”</source>
        <translation>%1 lacks “%2”</translation>
    </message>
    <message>
        <source>%1“%2”不是整数</source>
        <translation>%1 “%2” is not a whole number</translation>
    </message>
    <message>
        <source>%1“%2”不是文字</source>
        <translation>%1 “%2” is not text</translation>
    </message>
    <message>
        <source>%1“%2”不是列表</source>
        <translation>%1 “%2” is not a list</translation>
    </message>
    <message>
        <source>参数行</source>
        <translation>Setting row</translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>页面</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>类型选择</source>
        <translation>Type selection</translation>
    </message>
    <message>
        <source>参数行“%1”的“calibration”不是 true/false</source>
        <translation>Setting row “%1”: “calibration” is not true/false</translation>
    </message>
    <message>
        <source>寄存器地址 %1 超出 0-65535</source>
        <translation>Register address %1 is outside 0-65535</translation>
    </message>
    <message>
        <source>参数行“%1”的寄存器值不是 0-65535 的整数</source>
        <translation>Setting row “%1”: a register value is not a whole number 0-65535</translation>
    </message>
    <message>
        <source>参数行“%1”没有值</source>
        <translation>Setting row “%1” has no value</translation>
    </message>
    <message>
        <source>文件不完整或不是参数文件（JSON 格式错误）</source>
        <translation>The file is incomplete or not a setup file (JSON format error)</translation>
    </message>
    <message>
        <source>不是参数文件：%1</source>
        <translation>Not a setup file: %1</translation>
    </message>
    <message>
        <source>参数文件格式 %1 不受支持（本程序读取格式 %2）</source>
        <translation>Setup file format %1 is not supported (this program reads format %2)</translation>
    </message>
    <message>
        <source>参数文件不完整：%1</source>
        <translation>Setup file incomplete: %1</translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>无法写入 %1（%2）</source>
        <translation>Cannot write %1 (%2)</translation>
    </message>
    <message>
        <source>本页面没有类型选择 %1</source>
        <translation>This page has no type selection %1</translation>
    </message>
    <message>
        <source>本页面没有类型“%1”</source>
        <translation>This page has no type “%1”</translation>
    </message>
    <message>
        <source>“%1”的值个数不对</source>
        <translation>“%1” has the wrong number of values</translation>
    </message>
    <message>
        <source>“%1”不是“%2”的选项</source>
        <translation>“%1” is not an option of “%2”</translation>
    </message>
    <message>
        <source>读取失败</source>
        <translation>Read failed</translation>
    </message>
    <message>
        <source>写入失败</source>
        <translation>Write failed</translation>
    </message>
    <message>
        <source>设备无响应</source>
        <translation>No response from device</translation>
    </message>
    <message>
        <source>“%1”读取失败：%2</source>
        <translation>Reading “%1” failed: %2</translation>
    </message>
    <message>
        <source>这是页面 %1（%2）的参数文件，不是本页面（%3）的</source>
        <translation>This setup file belongs to page %1 (%2), not to this page (%3)</translation>
    </message>
    <message>
        <source>文件中的“%1”不是本页面的参数行</source>
        <translation>“%1” in the file is not a setting row of this page</translation>
    </message>
    <message>
        <source>文件中的“%1”出现了两次</source>
        <translation>“%1” appears twice in the file</translation>
    </message>
    <message>
        <source>文件中“%1”的值被页面拒绝：%2</source>
        <translation>The page refuses the value of “%1” in the file: %2</translation>
    </message>
    <message>
        <source>未读取</source>
        <translation>Not read</translation>
    </message>
    <message>
        <source>一致</source>
        <translation>Same</translation>
    </message>
    <message>
        <source>不一致</source>
        <translation>Different</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>读回失败：%1</source>
        <translation>Read-back failed: %1</translation>
    </message>
    <message>
        <source>全部一致</source>
        <translation>All the same</translation>
    </message>
    <message>
        <source>无响应</source>
        <translation>No response</translation>
    </message>
    <message>
        <source>设备拒绝</source>
        <translation>Device refused</translation>
    </message>
    <message>
        <source>“%1”：%2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>读回的值与文件不同</source>
        <translation>The value read back differs from the file</translation>
    </message>
    <message>
        <source>地址 %1</source>
        <translation>Address %1</translation>
    </message>
    <message>
        <source>“%1”不是 1-247 的地址</source>
        <translation>“%1” is not an address 1-247</translation>
    </message>
    <message>
        <source>没有地址</source>
        <translation>No address</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>不一致的行</source>
        <translation>Rows that differ</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>寄存器 %1</source>
        <translation>Register %1</translation>
    </message>
    <message>
        <source>%1 … %2</source>
        <translation>%1 … %2</translation>
    </message>
    <message>
        <source>设备模式 / 轮询间隔 / 超时时间 / 容错次数</source>
        <translation>Device mode / Poll interval / Timeout / Fault tolerance</translation>
    </message>
    <message>
        <source>数据类型 / 量程上限 / 量程下限</source>
        <translation>Data type / Range high / Range low</translation>
    </message>
    <message>
        <source>使能</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>从站地址</source>
        <translation>Slave address</translation>
    </message>
    <message>
        <source>功能码</source>
        <translation>Function code</translation>
    </message>
    <message>
        <source>寄存器地址(HEX)</source>
        <translation>Register address (hex)</translation>
    </message>
    <message>
        <source>寄存器长度</source>
        <translation>Register count</translation>
    </message>
    <message>
        <source>输出类型</source>
        <translation>Output type</translation>
    </message>
    <message>
        <source>测量电阻使能 / 工作模式 / 参数开始地址 … 测量间隔</source>
        <translation>Resistance measurement / Work mode / Parameter start address … Measuring interval</translation>
    </message>
    <message>
        <source>标定压力系数K1</source>
        <translation>Pressure calibration K1</translation>
    </message>
    <message>
        <source>标定拉力系数K1</source>
        <translation>Tension calibration K1</translation>
    </message>
    <message>
        <source>温度修正系数</source>
        <translation>Temperature correction factor</translation>
    </message>
    <message>
        <source>初始温度</source>
        <translation>Initial temperature</translation>
    </message>
</context>
<context>
    <name>SetupButtons</name>
    <message>
        <source>参数文件 (*.json)</source>
        <translation>Setup files (*.json)</translation>
    </message>
    <message>
        <source>保存参数…</source>
        <translation>Save setup…</translation>
    </message>
    <message>
        <source>从设备读取本页的全部参数，保存为文件</source>
        <translation>Read every setting of this page from the device and save them to a file</translation>
    </message>
    <message>
        <source>载入参数…</source>
        <translation>Load setup…</translation>
    </message>
    <message>
        <source>把参数文件与设备比较，写入不同的行</source>
        <translation>Compare a setup file with the device and write the rows that differ</translation>
    </message>
    <message>
        <source>克隆到多台…</source>
        <translation>Clone to many…</translation>
    </message>
    <message>
        <source>把参数文件依次写入总线上的多台设备</source>
        <translation>Write a setup file to several devices on the bus, one after another</translation>
    </message>
    <message>
        <source>%1_地址%2_%3.json</source>
        <translation>%1_address%2_%3.json</translation>
    </message>
    <message>
        <source>保存参数</source>
        <translation>Save setup</translation>
    </message>
    <message>
        <source>正在读取参数…</source>
        <translation>Reading settings…</translation>
    </message>
    <message>
        <source>正在读取 %1</source>
        <translation>Reading %1</translation>
    </message>
    <message>
        <source>已保存 %1 行参数：
%2</source>
        <translation>%1 setting rows saved:
%2</translation>
    </message>
    <message>
        <source>参数未保存：%1</source>
        <translation>Setup not saved: %1</translation>
    </message>
    <message>
        <source>载入参数</source>
        <translation>Load setup</translation>
    </message>
    <message>
        <source>无法载入参数文件：%1
未发送任何数据。</source>
        <translation>Cannot load the setup file: %1
Nothing was sent.</translation>
    </message>
    <message>
        <source>寄存器表…</source>
        <translation>Registers…</translation>
    </message>
    <message>
        <source>把本页的寄存器表（寄存器、类型、比例、读写）保存为 CSV</source>
        <translation>Save this page&apos;s register map (registers, types, scales, access) as CSV</translation>
    </message>
    <message>
        <source>%1_寄存器表.csv</source>
        <translation>%1_registers.csv</translation>
    </message>
    <message>
        <source>寄存器表</source>
        <translation>Register map</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>SetupCloneDialog</name>
    <message>
        <source>克隆参数到多台设备</source>
        <translation>Clone setup to several devices</translation>
    </message>
    <message>
        <source>文件 %1（页面 %2，%3 行）</source>
        <translation>File %1 (page %2, %3 rows)</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Device addresses</translation>
    </message>
    <message>
        <source>例如 3,4,7 或 10-20</source>
        <translation>e.g. 3,4,7 or 10-20</translation>
    </message>
    <message>
        <source>扫描总线…</source>
        <translation>Scan bus…</translation>
    </message>
    <message>
        <source>按连接栏的设置查找总线上应答的地址</source>
        <translation>Find the addresses that answer on the bus, with the connection row&apos;s settings</translation>
    </message>
    <message>
        <source>包括校准值（每台传感器自己的校准，通常不克隆）</source>
        <translation>Include calibration (each sensor&apos;s own; usually not cloned)</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>不一致的行</source>
        <translation>Rows that differ</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>保存为 CSV…</source>
        <translation>Save as CSV…</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>地址：%1</source>
        <translation>Addresses: %1</translation>
    </message>
    <message>
        <source>正在写入…</source>
        <translation>Writing…</translation>
    </message>
    <message>
        <source>%1；未发送任何数据</source>
        <translation>%1; nothing was sent</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>完成：%1 台中 %2 台全部一致</source>
        <translation>Done: %2 of %1 devices match completely</translation>
    </message>
    <message>
        <source>正在扫描总线…</source>
        <translation>Scanning bus…</translation>
    </message>
    <message>
        <source>地址 %1</source>
        <translation>Address %1</translation>
    </message>
    <message>
        <source>串口未能打开，未扫描</source>
        <translation>Port could not be opened; nothing scanned</translation>
    </message>
    <message>
        <source>扫描完成：找到 %1 台设备</source>
        <translation>Scan finished: %1 device(s) found</translation>
    </message>
    <message>
        <source>保存克隆记录</source>
        <translation>Save clone record</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>已保存 %1</source>
        <translation>Saved %1</translation>
    </message>
</context>
<context>
    <name>SetupCompareDialog</name>
    <message>
        <source>（校准）</source>
        <translation> (calibration)</translation>
    </message>
    <message>
        <source>载入参数</source>
        <translation>Load setup</translation>
    </message>
    <message>
        <source>文件 %1
页面 %2（%3），保存自地址 %4，%5 bps，%6</source>
        <translation>File %1
Page %2 (%3), saved from address %4, %5 bps, %6</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>设备中的值</source>
        <translation>In the device</translation>
    </message>
    <message>
        <source>文件中的值</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>把打勾的行写入设备，逐行读回比较</source>
        <translation>Write the ticked rows to the device, reading each back to compare</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>正在读取设备…</source>
        <translation>Reading the device…</translation>
    </message>
    <message>
        <source>%1；未发送任何数据</source>
        <translation>%1; nothing was sent</translation>
    </message>
    <message>
        <source>失败：%1</source>
        <translation>Failed: %1</translation>
    </message>
    <message>
        <source>不同</source>
        <translation>Different</translation>
    </message>
    <message>
        <source>一致</source>
        <translation>Same</translation>
    </message>
    <message>
        <source>设备与文件一致</source>
        <translation>The device matches the file</translation>
    </message>
    <message>
        <source>%1 行与文件不同，打勾的行将被写入</source>
        <translation>%1 row(s) differ from the file; the ticked rows will be written</translation>
    </message>
    <message>
        <source>正在写入…</source>
        <translation>Writing…</translation>
    </message>
    <message>
        <source>写入完成</source>
        <translation>Written</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>TrafficLog</name>
    <message>
        <source>发</source>
        <translation>Tx</translation>
    </message>
    <message>
        <source>收</source>
        <translation>Rx</translation>
    </message>
    <message>
        <source>多余数据</source>
        <translation>extra data</translation>
    </message>
    <message>
        <source>迟到</source>
        <translation>late</translation>
    </message>
</context>
<context>
    <name>TrafficLogView</name>
    <message>
        <source>通信记录（最近 %1 帧）</source>
        <translation>Traffic log (last %1 frames)</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>保存通信记录</source>
        <translation>Save traffic log</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>通信记录保存失败：%1</source>
        <translation>Saving the traffic log failed: %1</translation>
    </message>
</context>
<context>
    <name>Trend</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>无法写入文件 %1</source>
        <translation>Cannot write file %1</translation>
    </message>
    <message>
        <source>写入文件 %1 失败</source>
        <translation>Writing file %1 failed</translation>
    </message>
    <message>
        <source>没有可记录的页面</source>
        <translation>No page to record</translation>
    </message>
</context>
<context>
    <name>TrendControls</name>
    <message>
        <source>记录…</source>
        <translation>Record…</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>趋势</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>在页面下方显示实时数值的曲线</source>
        <translation>Show a chart of the live values under the page</translation>
    </message>
    <message>
        <source>把这个页面每次实时刷新的数值写入 CSV 文件</source>
        <translation>Write the values of every live refresh of this page to a CSV file</translation>
    </message>
    <message>
        <source>记录实时数值</source>
        <translation>Record live values</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>记录 %1：%2 行</source>
        <translation>Recording %1: %2 rows</translation>
    </message>
</context>
<context>
    <name>TrendPane</name>
    <message>
        <source>拖动平移，滚轮缩放</source>
        <translation>Drag to pan, wheel to zoom</translation>
    </message>
    <message>
        <source>跟随最新</source>
        <translation>Follow newest</translation>
    </message>
    <message>
        <source>回到最新的数值，随新数值移动</source>
        <translation>Back to the newest values, moving with new ones</translation>
    </message>
    <message>
        <source>勾选页面的“实时”或“自动”后，这里画出实时数值的曲线</source>
        <translation>Tick “Live” or “Auto” on the page to chart its live values here</translation>
    </message>
    <message>
        <source>这个页面没有实时刷新</source>
        <translation>This page has no live refresh</translation>
    </message>
</context>
</TS>
