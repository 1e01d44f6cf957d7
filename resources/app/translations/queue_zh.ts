<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CompressionIntake</name>
    <message>
        <source>_compressed</source>
        <translation>_压缩</translation>
    </message>
</context>
<context>
    <name>CompressionJobs</name>
    <message>
        <source>Rows %1 and %2 write the same output &quot;%3&quot;.</source>
        <translation>第 %1 行和第 %2 行写入同一个输出“%3”。</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; of row %2 is the video of row %3.</source>
        <translation>第 %2 行的输出“%1”是第 %3 行的视频。</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; of row %2 is the subtitle of row %3.</source>
        <translation>第 %2 行的输出“%1”是第 %3 行的字幕。</translation>
    </message>
    <message>
        <source>The watermark is on but has no picture; choose one with &quot;Watermark&quot; or turn it off.</source>
        <translation>水印已开启但没有图片；请用“水印”选择一张图片，或关闭水印。</translation>
    </message>
    <message>
        <source>The watermark picture &quot;%1&quot; cannot be read: %2</source>
        <translation>无法读取水印图片“%1”：%2</translation>
    </message>
    <message>
        <source>The watermark picture &quot;%1&quot; does not exist.</source>
        <translation>水印图片“%1”不存在。</translation>
    </message>
    <message>
        <source>The watermark picture &quot;%1&quot; is not a file.</source>
        <translation>水印图片“%1”不是文件。</translation>
    </message>
</context>
<context>
    <name>CompressionParamsDialog</name>
    <message>
        <source>Compression params</source>
        <translation>压缩参数</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation>视频文件</translation>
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
        <source>Time range</source>
        <translation>时间范围</translation>
    </message>
    <message>
        <source>(Time range format)</source>
        <translation>（格式：开始-结束，时间为 时:分:秒,毫秒，开始可为 0；多段用“;”分隔；留空不剪切。例：0-00:01:20,000;00:02:00,300-00:03:30,888）</translation>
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
        <source>video file</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>output file</source>
        <translation>输出文件</translation>
    </message>
</context>
<context>
    <name>CompressionQueueDialog</name>
    <message>
        <source>Compression queue</source>
        <translation>压制队列</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add dir</source>
        <translation>添加目录</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>2 Pass</source>
        <translation>二次编码</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Keep bitrate</source>
        <translation>保持码率</translation>
    </message>
    <message>
        <source>Video bitrate</source>
        <translation>视频码率</translation>
    </message>
    <message>
        <source>Audio bitrate</source>
        <translation>音频码率</translation>
    </message>
    <message>
        <source>Video size</source>
        <translation>视频尺寸</translation>
    </message>
    <message>
        <source>Keep video resolution</source>
        <translation>保持视频分辨率</translation>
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
        <source>Pixel</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>Extra args</source>
        <translation>额外参数</translation>
    </message>
    <message>
        <source>Use avs</source>
        <translation>使用 AVS</translation>
    </message>
    <message>
        <source>Advertisement</source>
        <translation>广告</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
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
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>压缩中</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists!</source>
        <translation>文件“%1”已存在！</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; does not match to video!</source>
        <translation>文件“%1”没有匹配的视频！</translation>
    </message>
    <message>
        <source>Match a subtitle for every video files?</source>
        <translation>为每个视频文件匹配字幕吗？</translation>
    </message>
    <message>
        <source>Nothing was started, so that no file is written over another:</source>
        <translation>为了不让一个文件覆盖另一个文件，没有开始压缩：</translation>
    </message>
    <message>
        <source>Please set video bit rate and audio bit rate!</source>
        <translation>请设置视频码率和音频码率！</translation>
    </message>
    <message>
        <source>Please set video width and height!</source>
        <translation>请设置视频宽度和高度！</translation>
    </message>
    <message>
        <source>Start compressing...</source>
        <translation>开始压缩……</translation>
    </message>
    <message>
        <source>Compress completed.</source>
        <translation>压缩完成。</translation>
    </message>
    <message>
        <source>Compress error.</source>
        <translation>压缩出错。</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>已停止。</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>全部完成！</translation>
    </message>
    <message>
        <source>Elapsed: %1, remain: %2</source>
        <translation>已用时间：%1，剩余时间：%2</translation>
    </message>
    <message>
        <source>The job could not be prepared.</source>
        <translation>无法准备该任务。</translation>
    </message>
    <message>
        <source>The task being compressed cannot be removed; stop it first.</source>
        <translation>正在压缩的任务不能删除，请先停止。</translation>
    </message>
    <message>
        <source>Want to clear?</source>
        <translation>确定要清空吗？</translation>
    </message>
    <message>
        <source>Want to remove the task?</source>
        <translation>确定要删除该任务吗？</translation>
    </message>
    <message>
        <source>Want to stop?</source>
        <translation>确定要停止吗？</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>The queue has ended, but these tasks failed:
%1</source>
        <translation>队列已结束，但以下任务失败：
%1</translation>
    </message>
</context>
</TS>
