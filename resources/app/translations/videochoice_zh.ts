<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PageVideoChoice</name>
    <message>
        <source>The service gave no address for the task&apos;s video, so nothing is downloaded. Open the task again later.</source>
        <translation>服务未提供任务视频的地址，因此没有下载任何内容。请稍后重新打开该任务。</translation>
    </message>
    <message>
        <source>No file was given to download the task&apos;s video into, so nothing is downloaded.</source>
        <translation>未指定任务视频的下载保存文件，因此没有下载任何内容。</translation>
    </message>
    <message>
        <source>The video file %1 does not exist.</source>
        <translation>视频文件 %1 不存在。</translation>
    </message>
</context>
<context>
    <name>VideoDownloadOptionDialog</name>
    <message>
        <source>Task video</source>
        <translation>任务视频</translation>
    </message>
    <message>
        <source>Cloud video file</source>
        <translation>云端视频文件</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>文件名：</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>大小：</translation>
    </message>
    <message>
        <source>Update time:</source>
        <translation>上传时间：</translation>
    </message>
    <message>
        <source>Video not uploaded, or is being processed.</source>
        <translation>视频尚未上传，或正在处理中。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Use selected local file</source>
        <translation>使用选定的本地文件</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
</TS>
