<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VideoToolPage</name>
    <message>
        <source>Video Convert</source>
        <translation>视频转换</translation>
    </message>
    <message>
        <source>Video Convert Description</source>
        <translation>快速转换视频的格式、编码、尺寸、帧率与速度</translation>
    </message>
    <message>
        <source>Video concat</source>
        <translation>视频拼接</translation>
    </message>
    <message>
        <source>Video concat Description</source>
        <translation>批量拼接视频，并可为视频压制字幕</translation>
    </message>
    <message>
        <source>Compression queue</source>
        <translation>压制队列</translation>
    </message>
    <message>
        <source>Compression queue description</source>
        <translation>排入多个压制任务，依次逐个压制</translation>
    </message>
    <message>
        <source>Video Cut</source>
        <translation>视频切割</translation>
    </message>
    <message>
        <source>Video Cut Description</source>
        <translation>快速把一个视频切成多段</translation>
    </message>
    <message>
        <source>Video Extract</source>
        <translation>流提取</translation>
    </message>
    <message>
        <source>Video Extract Description</source>
        <translation>把视频、音频和字幕流分别提取为单独的文件</translation>
    </message>
    <message>
        <source>Video Merge</source>
        <translation>视频封装</translation>
    </message>
    <message>
        <source>Video Merge Description</source>
        <translation>把视频、音频和字幕封装进一个视频文件</translation>
    </message>
    <message>
        <source>Video Info Description</source>
        <translation>分析视频和音频的内容</translation>
    </message>
    <message>
        <source>Listen record Description</source>
        <translation>边播放视频边快速听写字幕</translation>
    </message>
    <message>
        <source>Merge subtitles</source>
        <translation>字幕拼接</translation>
    </message>
    <message>
        <source>Merge subtitles description</source>
        <translation>把切成多段的同一视频的字幕拼接起来</translation>
    </message>
    <message>
        <source>Replace audio</source>
        <translation>替换音频</translation>
    </message>
    <message>
        <source>Replace audio description</source>
        <translation>给视频换上另一条音轨</translation>
    </message>
    <message>
        <source>Audio compress</source>
        <translation>音频转视频</translation>
    </message>
    <message>
        <source>Audio compress description</source>
        <translation>把音频做成纯色画面的视频</translation>
    </message>
    <message>
        <source>Subtitle convert batch description</source>
        <translation>批量转换字幕格式</translation>
    </message>
    <message>
        <source>Video fast start</source>
        <translation>视频快速播放</translation>
    </message>
    <message>
        <source>Video fast start description</source>
        <translation>让 MP4 和 MOV 文件边下载边播放</translation>
    </message>
    <message>
        <source>Mkv to mp4 tool</source>
        <translation>MKV 转 MP4</translation>
    </message>
    <message>
        <source>Mkv to mp4 tool description</source>
        <translation>把 MKV 文件转换为 MP4</translation>
    </message>
    <message>
        <source>Statistics tool</source>
        <translation>统计工具</translation>
    </message>
    <message>
        <source>Statistics tool description</source>
        <translation>批量统计视频或字幕的时长、条数等，并可导出</translation>
    </message>
    <message>
        <source>Remove watermark tool</source>
        <translation>去水印工具</translation>
    </message>
    <message>
        <source>Remove watermark tool description</source>
        <translation>去除图片和视频上的水印与台标</translation>
    </message>
    <message>
        <source>VideoToolPage</source>
        <translation>视频工具</translation>
    </message>
    <message>
        <source>Mix subtitles</source>
        <translation>字幕对比合成</translation>
    </message>
    <message>
        <source>Mix subtitles description</source>
        <translation>逐行对比两个字幕文件，并合成为一个双语字幕文件</translation>
    </message>
    <message>
        <source>Subtitle convert batch</source>
        <translation>字幕批量转换</translation>
    </message>
    <message>
        <source>Listen and type</source>
        <translation>听写</translation>
    </message>
    <message>
        <source>Media information</source>
        <translation>媒体信息</translation>
    </message>
