<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ReplaceAudioDialog</name>
    <message>
        <source>Replace audio</source>
        <translation>替换音频</translation>
    </message>
    <message>
        <source>Video:</source>
        <translation>视频：</translation>
    </message>
    <message>
        <source>Audio:</source>
        <translation>音频：</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>输出：</translation>
    </message>
    <message>
        <source>Start replace</source>
        <translation>开始替换</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Please input file path!</source>
        <translation>请输入文件路径！</translation>
    </message>
    <message>
        <source>ffmpeg could not be started: %1</source>
        <translation>ffmpeg 无法启动：%1</translation>
    </message>
    <message>
        <source>Replace completed.</source>
        <translation>替换完成。</translation>
    </message>
    <message>
        <source>Replace error.</source>
        <translation>替换出错。</translation>
    </message>
</context>
<context>
    <name>AudioCompressDialog</name>
    <message>
        <source>Audio compress</source>
        <translation>音频转视频</translation>
    </message>
    <message>
        <source>Audio file</source>
        <translation>音频文件</translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Video width</source>
        <translation>视频宽度</translation>
    </message>
    <message>
        <source>Video height</source>
        <translation>视频高度</translation>
    </message>
    <message>
        <source>Video background color</source>
        <translation>视频背景色</translation>
    </message>
    <message>
        <source>Start compress</source>
        <translation>开始压制</translation>
    </message>
    <message>
        <source>Stop compress</source>
        <translation>停止压制</translation>
    </message>
    <message>
        <source>_BlankVideo</source>
        <translation>_空白视频</translation>
    </message>
    <message>
        <source>Please input a audio file!</source>
        <translation>请输入音频文件！</translation>
    </message>
    <message>
        <source>Please input a output file!</source>
        <translation>请输入输出文件！</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; is the subtitle &quot;%2&quot;; nothing was run.</source>
        <translation>输出文件“%1”就是字幕文件“%2”，未运行。</translation>
    </message>
    <message>
        <source>The picture size %1 x %2 is odd, and an H.264 picture in 4:2:0 needs an even width and height; nothing was run.</source>
        <translation>画面尺寸 %1 x %2 含奇数，4:2:0 的 H.264 画面需要偶数的宽和高；未运行。</translation>
    </message>
    <message>
        <source>Compress completed.</source>
        <translation>压制完成。</translation>
    </message>
    <message>
        <source>Compress error.</source>
        <translation>压制出错。</translation>
    </message>
</context>
</TS>
