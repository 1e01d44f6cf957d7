<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Application</name>
    <message>
        <source>ImageFileFilter</source>
        <translation>图片文件 (*.png *.jpg *.jpeg *.gif *.bmp *.tiff);;所有文件 (*.*)</translation>
    </message>
</context>
<context>
    <name>WatermarkDialog</name>
    <message>
        <source>WatermarkDialog</source>
        <translation>水印设置</translation>
    </message>
    <message>
        <source>picture path</source>
        <translation>图片路径</translation>
    </message>
    <message>
        <source>leftright</source>
        <translation>左右边距</translation>
    </message>
    <message>
        <source>left</source>
        <translation>左边距</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右边距</translation>
    </message>
    <message>
        <source>px</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>topbotton</source>
        <translation>上下边距</translation>
    </message>
    <message>
        <source>top</source>
        <translation>上边距</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>下边距</translation>
    </message>
    <message>
        <source>image size</source>
        <translation>自定义图片大小</translation>
    </message>
    <message>
        <source>width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>image file</source>
        <translation>选择图片文件</translation>
    </message>
</context>
<context>
    <name>AdvVideoMakeSettingDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>Deinterlace:</source>
        <translation>去隔行：</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>帧率：</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>帧/秒</translation>
    </message>
    <message>
        <source>AVC profile:</source>
        <translation>AVC 配置：</translation>
    </message>
    <message>
        <source>AVC level:</source>
        <translation>AVC 级别：</translation>
    </message>
    <message>
        <source>Pixel format:</source>
        <translation>像素格式：</translation>
    </message>
    <message>
        <source>Thread count:</source>
        <translation>线程数：</translation>
    </message>
    <message>
        <source>Sound track:</source>
        <translation>声道：</translation>
    </message>
    <message>
        <source>To dual sound track</source>
        <translation>转为双声道</translation>
    </message>
    <message>
        <source>Custom arguments</source>
        <translation>自定义参数</translation>
    </message>
    <message>
        <source>You can custom FFmpeg args.</source>
        <translation>可以自行填写 FFmpeg 参数。</translation>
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
        <source>No specified</source>
        <translation>不指定</translation>
    </message>
    <message>
        <source>Close deinterlace</source>
        <translation>关闭去隔行</translation>
    </message>
    <message>
        <source>Open deinterlace</source>
        <translation>开启去隔行</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>保持原帧率</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>High profile</source>
        <translation>High 配置</translation>
    </message>
    <message>
        <source>Baseline profile</source>
        <translation>Baseline 配置</translation>
    </message>
    <message>
        <source>Main profile</source>
        <translation>Main 配置</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>级别 %1</translation>
    </message>
</context>
<context>
    <name>AvsSettingDialog</name>
    <message>
        <source>Avs setting</source>
        <translation>avs设置</translation>
    </message>
    <message>
        <source>Video filter</source>
        <translation>视频插件</translation>
    </message>
    <message>
        <source>Audio filter</source>
        <translation>音频插件</translation>
    </message>
    <message>
        <source>FFmpegSource</source>
        <translation>FFmpegSource</translation>
    </message>
    <message>
        <source>LSMASHSource</source>
        <translation>LSMASHSource</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
