<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VideoWatermarkRemovePage</name>
    <message>
        <source>VideoRemoveWatermarkPage</source>
        <translation>去水印工具</translation>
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
        <source>switch</source>
        <translation>切换</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截图</translation>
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
        <source>output file</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Position and size</source>
        <translation>位置和大小</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>边带</translation>
    </message>
    <message>
        <source>Time slicing</source>
        <translation>时间分段</translation>
    </message>
    <message>
        <source>start time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>Fill Current time</source>
        <translation>填入当前时间</translation>
    </message>
    <message>
        <source>end time</source>
        <translation>结束时间</translation>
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
        <source>start Remove Watermark</source>
        <translation>开始去水印</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>preview Remove Watermark</source>
        <translation>预览去水印</translation>
    </message>
    <message>
        <source>You can drag file or picture to edit</source>
        <translation>可以把视频或图片拖到这里编辑</translation>
    </message>
    <message>
        <source>play mode</source>
        <translation>播放模式</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>end time must greater than start time</source>
        <translation>结束时间必须晚于开始时间</translation>
    </message>
    <message>
        <source>_removewatermark</source>
        <translation>_去水印</translation>
    </message>
    <message>
        <source>Is Running</source>
        <translation>正在运行</translation>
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
        <source> input file_path cann&#x27;t be empty.</source>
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
    <message>
        <source>Current Time=%1</source>
        <translation>当前时间=%1</translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation>速度=</translation>
    </message>
    <message>
        <source>
Process finished exitcode=%1.</source>
        <translation>
进程结束，退出码=%1。</translation>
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
        <source>cancel.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>Start Remove Watermark.</source>
        <translation>开始去水印。</translation>
    </message>
    <message>
        <source>Capture the current picture, then draw a box around the logo</source>
        <translation>截取当前画面，框选水印区域</translation>
    </message>
    <message>
        <source>edit mode: capture the current picture, then draw a box around the logo</source>
        <translation>编辑模式：截取当前画面，框选水印区域</translation>
    </message>
</context>
</TS>
