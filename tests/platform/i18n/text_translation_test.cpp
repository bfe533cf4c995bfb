#include <gtest/gtest.h>

#include "i18n/text_catalog.h"
#include "i18n/text_translation.h"
#include "i18n/ts_file.h"

namespace {

// A small translation as lupdate writes one: an unfinished message, a vanished one and
// entities among the finished ones.
constexpr const char* kSample = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Link</name>
    <message>
        <location filename="../a.cpp" line="3"/>
        <source>串口 %1 已断开</source>
        <translation>Port %1 disconnected</translation>
    </message>
    <message>
        <source>%1 已断开</source>
        <translation>%1 gone</translation>
    </message>
    <message>
        <source>请求 %1 正常 %2</source>
        <translation>Requests %1, good %2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>参数文件不完整</source>
        <translation>Setup file incomplete</translation>
    </message>
    <message>
        <source>“%1”的值被拒绝：%2</source>
        <translation>“%1” refused: %2</translation>
    </message>
    <message>
        <source>地址 %2 在 %1 之后</source>
        <translation>after %1 comes address %2</translation>
    </message>
    <message>
        <source>服务器设定波特率</source>
        <translation>baud set by server</translation>
    </message>
    <message>
        <source>%1 &amp; &lt;%2&gt; &quot;&#x41;&quot;</source>
        <translation>%1 &amp; &lt;%2&gt;</translation>
    </message>
    <message>
        <source>未完成</source>
        <translation type="unfinished">Unfinished</translation>
    </message>
    <message>
        <source>已删除</source>
        <translation type="vanished">Gone</translation>
    </message>
</context>
<context>
    <name>Other</name>
    <message>
        <source>请求 %1 正常 %2</source>
        <translation>other %1 %2</translation>
    </message>
</context>
</TS>
)";

i18n::TextCatalog SampleCatalog() {
    i18n::TextCatalog catalog;
    catalog.Add(i18n::ReadTsMessages(kSample));
    return catalog;
}

TEST(TextTranslation, ComposedTextsFindTheirPatternAndKeepTheirWords) {
    const i18n::TextCatalog catalog = SampleCatalog();
    const std::pair<const char*, const char*> cases[] = {
        {"参数文件不完整", "Setup file incomplete"},
        {"请求 12 正常 -1.5", "Requests 12, good -1.5"},  // numbers as places
        // The most specific pattern wins; a port name is a word of any letters.
        {"串口 /dev/ttyUSB0 已断开", "Port /dev/ttyUSB0 disconnected"},
        {"tcp://10.0.0.2:4001 已断开", "tcp://10.0.0.2:4001 gone"},
        // Words are translated themselves where they can be, nested texts included.
        {"参数文件不完整：服务器设定波特率", "Setup file incomplete: baud set by server"},
        {"“ROW 1”的值被拒绝：请求 3 正常 2", "“ROW 1” refused: Requests 3, good 2"},
        // A word left in Chinese is no translation (the next pattern, else the text as it is),
        // unless it is quoted: a name as the page has it.
        {"“温度上限”的值被拒绝：服务器设定波特率", "“温度上限” refused: baud set by server"},
        {"“温度上限”的值被拒绝：没有翻译", "“温度上限”的值被拒绝：没有翻译"},
        {"参数文件不完整：温度", "参数文件不完整：温度"},
        {"地址 7 在 COM3 之后", "after COM3 comes address 7"},  // places out of order
        {"a & <b> \"A\"", "a & <b>"},                           // entities
        // A word that looks like a place is never put back; untranslated texts stay.
        {"串口 %2 已断开", "串口 %2 已断开"},
        {"未完成", "未完成"},
        {"已删除", "已删除"},
        {"没有翻译 3", "没有翻译 3"},
        {"", ""},
    };
    for (const auto& [source, shown] : cases)
        EXPECT_EQ(catalog.Translate("Link", source), shown) << source;
    EXPECT_EQ(catalog.Translate("Other", "请求 1 正常 1"), "other 1 1");  // contexts apart
    EXPECT_EQ(catalog.Translate("Other", "串口 COM1 已断开"), "串口 COM1 已断开");
}

TEST(TextTranslation, PlacesAreFilledInOnePass) {
    const std::vector<std::string> two = {"%2", "x"};
    const std::pair<const char*, const char*> cases[] = {
        {"%1 and %2", "%2 and x"},  // a word holding a place is not filled again
        {"%2 before %1", "x before %2"},
        {"100%1", "100%2"},
        {"%3 left", "%3 left"},  // no word for it
    };
    for (const auto& [translation, filled] : cases)
        EXPECT_EQ(i18n::FillPlaces(translation, two), filled) << translation;
    std::vector<std::string> eleven(11, "w");
    eleven[10] = "eleventh";
    EXPECT_EQ(i18n::FillPlaces("%11 %1", eleven), "eleventh w");  // two digits, not %1 then 1
}

}  // namespace
