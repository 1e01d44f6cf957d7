<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BrowserPage</name>
    <message>
        <source>The page %1 offers the file %2. Download it?</source>
        <translation>网页 %1 提供文件 %2。要下载吗？</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom restore</source>
        <translation>还原缩放</translation>
    </message>
    <message>
        <source>The file could not be downloaded: %1</source>
        <translation>无法下载该文件：%1</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
</context>
<context>
    <name>PageLoginState</name>
    <message>
        <source>log out</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>not login</source>
        <translation>未登录</translation>
    </message>
    <message>
        <source>Are you sure to log out?</source>
        <translation>确定要退出登录吗？</translation>
    </message>
    <message>
        <source>select a video file</source>
        <translation>选择视频文件</translation>
    </message>
    <message>
        <source>Will you only upload audio?</source>
        <translation>是否只上传音频？</translation>
    </message>
</context>
</TS>
