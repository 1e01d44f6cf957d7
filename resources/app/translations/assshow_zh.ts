<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AssShowDialog</name>
    <message>
        <source>Double-click to locate</source>
        <translation>双击定位</translation>
    </message>
</context>
</TS>
