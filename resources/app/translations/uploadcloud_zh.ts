<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PageCloudCommands</name>
    <message>
        <source>Foreign language to foreign language is not allowed!</source>
        <translation>不支持外语到外语的翻译！</translation>
    </message>
</context>
<context>
    <name>UploadCloudDialog</name>
    <message>
        <source>Upload to cloud</source>
        <translation>上传到云端</translation>
    </message>
    <message>
        <source>Create a new task</source>
        <translation>新建任务</translation>
    </message>
    <message>
        <source>Attach a existed task</source>
        <translation>关联已有任务</translation>
    </message>
    <message>
        <source>Upload subtitle</source>
        <translation>上传字幕</translation>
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
        <source>(The task has been started.)</source>
        <translation>（该任务已开始。）</translation>
    </message>
    <message>
        <source>Please select a task!</source>
        <translation>请选择一个任务！</translation>
    </message>
    <message>
        <source>Uploading subtitle...</source>
        <translation>正在上传字幕...</translation>
    </message>
    <message>
        <source>Subtitle upload failed.</source>
        <translation>字幕上传失败。</translation>
    </message>
</context>
</TS>
