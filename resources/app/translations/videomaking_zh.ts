<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PageRapidVideoMake</name>
    <message>
        <source>The ASS copy %1 could not be written: %2</source>
        <translation>无法写入 ASS 副本 %1：%2</translation>
    </message>
</context>
<context>
    <name>VideoMakingPage</name>
    <message>
        <source>VideoMakingPage</source>
        <translation>视频压制</translation>
    </message>
    <message>
        <source>video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>encode</source>
        <translation>编码</translation>
    </message>
    <message>
        <source>output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>encode mode</source>
        <translation>编码方式</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>ABR</source>
        <translation>ABR</translation>
    </message>
    <message>
        <source>CRF</source>
        <translation>CRF</translation>
    </message>
    <message>
        <source>2Pass</source>
        <translation>二次编码</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Clear path</source>
        <translation>清空路径</translation>
    </message>
    <message>
        <source>Mux format</source>
        <translation>封装格式</translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation>视频编码</translation>
    </message>
    <message>
        <source>Audio codec</source>
        <translation>音频编码</translation>
    </message>
    <message>
        <source>bitrate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>video_rate</source>
        <translation>视频码率</translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <source>audio_rate</source>
        <translation>音频码率</translation>
    </message>
    <message>
        <source>resolution ratio</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>width</source>
        <translation>宽</translation>
    </message>
    <message>
        <source>pixel</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>height</source>
        <translation>高</translation>
    </message>
    <message>
        <source>KeepAspectRatio</source>
        <translation>保持原尺寸</translation>
    </message>
    <message>
        <source>video time</source>
        <translation>视频时间</translation>
    </message>
    <message>
        <source>start time </source>
        <translation>开始时间 </translation>
    </message>
    <message>
        <source>end time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>UserDefine</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>KeepVideoTime</source>
        <translation>保持视频时长</translation>
    </message>
    <message>
        <source>KeepSubtitleTime</source>
        <translation>保持字幕时长</translation>
    </message>
    <message>
        <source>Audio normalize</source>
        <translation>音量标准化</translation>
    </message>
    <message>
        <source>misc setting</source>
        <translation>其他设置</translation>
    </message>
    <message>
        <source>rotate angle</source>
        <translation>旋转角度</translation>
    </message>
    <message>
        <source>watermark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>ad setting</source>
        <translation>广告设置</translation>
    </message>
    <message>
        <source>Use AviSynth</source>
        <translation>使用 AviSynth</translation>
    </message>
    <message>
        <source>Avs setting</source>
        <translation>Avs 设置</translation>
    </message>
    <message>
        <source>preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>export avs</source>
        <translation>导出 avs</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>start making</source>
        <translation>开始压制</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Import args</source>
        <translation>导入参数</translation>
    </message>
    <message>
        <source>Export args</source>
        <translation>导出参数</translation>
    </message>
    <message>
        <source>Shut down after completed</source>
        <translation>完成后关机</translation>
    </message>
    <message>
        <source>Auto scroll</source>
        <translation>自动滚动</translation>
    </message>
    <message>
        <source>require these fonts, please check</source>
        <translation>需要以下字体，请检查</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>中等</translation>
    </message>
    <message>
        <source>ultrafast</source>
        <translation>极快</translation>
    </message>
    <message>
        <source>superfast</source>
        <translation>超快</translation>
    </message>
    <message>
        <source>veryfast</source>
        <translation>很快</translation>
    </message>
    <message>
        <source>faster</source>
        <translation>较快</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>快</translation>
    </message>
    <message>
        <source>slow</source>
        <translation>慢</translation>
    </message>
    <message>
        <source>slower</source>
        <translation>较慢</translation>
    </message>
    <message>
        <source>veryslow</source>
        <translation>很慢</translation>
    </message>
    <message>
        <source>placebo</source>
        <translation>极慢</translation>
    </message>
    <message>
        <source>Notice:speed faster, but quality may be lost</source>
        <translation>注意：速度更快，但画质可能有损失</translation>
    </message>
    <message>
        <source>Audio normalize, the range is 0-100.</source>
        <translation>音量标准化，范围为 0-100。</translation>
    </message>
    <message>
        <source>Custom bit rate</source>
        <translation>自定义码率</translation>
    </message>
    <message>
        <source>High: 1800K, 192K</source>
        <translation>高：1800K，192K</translation>
    </message>
    <message>
        <source>MidHigh: 1500K, 128K</source>
        <translation>较高：1500K，128K</translation>
    </message>
    <message>
        <source>Medium: 1200K, 96K</source>
        <translation>中：1200K，96K</translation>
    </message>
    <message>
        <source>Low: 600K, 48K</source>
        <translation>低：600K，48K</translation>
    </message>
    <message>
        <source>Original bit rate</source>
        <translation>原始码率</translation>
    </message>
    <message>
        <source>_make_version</source>
        <translation>_压制版</translation>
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
    <message>
        <source>The arguments could not be written to %1.</source>
        <translation>无法把参数写入 %1。</translation>
    </message>
    <message>
        <source>Input video should not be empty!</source>
        <translation>输入视频不能为空！</translation>
    </message>
    <message>
        <source>Input video file not found!</source>
        <translation>找不到输入视频文件！</translation>
    </message>
    <message>
        <source>Subtitle file not found!</source>
        <translation>找不到字幕文件！</translation>
    </message>
    <message>
        <source>Output file should not be empty!</source>
        <translation>输出文件不能为空！</translation>
    </message>
    <message>
        <source>The output file is one of the input files!</source>
        <translation>输出文件是输入文件之一！</translation>
    </message>
    <message>
        <source>Please set time range!</source>
        <translation>请设置时间范围！</translation>
    </message>
    <message>
        <source>Start making...</source>
        <translation>开始压制……</translation>
    </message>
    <message>
        <source>Percent: %1%, cost: %2, remain: %3</source>
        <translation>进度：%1%，已用：%2，剩余：%3</translation>
    </message>
    <message>
        <source>Pass one</source>
        <translation>第一遍</translation>
    </message>
    <message>
        <source>Pass two</source>
        <translation>第二遍</translation>
    </message>
    <message>
        <source>Video make Stopped.</source>
        <translation>视频压制已停止。</translation>
    </message>
    <message>
        <source>Video make failed.</source>
        <translation>视频压制失败。</translation>
    </message>
    <message>
        <source>Video make successfully.</source>
        <translation>视频压制成功。</translation>
    </message>
    <message>
        <source>The video or subtitle is still being read; start again in a moment.</source>
        <translation>视频或字幕仍在读取中，请稍后再开始。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read as a video: ffprobe finds no stream in it.</source>
        <translation>无法将“%1”作为视频读取：ffprobe 在其中找不到任何媒体流。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read as a video: it is not a regular file (a folder, a pipe or a device).</source>
        <translation>无法将“%1”作为视频读取：它不是普通文件（而是文件夹、管道或设备）。</translation>
    </message>
</context>
</TS>
