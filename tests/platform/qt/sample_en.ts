<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Status</name>
    <message>
        <source>查询</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>请求 %1 正常 %2</source>
        <translation>Requests %1, good %2</translation>
    </message>
    <message>
        <source>PM2.5</source>
        <translation>PM2.5</translation>
    </message>
    <message>
        <source>偏移 %1</source>
        <translation>Offset %1</translation>
    </message>
</context>
</TS>
