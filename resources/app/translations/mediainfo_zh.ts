<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VideoInfoPage</name>
    <message>
        <source>VideoInfoPage</source>
        <translation>媒体信息</translation>
    </message>
    <message>
        <source>video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Frame rate instruction</source>
        <translation>帧率说明：</translation>
    </message>
    <message>
        <source>Open a file or a directory, or simply drag n drop files in the window.</source>
        <translation>打开一个文件或文件夹，或直接把文件拖放到窗口中。</translation>
    </message>
    <message>
        <source>Detail information</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>The media information library could not be loaded:</source>
        <translation>无法加载媒体信息库：</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>隔行扫描</translation>
    </message>
    <message>
        <source>Progressive</source>
        <translation>逐行扫描</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>OverallBitRate:</source>
        <translation>总码率：</translation>
    </message>
    <message>
        <source>FileSize:</source>
        <translation>文件大小：</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>小时</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>fps, the duration of a frame is %1 ms.</source>
        <translation>帧/秒，一帧的时长为 %1 毫秒。</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>视频文件</translation>
    </message>
</context>
</TS>
