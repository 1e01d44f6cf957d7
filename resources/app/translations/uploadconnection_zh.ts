<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>UploadConnection</name>
    <message>
        <source>The upload server&apos;s answer is not HTTP</source>
        <translation>上传服务器的回复不是 HTTP</translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation>操作已取消</translation>
    </message>
    <message>
        <source>The upload server answered %1 %2</source>
        <translation>上传服务器回复 %1 %2</translation>
    </message>
</context>
</TS>
