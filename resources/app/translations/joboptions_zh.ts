<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
<context>
    <name>AdSettingDialog</name>
    <message>
        <source>Ad setting</source>
        <translation>广告设置</translation>
    </message>
    <message>
        <source>Subscription</source>
        <translation>订阅地址</translation>
    </message>
    <message>
        <source>History URL</source>
        <translation>默认地址</translation>
    </message>
    <message>
        <source>Head video</source>
        <translation>片头视频</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Volume normalization</source>
        <translation>音量标准化</translation>
    </message>
    <message>
        <source>Head subtitle</source>
        <translation>片头字幕</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>Tail subtitle</source>
        <translation>片尾字幕</translation>
    </message>
    <message>
        <source>Body subtitle</source>
        <translation>正片字幕</translation>
    </message>
    <message>
        <source>Tail video</source>
        <translation>片尾视频</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Left/right margin</source>
        <translation>左右边距</translation>
    </message>
    <message>
        <source>Top/bottom margin</source>
        <translation>上下边距</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>订阅返回</translation>
    </message>
    <message>
        <source>Ad response instruction</source>
        <translation>订阅地址返回一个 JSON 对象：
"adUpdateTime"：广告数据的更新时间（整数），比上次下载的更新时才会更新；
"ads"：广告项目数组，每项包含：
  "adType"：1 片头视频，2 片头字幕，3 片尾字幕，4 正片字幕，5 片尾视频，6 水印图片；
  "url"：要下载的文件地址，文件名取地址的最后一段；
  "showTime"：字幕和水印的开始时间，格式 时:分:秒；
  "disappearTime"：水印的结束时间，格式 时:分:秒。
片头片尾视频和字幕只在 AviSynth 路径中生效。</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>The ad config is up-to-date</source>
        <translation>广告配置已是最新</translation>
    </message>
    <message>
        <source>Download finished.</source>
        <translation>下载完成。</translation>
    </message>
    <message>
        <source>Download failed.</source>
        <translation>下载失败。</translation>
    </message>
    <message>
        <source>Skipped, no file name in the address: %1</source>
        <translation>已跳过，地址中没有文件名：%1</translation>
    </message>
    <message>
        <source>%1% received...</source>
        <translation>已接收 %1%...</translation>
    </message>
</context>
<context>
    <name>AdSubscription</name>
    <message>
        <source>The ad subscription did not answer: %1</source>
        <translation>广告订阅没有应答：%1</translation>
    </message>
    <message>
        <source>The ad subscription's answer is not an ad configuration.</source>
        <translation>广告订阅返回的不是广告配置。</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>The ad file %1 could not be downloaded: %2</source>
        <translation>无法下载广告文件 %1：%2</translation>
    </message>
    <message>
        <source>The ad file %1 could not be put in %2.</source>
        <translation>无法把广告文件 %1 放入 %2。</translation>
    </message>
    <message>
        <source>The former ad file %1 could not be moved aside in %2.</source>
        <translation>无法在 %2 中移开原有的广告文件 %1。</translation>
    </message>
</context>
</TS>
