<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VideoCutPage</name>
    <message>
        <source>VideoCutPage</source>
        <translation>视频剪切</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>back 3s</source>
        <translation>后退 3 秒</translation>
    </message>
    <message>
        <source>back 1s</source>
        <translation>后退 1 秒</translation>
    </message>
    <message>
        <source>play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>forward 1s</source>
        <translation>前进 1 秒</translation>
    </message>
    <message>
        <source>forward 3s</source>
        <translation>前进 3 秒</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>output dir</source>
        <translation>输出目录</translation>
    </message>
    <message>
        <source>Time cut</source>
        <translation>时间剪切</translation>
    </message>
    <message>
        <source>start time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>end time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Fill Current time</source>
        <translation>当前时间</translation>
    </message>
    <message>
        <source>append</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Divide setting</source>
        <translation>均分设置</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>均分为</translation>
    </message>
    <message>
        <source>slice</source>
        <translation>段</translation>
    </message>
    <message>
        <source>divide verage</source>
        <translation>均分</translation>
    </message>
    <message>
        <source>start cut</source>
        <translation>开始剪切</translation>
    </message>
    <message>
        <source>transcode</source>
        <translation>转码</translation>
    </message>
    <message>
        <source>ffprobe could not read &quot;%1&quot;: its duration and bit rates are unknown, so it can be cut by copying only.</source>
        <translation>ffprobe 无法读取“%1”：它的时长和码率未知，只能以复制方式剪切。</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>end time must greater than start time</source>
        <translation>结束时间必须大于开始时间</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source> input file_path cann't be empty.</source>
        <translation> 路径不能为空。</translation>
    </message>
    <message>
        <source>output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>subtitle output</source>
        <translation>输出目录</translation>
    </message>
    <message>
        <source> input file_path does not exist.</source>
        <translation> 路径不存在。</translation>
    </message>
    <message>
        <source> input file_path is invalid.</source>
        <translation> 路径无效。</translation>
    </message>
    <message>
        <source>video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>The bit rates of this video are not known yet, so it cannot be re-encoded. Wait for them, or cut without transcoding.</source>
        <translation>这个视频的码率尚未知道，无法转码。请等待读取完成，或不转码直接剪切。</translation>
    </message>
    <message>
        <source>_part</source>
        <translation>_part</translation>
    </message>
    <message>
        <source>Current Time=%1</source>
        <translation>当前时间=%1</translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation>速度=</translation>
    </message>
    <message>
        <source>cancel.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>success.</source>
        <translation>成功。</translation>
    </message>
    <message>
        <source>failed.</source>
        <translation>失败。</translation>
    </message>
    <message>
        <source>
Process finished exitcode=%1.</source>
        <translation>
进程结束，退出码=%1。</translation>
    </message>
    <message>
        <source>Part %1 starts at or after the end of the video (%2); change or remove it.</source>
        <translation>第 %1 段开始于视频结尾（%2）或之后，请修改或删除这一段。</translation>
    </message>
    <message>
        <source>Start Cut.</source>
        <translation>开始切割。</translation>
    </message>
    <message>
        <source>The video is still being read; start again in a moment.</source>
        <translation>仍在读取此视频，请稍后再开始。</translation>
    </message>
</context>
<context>
    <name>PlayerBar</name>
    <message>
        <source>play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>暂停</translation>
    </message>
</context>
</TS>
