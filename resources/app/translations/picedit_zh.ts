<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AssPictureEditDialog</name>
    <message>
        <source>picture to ass</source>
        <translation>图片转 ASS</translation>
    </message>
    <message>
        <source>open picture</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <source>SVG Precision</source>
        <translation>SVG 精度</translation>
    </message>
    <message>
        <source>show time</source>
        <translation>显示时间</translation>
    </message>
    <message>
        <source>To</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Render mode</source>
        <translation>渲染模式</translation>
    </message>
    <message>
        <source>zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>transverse</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>longitudinal</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>position</source>
        <translation>位置</translation>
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
        <source>Add shaded background</source>
        <translation>添加底色背景</translation>
    </message>
    <message>
        <source>background color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Position and size</source>
        <translation>位置和大小</translation>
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
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ScreenShot As Background</source>
        <translation>截取视频画面作为背景</translation>
    </message>
    <message>
        <source>LibAss</source>
        <translation>LibAss</translation>
    </message>
    <message>
        <source>Avisynth</source>
        <translation>Avisynth</translation>
    </message>
    <message>
        <source>image file</source>
        <translation>图片文件</translation>
    </message>
    <message>
        <source>omission</source>
        <translation>（以下省略）</translation>
    </message>
    <message>
        <source>The SVG file could not be read: %1</source>
        <translation>无法读取该 SVG 文件：%1</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, more than the 40 million pixels this editor reads.</source>
        <translation>该图片为 %1 x %2 像素，超过了本编辑器可读取的 4000 万像素。</translation>
    </message>
    <message>
        <source>The SVG picture declares %1 x %2 pixels, more than the %3 pixels a side this editor places.</source>
        <translation>该 SVG 图片声明的尺寸为 %1 x %2 像素，超过了本编辑器每边可放置的 %3 像素。</translation>
    </message>
    <message>
        <source>The picture file could not be read.</source>
        <translation>无法读取该图片文件。</translation>
    </message>
    <message>
        <source>The picture file could not be read: %1</source>
        <translation>无法读取该图片文件：%1</translation>
    </message>
    <message>
        <source>The SVG converter reported: %1</source>
        <translation>SVG 转换器报告：%1</translation>
    </message>
</context>
<context>
    <name>PagePictureToAss</name>
    <message>
        <source>Subtitle file not loaded!</source>
        <translation>尚未加载字幕文件！</translation>
    </message>
</context>
<context>
    <name>SvgToAss</name>
    <message>
        <source>an arc is drawn with %1 points, fewer than its radii ask for</source>
        <translation>一段圆弧只用 %1 个点绘制，少于其半径所需的点数</translation>
    </message>
    <message>
        <source>parsePath failed at &quot;%1&quot;</source>
        <translation>路径解析失败，位置：“%1”</translation>
    </message>
    <message>
        <source>the output would pass %1 bytes: conversion stopped after %2 lines</source>
        <translation>输出将超过 %1 字节：转换在 %2 行后停止</translation>
    </message>
    <message>
        <source>elements nested deeper than %1 levels are left out</source>
        <translation>嵌套超过 %1 层的元素已略去</translation>
    </message>
    <message>
        <source>nested &lt;svg&gt; element!</source>
        <translation>嵌套的 &lt;svg&gt; 元素！</translation>
    </message>
    <message>
        <source>context stack push: %1</source>
        <translation>上下文栈压入失败：%1</translation>
    </message>
    <message>
        <source>&lt;%1&gt;: a number that is not finite, or too large to draw, is refused</source>
        <translation>&lt;%1&gt;：含有非有限或过大而无法绘制的数值，已拒绝</translation>
    </message>
    <message>
        <source>svg2ass_inner: %1</source>
        <translation>图形无法绘制：%1</translation>
    </message>
    <message>
        <source>excess &lt;/svg&gt; element!</source>
        <translation>多余的 &lt;/svg&gt; 元素！</translation>
    </message>
    <message>
        <source>fopen '%1': %2</source>
        <translation>无法打开“%1”：%2</translation>
    </message>
    <message>
        <source>'%1' is not a regular file</source>
        <translation>“%1”不是普通文件</translation>
    </message>
    <message>
        <source>'%1' is larger than %2 bytes</source>
        <translation>“%1”大于 %2 字节</translation>
    </message>
    <message>
        <source>getFile: %1</source>
        <translation>读取文件失败：%1</translation>
    </message>
    <message>
        <source>parsing file '%1'</source>
        <translation>解析文件“%1”</translation>
    </message>
</context>
<context>
    <name>PictureConversionWorker</name>
    <message>
        <source>ERROR: %1</source>
        <translation>错误：%1</translation>
    </message>
    <message>
        <source>WARNING: %1</source>
        <translation>警告：%1</translation>
    </message>
</context>
</TS>
