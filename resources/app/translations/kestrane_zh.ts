<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindowClass</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>subtitle edit</source>
        <translation>字幕编辑</translation>
    </message>
    <message>
        <source>online process</source>
        <translation>在线处理</translation>
    </message>
    <message>
        <source>file transfer</source>
        <translation>文件传输</translation>
    </message>
    <message>
        <source>video making</source>
        <translation>视频制作</translation>
    </message>
    <message>
        <source>video tool</source>
        <translation>视频工具</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>quor</source>
        <translation>Quorvel 字幕工作台</translation>
    </message>
    <message>
        <source>system message</source>
        <translation>系统消息</translation>
    </message>
    <message>
        <source>Are you sure to close?</source>
        <translation>确定要关闭吗？</translation>
    </message>
</context>
<context>
    <name>VolumeWidget</name>
    <message>
        <source>VolumeWidget</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
</context>
<context>
    <name>LoadingFrame</name>
    <message>
        <source>LoadingFrame</source>
        <translation>加载中</translation>
    </message>
    <message>
        <source>text</source>
        <translation>请稍候</translation>
    </message>
</context>
<context>
    <name>GlobalSettings</name>
    <message>
        <source> is read only, please check!</source>
        <translation> 是只读的，请检查！</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>The current version is too old, the new version will be downloaded.</source>
        <translation>当前版本过旧，将下载新版本。</translation>
    </message>
    <message>
        <source>New version available, download?</source>
        <translation>有新版本可用，是否下载？</translation>
    </message>
    <message>
        <source>New version available,</source>
        <translation>有新版本可用，</translation>
    </message>
    <message>
        <source>Download?</source>
        <translation>是否下载？</translation>
    </message>
    <message>
        <source>Don&apos;t show this dialog</source>
        <translation>不再显示此对话框</translation>
    </message>
</context>
</TS>
