<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PacedRequestsDialog</name>
    <message>
        <source>No answer came in time for these lines: %1</source>
        <translation>以下行未及时收到回复：%1</translation>
    </message>
</context>
<context>
    <name>ServerRequest</name>
    <message>
        <source>The service&apos;s answer could not be read</source>
        <translation>无法读取服务的回复</translation>
    </message>
    <message>
        <source>The service did not answer in time</source>
        <translation>服务未能及时响应</translation>
    </message>
</context>
</TS>
