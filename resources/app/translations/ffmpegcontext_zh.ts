<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FFmpeg</name>
    <message>
        <source>H264</source>
        <translation>H264</translation>
    </message>
    <message>
        <source>H265</source>
        <translation>H265</translation>
    </message>
    <message>
        <source>MPEG4</source>
        <translation>MPEG4</translation>
    </message>
    <message>
        <source>VP8</source>
        <translation>VP8</translation>
    </message>
    <message>
        <source>VP9</source>
        <translation>VP9</translation>
    </message>
    <message>
        <source>HuffYUV</source>
        <translation>HuffYUV</translation>
    </message>
    <message>
        <source>MPEG2</source>
        <translation>MPEG2</translation>
    </message>
    <message>
        <source>H263</source>
        <translation>H263</translation>
    </message>
    <message>
        <source>FlashSV</source>
        <translation>FlashSV</translation>
    </message>
    <message>
        <source>FlashSV2</source>
        <translation>FlashSV2</translation>
    </message>
    <message>
        <source>H263P</source>
        <translation>H263P</translation>
    </message>
    <message>
        <source>MJPEG</source>
        <translation>MJPEG</translation>
    </message>
    <message>
        <source>RawVideo</source>
        <translation>RawVideo</translation>
    </message>
    <message>
        <source>Cinepak</source>
        <translation>Cinepak</translation>
    </message>
    <message>
        <source>MSMPEG4</source>
        <translation>MSMPEG4</translation>
    </message>
    <message>
        <source>MSVideo1</source>
        <translation>MSVideo1</translation>
    </message>
    <message>
        <source>XVID</source>
        <translation>XVID</translation>
    </message>
    <message>
        <source>SorensonVideo1</source>
        <translation>SorensonVideo1</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>OggVorbis</source>
        <translation>OggVorbis</translation>
    </message>
    <message>
        <source>Opus</source>
        <translation>Opus</translation>
    </message>
    <message>
        <source>PCM</source>
        <translation>PCM</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP2</source>
        <translation>MP2</translation>
    </message>
    <message>
        <source>ADPCM_MS</source>
        <translation>ADPCM_MS</translation>
    </message>
    <message>
        <source>PCM_ALAW</source>
        <translation>PCM_ALAW</translation>
    </message>
    <message>
        <source>PCM_MULAW</source>
        <translation>PCM_MULAW</translation>
    </message>
    <message>
        <source>ADPCM_IMA_WAV</source>
        <translation>ADPCM_IMA_WAV</translation>
    </message>
    <message>
        <source>AMR_NB</source>
        <translation>AMR_NB</translation>
    </message>
</context>
<context>
    <name>FFmpegContext</name>
    <message>
        <source>The cache folder %1 cannot be created.</source>
        <translation>无法创建缓存文件夹 %1。</translation>
    </message>
    <message>
        <source>The subtitle %1 cannot be read: %2</source>
        <translation>无法读取字幕 %1：%2</translation>
    </message>
    <message>
        <source>The subtitle %1 is empty; the job was not run.</source>
        <translation>字幕 %1 是空的；任务未运行。</translation>
    </message>
    <message>
        <source>The subtitle %1 cannot be read as subtitles.</source>
        <translation>无法将 %1 作为字幕读取。</translation>
    </message>
    <message>
        <source>The subtitle %1 cannot be copied to %2.</source>
        <translation>无法将字幕 %1 复制到 %2。</translation>
    </message>
    <message>
        <source>The picture %1 cannot be copied to %2.</source>
        <translation>无法将图片 %1 复制到 %2。</translation>
    </message>
    <message>
        <source>The job has no input video.</source>
        <translation>任务没有输入视频。</translation>
    </message>
    <message>
        <source>The job has no output file.</source>
        <translation>任务没有输出文件。</translation>
    </message>
    <message>
        <source>The job goes through an AviSynth script but names no file for it.</source>
        <translation>任务使用 AviSynth 脚本，但没有指定脚本文件。</translation>
    </message>
    <message>
        <source>The AviSynth script %1 cannot be written.</source>
        <translation>无法写入 AviSynth 脚本 %1。</translation>
    </message>
    <message>
        <source>The name %1 cannot be written into an AviSynth script: it holds a line break or three double quotes in a row, or ends with a double quote.</source>
        <translation>名称 %1 无法写入 AviSynth 脚本：其中含有换行符或连续三个双引号，或以双引号结尾。</translation>
    </message>
    <message>
        <source>The AviSynth script template is missing.</source>
        <translation>缺少 AviSynth 脚本模板。</translation>
    </message>
</context>
</TS>
