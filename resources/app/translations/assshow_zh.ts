<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AssShowDialog</name>
    <message>
        <source>Double-click to locate</source>
        <translation>双击定位</translation>
    </message>
    <message>
        <source>AssShowDialog</source>
        <translation>ASS 可视化编辑</translation>
    </message>
    <message>
        <source>Please use screenshot grab image from video widget.</source>
        <translation>请用截图按钮从视频画面取一帧作背景。</translation>
    </message>
    <message>
        <source>Render mode</source>
        <translation>渲染方式</translation>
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
        <source>current time</source>
        <translation>当前时间</translation>
    </message>
    <message>
        <source>bord</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>shad</source>
        <translation>阴影</translation>
    </message>
    <message>
        <source>blur</source>
        <translation>模糊</translation>
    </message>
    <message>
        <source>margin</source>
        <translation>边距</translation>
    </message>
    <message>
        <source>an</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>PlayResX</source>
        <translation>脚本宽度</translation>
    </message>
    <message>
        <source>PlayResY</source>
        <translation>脚本高度</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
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
        <source>double click to locate</source>
        <translation>双击定位</translation>
    </message>
    <message>
        <source>drag rect to locate</source>
        <translation>拖动方块定位</translation>
    </message>
    <message>
        <source>rotate by z axis</source>
        <translation>绕 Z 轴旋转</translation>
    </message>
    <message>
        <source>rotate by xy panel</source>
        <translation>在 XY 平面旋转</translation>
    </message>
    <message>
        <source>scale x and y axis</source>
        <translation>缩放 X 和 Y 轴</translation>
    </message>
    <message>
        <source>bold font</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>italic font</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>underline font</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>strikeout font</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>blur edge</source>
        <translation>边缘模糊</translation>
    </message>
    <message>
        <source>font setting</source>
        <translation>字体设置</translation>
    </message>
    <message>
        <source>PrimaryColour</source>
        <translation>主要颜色</translation>
    </message>
    <message>
        <source>SecondaryColour.</source>
        <translation>次要颜色</translation>
    </message>
    <message>
        <source>OutlineColor </source>
        <translation>边框颜色</translation>
    </message>
    <message>
        <source>BackColour</source>
        <translation>阴影颜色</translation>
    </message>
    <message>
        <source>Image to ASS</source>
        <translation>图片转 ASS</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>播放/暂停</translation>
    </message>
    <message>
        <source>Prev Dialog</source>
        <translation>上一行</translation>
    </message>
    <message>
        <source>Next Dialog</source>
        <translation>下一行</translation>
    </message>
    <message>
        <source>ScreenShot As Background</source>
        <translation>截图作为背景</translation>
    </message>
    <message>
        <source>Please make sure video loaded.</source>
        <translation>请确认已载入视频。</translation>
    </message>
    <message>
        <source>Current is the first dialog.</source>
        <translation>当前已是第一行。</translation>
    </message>
    <message>
        <source>Current is the last dialog.</source>
        <translation>当前已是最后一行。</translation>
    </message>
</context>
<context>
    <name>PageAssVisual</name>
    <message>
        <source>It&apos;s a mask ass style, edit? Click No to edit normal ass style.</source>
        <translation>这是遮罩样式的行，要用遮罩编辑器编辑吗？选“否”则按普通 ASS 行编辑。</translation>
    </message>
</context>
<context>
    <name>SubtitleEditPage</name>
    <message>
        <source>Ass Show</source>
        <translation>ASS 可视化编辑</translation>
    </message>
</context>
</TS>
