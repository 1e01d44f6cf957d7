<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Downloader</name>
    <message>
        <source>Only files on the web (http or https) are downloaded, not %1</source>
        <translation>只下载网络上（http 或 https）的文件，不下载 %1</translation>
    </message>
    <message>
        <source>The download was redirected to an address that is not on the web</source>
        <translation>下载被重定向到非网络地址，已拒绝</translation>
    </message>
    <message>
        <source>The server answered %1 instead of the file</source>
        <translation>服务器回复了状态 %1，不是文件</translation>
    </message>
    <message>
        <source>The server sent a web page instead of the file</source>
        <translation>服务器发来的是网页，不是文件</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>重定向次数过多</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>服务器未能及时响应</translation>
    </message>
    <message>
        <source>The downloaded data could not be stored</source>
        <translation>无法保存下载的数据</translation>
    </message>
    <message>
        <source>The download ended before its last byte</source>
        <translation>下载在最后一个字节之前中断</translation>
    </message>
    <message>
        <source>The downloaded file could not be renamed</source>
        <translation>无法重命名下载的文件</translation>
    </message>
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
    <name>Uploader</name>
    <message>
        <source>The file is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <source>The file changed while it was uploaded</source>
        <translation>文件在上传过程中发生了变化</translation>
    </message>
    <message>
        <source>The upload server did not answer in time</source>
        <translation>上传服务器未能及时响应</translation>
    </message>
    <message>
        <source>Json error</source>
        <translation>JSON 错误</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>上传失败</translation>
    </message>
    <message>
        <source>Unexpected answer %1 from the upload server</source>
        <translation>上传服务器返回了意外的应答 %1</translation>
    </message>
    <message>
        <source>The upload server answered an unreadable range</source>
        <translation>上传服务器返回了无法识别的范围</translation>
    </message>
</context>
</TS>
