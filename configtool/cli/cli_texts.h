#pragma once

// The messages ravelto-cli composes on standard error itself, for translations/ravelto_en.ts
// (lupdate reads CLI_TEXT as QT_TRANSLATE_NOOP; scripts/update-translations). The commands
// write them in Chinese with the names and numbers in the places %1, %2, ...; in English each
// line is looked up by its pattern (cli_messages.h). Texts the window shows too (a port's
// reasons, discovery, setup files) are in its contexts, configtool/qt/core_texts.h.

#define CLI_TEXT(context, text) text

// clang-format off
inline constexpr const char* kCliTexts[] = {
    // bus_commands.cpp, line_args.cpp
    CLI_TEXT("Cli", "串口打开失败: %1"),
    CLI_TEXT("Cli", "地址 %1 有应答"),
    // page_commands.cpp, watch_command.cpp, setup_commands.cpp
    CLI_TEXT("Cli", "没有页面 %1（ravelto-cli pages 列出全部页面）"),
    CLI_TEXT("Cli", "%1: %2"),
    CLI_TEXT("Cli", "页面 %1 没有“%2”这一行；可选："),
    CLI_TEXT("Cli", "“%1”这一行不能设置"),
    CLI_TEXT("Cli", "“%1”这一行不能读回"),
    CLI_TEXT("Cli", "读回的值 %1 与写入的 %2 不同"),
    CLI_TEXT("Cli", "页面 %1 没有实时刷新"),
    CLI_TEXT("Cli", "起始地址大于结束地址"),
    CLI_TEXT("Cli", "%1；未发送任何数据"),
    CLI_TEXT("Cli", "%1: %2；未发送任何数据"),
    CLI_TEXT("Cli", "文件所属的页面 %1 不存在；未发送任何数据"),
    CLI_TEXT("Cli", "页面 %1 没有可保存的参数"),
    CLI_TEXT("Cli", "%1；文件未写入"),
    CLI_TEXT("Cli", "“%1”%2"),
    CLI_TEXT("Cli", "“%1”读回的值与文件不同"),
    CLI_TEXT("Cli", "--addresses: %1"),
    // run_cli.cpp: --help
    CLI_TEXT("Cli", "--lang zh|en  标准错误上的消息用中文或英文（默认跟随系统语言）；标准输出上的 JSON 两者相同"),
    CLI_TEXT("Cli", "Ravelto 的命令行：发现、扫描总线、读写设备页面；JSON 输出到标准输出"),
    CLI_TEXT("Cli", "串口，例如 /dev/ttyUSB0 或 COM3；网络串口服务器：tcp://主机:端口 或 rfc2217://主机:端口"),
    CLI_TEXT("Cli", "波特率"),
    CLI_TEXT("Cli", "设备地址 1-255"),
    CLI_TEXT("Cli", "校验"),
    CLI_TEXT("Cli", "停止位"),
    CLI_TEXT("Cli", "应答超时（毫秒）"),
    CLI_TEXT("Cli", "无应答时重试次数"),
    CLI_TEXT("Cli", "经网络串口服务器时应答超时另加的时间（毫秒）"),
    CLI_TEXT("Cli", "每次请求前线路另外保持安静的时间（毫秒），给收发切换慢的设备"),
    CLI_TEXT("Cli", "由 RTS 控制 RS-485 收发方向：发送时驱动拉高 RTS，发完放下（串口驱动须支持）"),
    CLI_TEXT("Cli", "用发现协议逐个波特率查找设备（8 数据位，无校验，1 停止位）"),
    CLI_TEXT("Cli", "逐个地址读一个寄存器，列出有应答的设备"),
    CLI_TEXT("Cli", "起始地址"),
    CLI_TEXT("Cli", "结束地址"),
    CLI_TEXT("Cli", "列出全部设备页面：编号、分类、标题"),
    CLI_TEXT("Cli", "读取一个页面的全部数值"),
    CLI_TEXT("Cli", "页面编号（见 pages）"),
    CLI_TEXT("Cli", "经页面的检查写入一行，再读回比较"),
    CLI_TEXT("Cli", "行的标签，例如 温度上限"),
    CLI_TEXT("Cli", "要写入的值"),
    CLI_TEXT("Cli", "读取一个页面的全部参数，保存为参数文件"),
    CLI_TEXT("Cli", "参数文件"),
    CLI_TEXT("Cli", "把参数文件写回设备：写入不同的行，逐行读回比较"),
    CLI_TEXT("Cli", "只列出不同的行（JSON），不写入"),
    CLI_TEXT("Cli", "把参数文件依次写入总线上的多台设备"),
    CLI_TEXT("Cli", "设备地址，例如 3,4,7"),
    CLI_TEXT("Cli", "连同校准值一起写入"),
    CLI_TEXT("Cli", "按间隔读取页面的实时数值，每次一行 JSON，可同时记录 CSV"),
    CLI_TEXT("Cli", "两次读取的间隔（毫秒）"),
    CLI_TEXT("Cli", "读取次数；不给则读到 Ctrl+C 为止"),
    CLI_TEXT("Cli", "同时写入的 CSV 文件"),
};
// clang-format on
