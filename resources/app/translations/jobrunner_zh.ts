<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>OutputGuard</name>
    <message>
        <source>The output &quot;%1&quot; is not an absolute path; nothing was run.</source>
        <translation>输出“%1”不是绝对路径；未运行任何程序。</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; is the input &quot;%2&quot;: ffmpeg would overwrite the file it reads; nothing was run.</source>
        <translation>输出“%1”就是输入“%2”：ffmpeg 会覆盖它正在读取的文件；未运行任何程序。</translation>
    </message>
    <message>
        <source>The folder of the output &quot;%1&quot; does not exist; nothing was run.</source>
        <translation>输出“%1”所在的文件夹不存在；未运行任何程序。</translation>
    </message>
    <message>
        <source>ffmpeg ended without writing the output &quot;%1&quot;.</source>
        <translation>ffmpeg 已结束，但没有写出输出“%1”。</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; could not be put in place: %2</source>
        <translation>无法将输出放到“%1”：%2</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; leads through too many links; nothing was run.</source>
        <translation>输出“%1”经过的链接过多；未运行任何程序。</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; exists already and was not confirmed for replacing; nothing was run.</source>
        <translation>输出“%1”已存在，且未确认替换；未运行任何程序。</translation>
    </message>
</context>
<context>
    <name>FFmpegWork</name>
    <message>
        <source>The job has a volume target but no input to measure; nothing was run.</source>
        <translation>任务设置了目标音量，但没有可测量的输入；未运行任何程序。</translation>
    </message>
    <message>
        <source>The first input has no audio: the job runs without a volume change.</source>
        <translation>第一个输入没有音频：任务不调整音量，照常运行。</translation>
    </message>
    <message>
        <source>This ffmpeg cannot read AviSynth scripts (it has no avisynth demuxer); the job was not run.</source>
        <translation>此 ffmpeg 无法读取 AviSynth 脚本（缺少 avisynth 解复用器）；任务未运行。</translation>
    </message>
    <message>
        <source>The list of ffmpeg&apos;s demuxers could not be read; the AviSynth job was not run.</source>
        <translation>无法读取 ffmpeg 的解复用器列表；AviSynth 任务未运行。</translation>
    </message>
    <message>
        <source>Detecting volume...</source>
        <translation>正在检测音量…</translation>
    </message>
    <message>
        <source>The volume could not be measured: the measuring run of ffmpeg did not start; the job was not encoded.</source>
        <translation>无法测量音量：用于测量的 ffmpeg 没有启动；任务未编码。</translation>
    </message>
    <message>
        <source>Waiting for the test of the hardware encoders to end (at most %1 s)...</source>
        <translation>正在等待硬件编码器测试结束（最多 %1 秒）…</translation>
    </message>
    <message>
        <source>The volume could not be measured: ffmpeg reported no mean and maximum volume; the job was not encoded.</source>
        <translation>无法测量音量：ffmpeg 未给出平均音量和最大音量；任务未编码。</translation>
    </message>
    <message>
        <source>Mean volume: %1dB, maximum volume: %2dB
</source>
        <translation>平均音量：%1dB，最大音量：%2dB
</translation>
    </message>
    <message>
        <source>The job has no input or no output; nothing was run.</source>
        <translation>任务没有输入或输出；未运行任何程序。</translation>
    </message>
    <message>
        <source>The job could not be prepared: %1</source>
        <translation>无法准备任务：%1</translation>
    </message>
    <message>
        <source>The folder for the two-pass log could not be made; nothing was run.</source>
        <translation>无法创建两遍编码日志的文件夹；未运行任何程序。</translation>
    </message>
    <message>
        <source>ffmpeg could not be started: %1</source>
        <translation>无法启动 ffmpeg：%1</translation>
    </message>
</context>
<context>
    <name>LoggedProcessTask</name>
    <message>
        <source>finished with success.</source>
        <translation>成功完成。</translation>
    </message>
    <message>
        <source>Finished with crash.</source>
        <translation>运行出错结束。</translation>
    </message>
    <message>
        <source>Finished with other reason.</source>
        <translation>因其他原因结束。</translation>
    </message>
    <message>
        <source>ffmpeg wrote no stream into &quot;%1&quot; (does the part start after the end of the input?); the file was not kept.</source>
        <translation>ffmpeg 没有向“%1”写入任何媒体流（这一段是否开始于输入的结尾之后？），未保留该文件。</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>Process crashed</source>
        <translation>进程崩溃</translation>
    </message>
</context>
</TS>
