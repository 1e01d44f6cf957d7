<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CreateTasksBatchDialog</name>
    <message>
        <source>Create tasks</source>
        <translation>创建任务</translation>
    </message>
    <message>
        <source>Major task name</source>
        <translation>主任务名称</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Add task</source>
        <translation>添加任务</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Drag and drop video or subtitle here</source>
        <translation>将视频或字幕拖放到这里</translation>
    </message>
    <message>
        <source>Sub task name</source>
        <translation>子任务名称</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Sub task </source>
        <translation>子任务 </translation>
    </message>
    <message>
        <source>Are you sure to remove the task?</source>
        <translation>确定要移除该任务吗？</translation>
    </message>
    <message>
        <source>The major task name should not be empty!</source>
        <translation>主任务名称不能为空！</translation>
    </message>
    <message>
        <source>Please add at least one sub task!</source>
        <translation>请至少添加一个子任务！</translation>
    </message>
    <message>
        <source>Major task create failed!</source>
        <translation>主任务创建失败！</translation>
    </message>
    <message>
        <source>Upload for %1...</source>
        <translation>正在上传 %1...</translation>
    </message>
    <message>
        <source>Create tasks successfully!</source>
        <translation>任务创建成功！</translation>
    </message>
    <message>
        <source>The service returned no task for: %1. Nothing was sent for them.</source>
        <translation>服务未返回以下子任务：%1。未为它们上传任何文件。</translation>
    </message>
    <message>
        <source>The subtitle upload failed for: %1.</source>
        <translation>以下子任务的字幕上传失败：%1。</translation>
    </message>
</context>
<context>
    <name>SubTaskEditDialog</name>
    <message>
        <source>Sub task edit</source>
        <translation>编辑子任务</translation>
    </message>
    <message>
        <source>Sub task name</source>
        <translation>子任务名称</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The task name should not be empty!</source>
        <translation>任务名称不能为空！</translation>
    </message>
</context>
<context>
    <name>TaskCloudFileDialog</name>
    <message>
        <source>cloud file</source>
        <translation>云端文件</translation>
    </message>
    <message>
        <source>Subtitle:</source>
        <translation>字幕：</translation>
    </message>
    <message>
        <source>upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Video:</source>
        <translation>视频：</translation>
    </message>
    <message>
        <source>&lt;empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>%1 upload</source>
        <translation>%1 上传</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>Srt subtitle (*.srt);;all files (*.*)</source>
        <translation>SRT 字幕 (*.srt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>The subtitle could not be saved to %1.</source>
        <translation>字幕无法保存到 %1。</translation>
    </message>
</context>
</TS>
