<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PageCloudTask</name>
    <message>
        <source>%1 now has %2 lines, fewer than half of the %3 lines on the server. Push it to the server anyway?</source>
        <translation>%1 现在只有 %2 行，不到服务器上 %3 行的一半。仍要推送到服务器吗？</translation>
    </message>
</context>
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
</context>
<context>
    <name>Downloader</name>
    <message>
        <source>The server sent the file from byte %1 instead of byte %2</source>
        <translation>服务器从第 %1 字节而非第 %2 字节开始发送文件</translation>
    </message>
    <message>
        <source>The server sent part of the file without saying which part</source>
        <translation>服务器发送了文件的一部分，但未说明是哪一部分</translation>
    </message>
    <message>
        <source>The server answered &quot;not modified&quot; (304) instead of the file</source>
        <translation>服务器回复了“未修改”（304），而不是文件</translation>
    </message>
    <message>
        <source>The server answered %1 without saying where the file is</source>
        <translation>服务器回复了 %1，但未说明文件所在位置</translation>
    </message>
</context>
<context>
    <name>BrowserPage</name>
    <message>
        <source>The file could not be downloaded: %1</source>
        <translation>无法下载该文件：%1</translation>
    </message>
</context>
</TS>
