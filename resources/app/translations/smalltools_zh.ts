<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VideoFastStartDialog</name>
    <message>
        <source>MP4/MOV faststarter</source>
        <translation>MP4/MOV 快速启动</translation>
    </message>
    <message>
        <source>Add dir</source>
        <translation>添加目录</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Add mp4/mov file</source>
        <translation>添加 MP4/MOV 文件</translation>
    </message>
    <message>
        <source>Are you sure to remove?</source>
        <translation>确定要移除吗？</translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation>确定要清空吗？</translation>
    </message>
    <message>
        <source>Are you sure to stop?</source>
        <translation>确定要停止吗？</translation>
    </message>
    <message>
        <source>Process completed!</source>
        <translation>处理完成！</translation>
    </message>
    <message>
        <source>Process completed, but these files failed:
%1</source>
        <translation>处理完成，但以下文件失败：
%1</translation>
    </message>
    <message>
        <source>Processing %1 ...</source>
        <translation>正在处理 %1 ...</translation>
    </message>
</context>
<context>
    <name>MkvToMp4Dialog</name>
    <message>
        <source>Mkv to mp4</source>
        <translation>MKV 转 MP4</translation>
    </message>
    <message>
        <source>Video file:</source>
        <translation>视频文件：</translation>
    </message>
    <message>
        <source>Drop the video file here.</source>
        <translation>把视频文件拖放到这里。</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Add mkv/mp4 file</source>
        <translation>添加 MKV/MP4 文件</translation>
    </message>
    <message>
        <source>It's a mkv file, convert?</source>
        <translation>这是 MKV 文件，要转换吗？</translation>
    </message>
    <message>
        <source>It's already a mp4 file, no need to convert.</source>
        <translation>这已经是 MP4 文件，无需转换。</translation>
    </message>
    <message>
        <source>It's not a mkv or mp4 file, can't be converted.</source>
        <translation>这不是 MKV 或 MP4 文件，无法转换。</translation>
    </message>
    <message>
        <source>ffprobe could not read %1, so it cannot be converted.</source>
        <translation>ffprobe 无法读取 %1，因此无法转换。</translation>
    </message>
    <message>
        <source>Are you sure to stop?</source>
        <translation>确定要停止吗？</translation>
    </message>
    <message>
        <source>Convert completed!</source>
        <translation>转换完成！</translation>
    </message>
    <message>
        <source>Convert failed!</source>
        <translation>转换失败！</translation>
    </message>
</context>
</TS>
