<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PageCloudTermBases</name>
    <message>
        <source>[%1] : Add term successfully</source>
        <translation>[%1]：添加术语成功</translation>
    </message>
    <message>
        <source>[%1] : Add term failed</source>
        <translation>[%1]：添加术语失败</translation>
    </message>
</context>
</TS>
