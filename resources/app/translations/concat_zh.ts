<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MergeSubtitleDialog</name>
    <message>
        <source>Merge subtitles</source>
        <translation>合并字幕</translation>
    </message>
    <message>
        <source>Subtitle file:</source>
        <translation>字幕文件：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Video file:</source>
        <translation>视频文件：</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>偏移：</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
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
        <source>Ass style:</source>
        <translation>ASS 样式：</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Subtitle (*.srt *.ass *.ssa);;all files (*.*)</source>
        <translation>字幕 (*.srt *.ass *.ssa);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>The joined subtitle could not be written to &quot;%1&quot;; an earlier file of that name is kept as it was.</source>
        <translation>合并后的字幕无法写入“%1”；同名的原有文件保持不变。</translation>
    </message>
    <message>
        <source>Nothing was written: these rows cannot be joined.</source>
        <translation>没有写入任何文件：以下各行无法合并。</translation>
    </message>
    <message>
        <source>Row %1: the subtitle &quot;%2&quot; cannot be read.</source>
        <translation>第 %1 行：无法读取字幕“%2”。</translation>
    </message>
    <message>
        <source>Row %1: the duration of the video &quot;%2&quot; cannot be read.</source>
        <translation>第 %1 行：无法读取视频“%2”的时长。</translation>
    </message>
    <message>
        <source>%1 lines ended at or before the start once moved and were left out.</source>
        <translation>有 %1 行移动后在开头或之前结束，已略去。</translation>
    </message>
</context>
<context>
    <name>VideoConcatDialog</name>
    <message>
        <source>Video concat</source>
        <translation>视频拼接</translation>
    </message>
    <message>
        <source>Add task</source>
        <translation>添加任务</translation>
    </message>
    <message>
        <source>Modify task</source>
        <translation>修改任务</translation>
    </message>
    <message>
        <source>Remove tasks</source>
        <translation>移除任务</translation>
    </message>
    <message>
        <source>Clear tasks</source>
        <translation>清空任务</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>输出文件</translation>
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
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>压制中</translation>
    </message>
    <message>
        <source>Compress completed</source>
        <translation>压制完成</translation>
    </message>
    <message>
        <source>Compress error</source>
        <translation>压制出错</translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation>确定要清空吗？</translation>
    </message>
    <message>
        <source>The running task stays until it ends.</source>
        <translation>正在运行的任务会保留到结束。</translation>
    </message>
    <message>
        <source>Compress completed.</source>
        <translation>压制完成。</translation>
    </message>
    <message>
        <source>Compress error.</source>
        <translation>压制出错。</translation>
    </message>
    <message>
        <source>Elapsed: %1, remain: %2</source>
        <translation>已用时：%1，剩余：%2</translation>
    </message>
    <message>
        <source>No task is ready to run. A finished or failed task runs again once modified.</source>
        <translation>没有待运行的任务。已完成或失败的任务修改后才会再次运行。</translation>
    </message>
</context>
<context>
    <name>VideoConcatInputDialog</name>
    <message>
        <source>Input files</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation>字幕文件</translation>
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
        <source>Please input video file!</source>
        <translation>请输入视频文件！</translation>
    </message>
</context>
<context>
    <name>VideoConcatTaskDialog</name>
    <message>
        <source>Video concat task</source>
        <translation>视频拼接任务</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Modify files</source>
        <translation>修改文件</translation>
    </message>
    <message>
        <source>Remove files</source>
        <translation>移除文件</translation>
    </message>
    <message>
        <source>Clear files</source>
        <translation>清空文件</translation>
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
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>ABR</source>
        <translation>ABR</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>2 Pass</source>
        <translation>二次编码</translation>
    </message>
    <message>
        <source>CRF</source>
        <translation>CRF</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Scheme</source>
        <translation>方案</translation>
    </message>
    <message>
        <source>Video bit rate</source>
        <translation>视频码率</translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <source>Audio bit rate</source>
        <translation>音频码率</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Video width</source>
        <translation>视频宽度</translation>
    </message>
    <message>
        <source>pixel</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>Video height</source>
        <translation>视频高度</translation>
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
        <source>Advanced setting</source>
        <translation>高级设置</translation>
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
        <source>_merge</source>
        <translation>_拼接</translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation>确定要清空吗？</translation>
    </message>
    <message>
        <source>Please add one video at least!</source>
        <translation>请至少添加一个视频！</translation>
    </message>
    <message>
        <source>Please input output file!</source>
        <translation>请输入输出文件！</translation>
    </message>
    <message>
        <source>Please input bit rate!</source>
        <translation>请输入码率！</translation>
    </message>
    <message>
        <source>Please input resolution!</source>
        <translation>请输入分辨率！</translation>
    </message>
</context>
<context>
    <name>VideoMuxDialog</name>
    <message>
        <source>Video mux</source>
        <translation>视频混流</translation>
    </message>
    <message>
        <source>Mux type</source>
        <translation>封装格式</translation>
    </message>
    <message>
        <source>mkv</source>
        <translation>mkv</translation>
    </message>
    <message>
        <source>mp4</source>
        <translation>mp4</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Add audio</source>
        <translation>添加音频</translation>
    </message>
    <message>
        <source>Set offset</source>
        <translation>设置偏移</translation>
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
        <source>Subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Add subtitle</source>
        <translation>添加字幕</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Start mux</source>
        <translation>开始混流</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>_mux</source>
        <translation>_混流</translation>
    </message>
    <message>
        <source>, %1 %2 milliseconds</source>
        <translation>，%1 %2 毫秒</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>延后</translation>
    </message>
    <message>
        <source>advance</source>
        <translation>提前</translation>
    </message>
    <message>
        <source>Set offset time</source>
        <translation>设置偏移时间</translation>
    </message>
    <message>
        <source>Offset milliseconds, positive for delay, negative for advance:</source>
        <translation>偏移毫秒数，正数为延后，负数为提前：</translation>
    </message>
    <message>
        <source>Please input a video.</source>
        <translation>请输入视频。</translation>
    </message>
    <message>
        <source>Please input the output file.</source>
        <translation>请输入输出文件。</translation>
    </message>
    <message>
        <source>Mux completed.</source>
        <translation>混流完成。</translation>
    </message>
    <message>
        <source>Mux error.</source>
        <translation>混流出错。</translation>
    </message>
</context>
</TS>
