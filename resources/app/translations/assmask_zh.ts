<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AssMaskEditDialog</name>
    <message>
        <source>Ass mask edit</source>
        <translation>ASS 遮罩编辑</translation>
    </message>
    <message>
        <source>You can drag in the preview.</source>
        <translation>可在预览中拖动鼠标框选遮罩区域。</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Display time</source>
        <translation>显示时间</translation>
    </message>
    <message>
        <source>To</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>背景颜色</translation>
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
        <source>Switch to ass edit</source>
        <translation>切换到 ASS 编辑</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PageAssVisual</name>
    <message>
        <source>Subtitle file not loaded!</source>
        <translation>尚未加载字幕文件！</translation>
    </message>
    <message>
        <source>It&apos;s a mask ass style, edit? Click No to edit normal ass style.</source>
        <translation>这是遮罩样式的行，要用遮罩编辑器编辑吗？选“否”则按普通 ASS 行编辑。</translation>
    </message>
</context>
</TS>
