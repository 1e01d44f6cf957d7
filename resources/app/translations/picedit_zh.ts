<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Application</name>
    <message>
        <source>pictureFileFilter</source>
        <translation>图片文件 (*.svg *.png *.jpg *.jpeg *.bmp);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>1 minimum, 5 maximum</source>
        <translation>最小 1，最大 5：SVG 绘图坐标保留的小数位数。</translation>
    </message>
</context>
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
        <source>The picture is %1 x %2 pixels, more than the %3 million pixels this editor reads.</source>
        <translation>该图片为 %1 x %2 像素，超过了本编辑器可读取的 %3 百万像素。</translation>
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
</TS>
