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
};
// clang-format on
