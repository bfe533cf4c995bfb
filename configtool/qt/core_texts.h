#pragma once

// The texts the core (configtool/app, configtool/link) composes and a window shows, listed by
// the translation context they are shown under. The core stays free of Qt and keeps writing
// Chinese; the window looks each text up where it shows it (TranslateCoreText), a composed
// text by its pattern: %1, %2, ... stand for the numbers and names written into it. lupdate
// reads this list into translations/ravelto_en.ts (CORE_TEXT is its QT_TRANSLATE_NOOP).
//
// "Link": the port, its status and its reasons (status bar, status line, traffic log, and
// ravelto-cli's messages); "MainDialog": discovery and the address and baud-rate commands;
// "TrafficLog": the words of the log's lines; "Setup": setup files, their comparison and
// clones; "Trend": the live record.

struct CoreText {
    const char* context;
    const char* text;
};

#define CORE_TEXT(context, text) \
    CoreText {                   \
        context, text            \
    }

// clang-format off
inline constexpr CoreText kCoreTexts[] = {
    // link/serial_reason.cpp
    CORE_TEXT("Link", "%1 不是有效的网络地址（应为 tcp://主机:端口 或 rfc2217://主机:端口）"),
    CORE_TEXT("Link", "找不到主机：%1（请检查主机名或 IP 地址）"),
    CORE_TEXT("Link", "%1 拒绝连接（主机在，但该端口没有串口服务器）"),
    CORE_TEXT("Link", "连接 %1 超时（3 秒内无应答，请检查网络和地址）"),
    CORE_TEXT("Link", "无法到达 %1（网络不通）"),
    CORE_TEXT("Link", "与 %1 的连接已断开"),
    CORE_TEXT("Link", "%1 是原始 TCP 连接，波特率和校验由服务器设定，此处无法更改"),
    CORE_TEXT("Link", "%1 是网络串口服务器，RS-485 收发方向由服务器控制，请取消“RTS 控制收发方向”"),
    CORE_TEXT("Link", "连接 %1 出错（%2）"),
    CORE_TEXT("Link", "串口 %1 不存在"),
    CORE_TEXT("Link", "没有打开串口 %1 的权限（Linux 上请把用户加入设备所属的组，通常是 dialout：sudo usermod -aG dialout $USER，然后重新登录）"),
    CORE_TEXT("Link", "串口 %1 已被其他程序占用"),
    CORE_TEXT("Link", "%1 不是串口设备"),
    CORE_TEXT("Link", "串口 %1 的驱动不支持波特率 %2"),
    CORE_TEXT("Link", "串口 %1 已断开"),
    CORE_TEXT("Link", "串口 %1 不支持 RS-485 收发方向控制，请取消“RTS 控制收发方向”"),
    CORE_TEXT("Link", "串口 %1 出错（%2）"),
    // link/link.cpp: the port's events in the traffic log
    CORE_TEXT("Link", "串口 %1 已打开，%2"),
    CORE_TEXT("Link", "串口 %1 已重新连接，%2"),
    CORE_TEXT("Link", "%1 已连接，%2"),
    CORE_TEXT("Link", "%1 已重新连接，%2"),
    CORE_TEXT("Link", "线路参数由服务器设定"),
    CORE_TEXT("Link", "%1 已断开连接"),
    CORE_TEXT("Link", "串口 %1 已关闭"),
    CORE_TEXT("Link", "串口关闭时未成帧的 %1 字节已丢弃"),
    // link/exchange.cpp: a reply later than ever before from that device
    CORE_TEXT("Link", "地址 %1 的回复在请求后 %2 ms 才到，晚于超时：请加大超时"),
    // link/exchange_outcome.cpp, link/modbus_exception.cpp
    CORE_TEXT("Link", "正常"),
    CORE_TEXT("Link", "无响应"),
    CORE_TEXT("Link", "CRC错误"),
    CORE_TEXT("Link", "回显错误"),
    CORE_TEXT("Link", "回复无效"),
    CORE_TEXT("Link", "异常%1"),
    CORE_TEXT("Link", "异常%1 %2"),
    CORE_TEXT("Link", "非法功能"),
    CORE_TEXT("Link", "非法数据地址"),
    CORE_TEXT("Link", "非法数据值"),
    CORE_TEXT("Link", "从站设备故障"),
    CORE_TEXT("Link", "已确认，处理中"),
    CORE_TEXT("Link", "从站设备忙"),
    CORE_TEXT("Link", "存储奇偶校验错误"),
    CORE_TEXT("Link", "网关路径不可用"),
    CORE_TEXT("Link", "网关目标设备无响应"),
    CORE_TEXT("Link", "未知异常"),
    CORE_TEXT("Link", "设备拒绝：%1(%2)"),
    // app/link_status.cpp: the status bar
    CORE_TEXT("Link", "实时刷新已停止；每 2 秒重试连接，服务器恢复后按原设置自动连接"),
    CORE_TEXT("Link", "实时刷新已停止；串口重新接入后以 %1 波特率自动打开"),
    CORE_TEXT("Link", "串口未打开"),
    CORE_TEXT("Link", "服务器设定波特率"),
    CORE_TEXT("Link", "%1  %2  地址 %3   请求 %4  正常 %5  无响应 %6  CRC/回显错 %7  异常 %8"),
    CORE_TEXT("Link", "%1  %2  地址 %3   请求 %4  正常 %5  无响应 %6  CRC/回显错 %7  异常 %8  无效 %9"),
    CORE_TEXT("Link", "%1  %2  地址 %3   请求 %4  正常 %5  无响应 %6  CRC/回显错 %7  异常 %8  回显已过滤"),
    CORE_TEXT("Link", "%1  %2  地址 %3   请求 %4  正常 %5  无响应 %6  CRC/回显错 %7  异常 %8  无效 %9  回显已过滤"),
    CORE_TEXT("Link", "设备无响应：请检查接线，或点击“测试波特率”"),
    // app/main_dialog.cpp: a port lost and found again
    CORE_TEXT("Link", "%1，每 2 秒重试连接…"),
    CORE_TEXT("Link", "%1，等待重新连接…"),
    CORE_TEXT("Link", "%1 已重新连接"),
    CORE_TEXT("Link", "串口 %1 已重新连接（%2）"),
    // app/connection_choice.*, app/address_field.h: the connection row
    CORE_TEXT("MainDialog", "无校验"),
    CORE_TEXT("MainDialog", "奇校验"),
    CORE_TEXT("MainDialog", "偶校验"),
    CORE_TEXT("MainDialog", "请选择串口"),
    CORE_TEXT("MainDialog", "网络地址应写作 tcp://主机:端口 或 rfc2217://主机:端口"),
    CORE_TEXT("MainDialog", "波特率错误"),
    CORE_TEXT("MainDialog", "地址不能为0"),
    CORE_TEXT("MainDialog", "地址范围1-255"),
    CORE_TEXT("MainDialog", "超时范围100-5000毫秒"),
    CORE_TEXT("MainDialog", "帧间隔范围0-1000毫秒"),
    // app/main_dialog.cpp, app/discovery.h: discovery and the device's address and speed
    CORE_TEXT("MainDialog", "连接设置已改动，点击“连接”后生效"),
    CORE_TEXT("MainDialog", "正在测试波特率 %1 …"),
    CORE_TEXT("MainDialog", "原始 TCP 连接无法设定波特率，只能以服务器设定的波特率查找设备"),
    CORE_TEXT("MainDialog", "原始 TCP 连接无法设定波特率，只能以服务器设定的波特率查找设备 …"),
    CORE_TEXT("MainDialog", "串口打开失败"),
    CORE_TEXT("MainDialog", "设备地址：%1  波特率：%2"),
    CORE_TEXT("MainDialog", "测试结束 未知波特率"),
    CORE_TEXT("MainDialog", "测试结束 未知波特率\n%1"),
    CORE_TEXT("MainDialog", "地址是广播设置的：总线上的每一台设备都会改为地址 %1。\n总线上只接了一台设备时才能这样设置。确定要设置吗？"),
    CORE_TEXT("MainDialog", "地址设置失败,未收到有效数据"),
    CORE_TEXT("MainDialog", "地址设置成功"),
    CORE_TEXT("MainDialog", "地址设置失败"),
    CORE_TEXT("MainDialog", "设置失败"),
    CORE_TEXT("MainDialog", "波特率设置成功"),
    CORE_TEXT("MainDialog", "警告"),
    CORE_TEXT("MainDialog", "测试结果"),
    // link/traffic_log.cpp: the log's own words
    CORE_TEXT("TrafficLog", "发"),
    CORE_TEXT("TrafficLog", "收"),
    CORE_TEXT("TrafficLog", "多余数据"),
    CORE_TEXT("TrafficLog", "迟到"),
    // app/setup_file.cpp
    CORE_TEXT("Setup", "%1缺少“%2”"),
    CORE_TEXT("Setup", "%1“%2”不是整数"),
    CORE_TEXT("Setup", "%1“%2”不是文字"),
    CORE_TEXT("Setup", "%1“%2”不是列表"),
    CORE_TEXT("Setup", "参数行"),
    CORE_TEXT("Setup", "寄存器"),
    CORE_TEXT("Setup", "字段"),
    CORE_TEXT("Setup", "文件"),
    CORE_TEXT("Setup", "页面"),
    CORE_TEXT("Setup", "设备"),
    CORE_TEXT("Setup", "类型选择"),
    CORE_TEXT("Setup", "参数行“%1”的“calibration”不是 true/false"),
    CORE_TEXT("Setup", "寄存器地址 %1 超出 0-65535"),
    CORE_TEXT("Setup", "参数行“%1”的寄存器值不是 0-65535 的整数"),
    CORE_TEXT("Setup", "参数行“%1”没有值"),
    CORE_TEXT("Setup", "文件不完整或不是参数文件（JSON 格式错误）"),
    CORE_TEXT("Setup", "不是参数文件：%1"),
    CORE_TEXT("Setup", "参数文件格式 %1 不受支持（本程序读取格式 %2）"),
    CORE_TEXT("Setup", "参数文件不完整：%1"),
    CORE_TEXT("Setup", "无法打开 %1"),
    // app/atomic_file_*.cpp
    CORE_TEXT("Setup", "无法写入 %1（%2）"),
    // app/setup_session.cpp
    CORE_TEXT("Setup", "本页面没有类型选择 %1"),
    CORE_TEXT("Setup", "本页面没有类型“%1”"),
    CORE_TEXT("Setup", "“%1”的值个数不对"),
    CORE_TEXT("Setup", "“%1”不是“%2”的选项"),
    CORE_TEXT("Setup", "读取失败"),
    CORE_TEXT("Setup", "写入失败"),
    CORE_TEXT("Setup", "设备无响应"),
    // app/setup_transfer.cpp
    CORE_TEXT("Setup", "“%1”读取失败：%2"),
    CORE_TEXT("Setup", "这是页面 %1（%2）的参数文件，不是本页面（%3）的"),
    CORE_TEXT("Setup", "文件中的“%1”不是本页面的参数行"),
    CORE_TEXT("Setup", "文件中的“%1”出现了两次"),
    CORE_TEXT("Setup", "文件中“%1”的值被页面拒绝：%2"),
    CORE_TEXT("Setup", "未读取"),
    CORE_TEXT("Setup", "一致"),
    CORE_TEXT("Setup", "不一致"),
    CORE_TEXT("Setup", "失败"),
    CORE_TEXT("Setup", "读回失败：%1"),
    CORE_TEXT("Setup", "全部一致"),
    CORE_TEXT("Setup", "无响应"),
    CORE_TEXT("Setup", "设备拒绝"),
    CORE_TEXT("Setup", "“%1”：%2"),
    CORE_TEXT("Setup", "读回的值与文件不同"),
    CORE_TEXT("Setup", "地址 %1"),
    CORE_TEXT("Setup", "“%1”不是 1-247 的地址"),
    CORE_TEXT("Setup", "没有地址"),
    CORE_TEXT("Setup", "地址"),
    CORE_TEXT("Setup", "结果"),
    CORE_TEXT("Setup", "不一致的行"),
    CORE_TEXT("Setup", "说明"),
    CORE_TEXT("Setup", "；"),
    // app/setup_rows.cpp, app/setup_overrides.cpp: rows the pages do not name themselves
    CORE_TEXT("Setup", "寄存器 %1"),
    CORE_TEXT("Setup", "%1 … %2"),
    CORE_TEXT("Setup", "设备模式 / 轮询间隔 / 超时时间 / 容错次数"),
    CORE_TEXT("Setup", "数据类型 / 量程上限 / 量程下限"),
    CORE_TEXT("Setup", "使能"),
    CORE_TEXT("Setup", "从站地址"),
    CORE_TEXT("Setup", "功能码"),
    CORE_TEXT("Setup", "寄存器地址(HEX)"),
    CORE_TEXT("Setup", "寄存器长度"),
    CORE_TEXT("Setup", "输出类型"),
    CORE_TEXT("Setup", "测量电阻使能 / 工作模式 / 参数开始地址 … 测量间隔"),
    CORE_TEXT("Setup", "标定压力系数K1"),
    CORE_TEXT("Setup", "标定拉力系数K1"),
    CORE_TEXT("Setup", "温度修正系数"),
    CORE_TEXT("Setup", "初始温度"),
    // app/trend_csv.cpp, the live record
    CORE_TEXT("Trend", "时间"),
    CORE_TEXT("Trend", "无法写入文件 %1"),
    CORE_TEXT("Trend", "写入文件 %1 失败"),
};
// clang-format on