</context>
<context>
    <name>VideoExtractPage</name>
    <message>
        <source>VideoExtractPage</source>
        <translation>流提取</translation>
    </message>
    <message>
        <source>video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>export media</source>
        <translation>导出位置</translation>
    </message>
    <message>
        <source>media track</source>
        <translation>媒体流</translation>
    </message>
    <message>
        <source>trakck info</source>
        <translation>流信息</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>start extract</source>
        <translation>开始提取</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Subtitle export </source>
        <translation>流导出</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>Is Running</source>
        <translation>正在运行</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>subtitle output</source>
        <translation>输出位置</translation>
    </message>
    <message>
        <source>Subtitle Track is empty</source>
        <translation>媒体流为空</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation>解析出错</translation>
    </message>
    <message>
        <source>Not support format.</source>
        <translation>不支持该格式。</translation>
    </message>
    <message>
        <source>No stream selected.</source>
        <translation>没有选择媒体流。</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a pipe or a device)</source>
        <translation>它不是普通文件（而是文件夹、管道或设备）</translation>
    </message>
    <message>
        <source>ffprobe found no media stream in it: it is no media file, or it is damaged</source>
        <translation>ffprobe 在其中找不到媒体流：它不是媒体文件，或已损坏</translation>
    </message>
    <message>
        <source>ffprobe could not be started</source>
        <translation>无法启动 ffprobe</translation>
    </message>
    <message>
        <source>ffprobe did not finish within 30 seconds</source>
        <translation>ffprobe 未能在 30 秒内结束</translation>
    </message>
    <message>
        <source>The streams of %1 could not be read: %2.</source>
        <translation>无法读取 %1 的媒体流：%2。</translation>
    </message>
    <message>
        <source>The streams of this file are still being read; start again once they are listed.</source>
        <translation>仍在读取此文件的媒体流，请在列出后再开始。</translation>
    </message>
    <message>
        <source>The streams of this file could not be read: %1.</source>
        <translation>无法读取此文件的媒体流：%1。</translation>
    </message>
</context>
<context>
    <name>VideoToolRun</name>
    <message>
        <source>Current Time=%1 Total Time=%2 Percent=%3%</source>
        <translation>当前时间=%1 总时长=%2 进度=%3%</translation>
    </message>
    <message>
        <source>
Process finished exitcode=%1.</source>
        <translation>
进程结束，退出码=%1。</translation>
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
        <source>ffmpeg could not be started: %1</source>
        <translation>无法启动 ffmpeg：%1</translation>
    </message>
    <message>
        <source>The last messages of ffmpeg:</source>
        <translation>ffmpeg 最后输出的信息：</translation>
    </message>
</context>
<context>
    <name>VideoToolWindow</name>
    <message>
        <source> input file_path cann't be empty.</source>
        <translation>路径不能为空。</translation>
    </message>
    <message>
        <source> input file_path does not exist.</source>
        <translation>路径不存在。</translation>
    </message>
    <message>
        <source> input file_path is invalid.</source>
        <translation>路径无效。</translation>
    </message>
</context>
<context>
    <name>VideoConvertPage</name>
    <message>
        <source>VideoConvertPage</source>
        <translation>视频转换</translation>
    </message>
    <message>
        <source>video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>format setting</source>
        <translation>格式设置</translation>
    </message>
    <message>
        <source>video format</source>
        <translation>视频编码</translation>
    </message>
    <message>
        <source>audio format</source>
        <translation>音频编码</translation>
    </message>
    <message>
        <source>output format</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>video setting</source>
        <translation>视频设置</translation>
    </message>
    <message>
        <source>video width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>video height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原帧率</translation>
    </message>
    <message>
        <source>video bitrate</source>
        <translation>视频码率</translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <source>speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>audio setting</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>sample rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>channels</source>
        <translation>声道</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>立体声</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>单声道</translation>
    </message>
    <message>
        <source>audio bitrate</source>
        <translation>音频码率</translation>
    </message>
    <message>
        <source>start convert</source>
        <translation>开始转换</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>_convert_version</source>
        <translation>_convert_version</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>Is Running</source>
        <translation>正在运行</translation>
    </message>
    <message>
        <source>output file</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>subtitle output</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation>速度=</translation>
    </message>
    <message>
        <source>At a speed other than 1 the subtitles are left out: ffmpeg would move their starts but keep their lengths.</source>
        <translation>速度不为 1 时不保留字幕：ffmpeg 只会移动字幕的开始时间，而不会按速度改变它们的时长。</translation>
    </message>
</context>
</TS>
