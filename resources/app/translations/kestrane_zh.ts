<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Application</name>
    <message>
        <source>The current version is too old, the new version will be downloaded.</source>
        <translation>当前版本过旧，将下载新版本。</translation>
    </message>
    <message>
        <source>New version available, download?</source>
        <translation>有新版本可用，是否下载？</translation>
    </message>
    <message>
        <source>New version available,</source>
        <translation>有新版本可用，</translation>
    </message>
    <message>
        <source>Download?</source>
        <translation>是否下载？</translation>
    </message>
    <message>
        <source>Don&apos;t show this dialog</source>
        <translation>不再显示此对话框</translation>
    </message>
    <message>
        <source>quor - %1</source>
        <translation>Quorvel 字幕工作台 - %1</translation>
    </message>
    <message>
        <source>quor</source>
        <translation>Quorvel 字幕工作台</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation>%1 天前</translation>
    </message>
    <message>
        <source>AssTemplateFilter</source>
        <translation>模板文件 (*.tpl *.ass);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>AssFileFilter</source>
        <translation>ASS 字幕 (*.ass *.ssa);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>AudioFileFilter</source>
        <translation>音频文件 (*.ogg *.mp3 *.wma *.asf *.wav *.ape *.flac *.aac *.dts *.thd *.m4a);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>CheckErrorTemplateFilter</source>
        <translation>检查模板 (*.json);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>TextFileFilter</source>
        <translation>文本文件 (*.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>VideoFileFilterAllFilesFirst</source>
        <translation>所有文件 (*.*);;视频文件 (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm *.rmvb *.swf)</translation>
    </message>
    <message>
        <source>AudioFileFilterAllFilesFirst</source>
        <translation>所有文件 (*.*);;音频文件 (*.ogg *.mp3 *.wma *.asf *.wav *.ape *.flac *.aac *.dts *.thd *.m4a)</translation>
    </message>
    <message>
        <source>chs</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>cht</source>
        <translation>繁体中文</translation>
    </message>
    <message>
        <source>ImageFileFilter</source>
        <translation>图片文件 (*.png *.jpg *.jpeg *.gif *.bmp *.tiff);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>VideoFileFilter</source>
        <translation>视频文件 (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm *.rmvb *.swf);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Mp4MovFileFilter</source>
        <translation>MP4/MOV 文件 (*.mp4 *.mov);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>MkvMp4FileFilter</source>
        <translation>MKV/MP4 文件 (*.mkv *.mp4);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>CsvFileFilter</source>
        <translation>CSV 文件 (*.csv);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>TermBaseFilter</source>
        <translation>术语库文件 (*.tbx *.xlsx *.txt)</translation>
    </message>
    <message>
        <source>TbxFilter</source>
        <translation>TBX 术语库 (*.tbx);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>TermBaseSeparateFilter</source>
        <translation>TBX 术语库 (*.tbx);;Excel 表格 (*.xlsx);;文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>TermOriginal</source>
        <translation>术语原文</translation>
    </message>
    <message>
        <source>TermTranslation</source>
        <translation>术语译文</translation>
    </message>
    <message>
        <source>TermExplanation</source>
        <translation>术语解释</translation>
    </message>
    <message>
        <source>TermExpression</source>
        <translation>术语备注</translation>
    </message>
    <message>
        <source>TermReference</source>
        <translation>术语参考</translation>
    </message>
    <message>
        <source>VideoCompressArgsFilter</source>
        <translation>参数文件 (*.json);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>LibAss and VsfilterMod description</source>
        <translation>LibAss 是常用的 ASS 渲染库；VsfilterMod 经 Avisynth 渲染，支持更多扩展标签。</translation>
    </message>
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
    <name>CCProcessCommand</name>
    <message>
        <source>subtitle</source>
        <translation>字幕</translation>
    </message>
</context>
<context>
    <name>ExtendTimeDialog</name>
    <message>
        <source>ExtendTimeDialog</source>
        <translation>延长时间</translation>
    </message>
    <message>
        <source>set extend time</source>
        <translation>设置延长时长</translation>
    </message>
    <message>
        <source>h:m:s,ms</source>
        <translation>时:分:秒,毫秒</translation>
    </message>
    <message>
        <source>Notice:Add this value to axis end, avoid overlay</source>
        <translation>注意：此值加在结束时间上，并避免与下一句重叠</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>FileHelper</name>
    <message>
        <source>No file name was given.</source>
        <translation>未给出文件名。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>无法打开“%1”：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file and cannot be read.</source>
        <translation>“%1”不是普通文件，无法读取。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is larger than %2 MB, more than any subtitle or text file; it was not read.</source>
        <translation>“%1”大于 %2 MB，超过任何字幕或文本文件的大小，未读取。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
</context>
<context>
    <name>FindReplaceDialog</name>
    <message>
        <source>Find/Replace Dialog</source>
        <translation>查找/替换</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Find content:</source>
        <translation>查找内容：</translation>
    </message>
    <message>
        <source>Match option</source>
        <translation>匹配选项</translation>
    </message>
    <message>
        <source>Match translation</source>
        <translation>匹配译文</translation>
    </message>
    <message>
        <source>Match original</source>
        <translation>匹配原文</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>全词匹配</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>替换：</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>替换为：</translation>
    </message>
    <message>
        <source>By line</source>
        <translation>按行</translation>
    </message>
    <message>
        <source>line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Use replace batch</source>
        <translation>使用批量替换</translation>
    </message>
    <message>
        <source>Replace selected text</source>
        <translation>替换所选文本</translation>
    </message>
    <message>
        <source>Replace in selected rows</source>
        <translation>在所选行中替换</translation>
    </message>
    <message>
        <source>Replace in all</source>
        <translation>全部替换</translation>
    </message>
    <message>
        <source>Select all pairs</source>
        <translation>全选替换对</translation>
    </message>
    <message>
        <source>Add pair</source>
        <translation>添加替换对</translation>
    </message>
    <message>
        <source>Remove pair</source>
        <translation>删除替换对</translation>
    </message>
    <message>
        <source>Load template</source>
        <translation>载入模板</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>保存模板</translation>
    </message>
    <message>
        <source>Clear template</source>
        <translation>清空模板</translation>
    </message>
    <message>
        <source>From word</source>
        <translation>原词</translation>
    </message>
    <message>
        <source>To word</source>
        <translation>替换词</translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation>确定要清空吗？</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Template file (*.txt);;All files (*.*)</source>
        <translation>模板文件 (*.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>无法写入 %1。</translation>
    </message>
</context>
<context>
    <name>GlobalSettings</name>
    <message>
        <source>%1 is read only, please check!</source>
        <translation>%1 是只读的，请检查！</translation>
    </message>
</context>
<context>
    <name>ImportTypeDialog</name>
    <message>
        <source>ImportTypeDialog</source>
        <translation>导入方式</translation>
    </message>
    <message>
        <source>every line as a dialog</source>
        <translation>每行作为一句字幕</translation>
    </message>
    <message>
        <source>empty lines split dialogs</source>
        <translation>以空行分隔字幕</translation>
    </message>
    <message>
        <source>one translation and one original</source>
        <translation>一行译文一行原文</translation>
    </message>
    <message>
        <source>one original and one translation</source>
        <translation>一行原文一行译文</translation>
    </message>
    <message>
        <source>text with a timestamp</source>
        <translation>带时间戳的文本</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>InsertMultiLinesDialog</name>
    <message>
        <source>Insert multi lines</source>
        <translation>插入多行</translation>
    </message>
    <message>
        <source>Line count:</source>
        <translation>行数：</translation>
    </message>
    <message>
        <source>Set duration:</source>
        <translation>设置时长：</translation>
    </message>
    <message>
        <source>fill blank</source>
        <translation>填充空白</translation>
    </message>
    <message>
        <source>fill order</source>
        <translation>填充序号</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ListenRecordDialog</name>
    <message>
        <source>Listen record</source>
        <translation>听写</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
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
        <source>speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Clear after export</source>
        <translation>导出后清空</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>导出到文件</translation>
    </message>
    <message>
        <source>Export to editor</source>
        <translation>导出到编辑器</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation>确定要清空吗？</translation>
    </message>
    <message>
        <source>Text file (*.txt);;all files (*.*)</source>
        <translation>文本文件 (*.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>The transcript could not be written to %1. It has been kept; choose another file.</source>
        <translation>听写内容无法写入 %1。内容已保留，请选择其他文件。</translation>
    </message>
</context>
<context>
    <name>LoadFrameInfoProgressDialog</name>
    <message>
        <source>LoadFrameInfoProgressDialog</source>
        <translation>视频帧索引</translation>
    </message>
    <message>
        <source>Video frame index in progress, please wait</source>
        <translation>正在建立视频帧索引，请稍候</translation>
    </message>
    <message>
        <source>Skip, give up frame by frame fast forward function</source>
        <translation>跳过，放弃逐帧快进功能</translation>
    </message>
    <message>
        <source>No video file was given for the frame index.</source>
        <translation>未给出要建立帧索引的视频文件。</translation>
    </message>
    <message>
        <source>ffprobe could not be started: %1</source>
        <translation>无法启动 ffprobe：%1</translation>
    </message>
    <message>
        <source>ffprobe could not read the video.</source>
        <translation>ffprobe 无法读取该视频。</translation>
    </message>
    <message>
        <source>The frame index stopped before the end of the video.</source>
        <translation>帧索引在视频结束前中断。</translation>
    </message>
    <message>
        <source>The file has no video frames to index.</source>
        <translation>该文件没有可索引的视频帧。</translation>
    </message>
</context>
<context>
    <name>LoadingFrame</name>
    <message>
        <source>LoadingFrame</source>
        <translation>加载中</translation>
    </message>
    <message>
        <source>text</source>
        <translation>请稍候</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>quor</source>
        <translation>Quorvel 字幕工作台</translation>
    </message>
    <message>
        <source>system message</source>
        <translation>系统消息</translation>
    </message>
    <message>
        <source>Are you sure to close?</source>
        <translation>确定要关闭吗？</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>subtitle edit</source>
        <translation>字幕编辑</translation>
    </message>
    <message>
        <source>online process</source>
        <translation>在线处理</translation>
    </message>
    <message>
        <source>file transfer</source>
        <translation>文件传输</translation>
    </message>
    <message>
        <source>video making</source>
        <translation>视频制作</translation>
    </message>
    <message>
        <source>video tool</source>
        <translation>视频工具</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>MpvWidget</name>
    <message>
        <source>File couldn&apos;t be opened</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>Volume: %0%</source>
        <translation>音量：%0%</translation>
    </message>
</context>
<context>
    <name>OffsetTimeDialog</name>
    <message>
        <source>OffsetTimeDialog</source>
        <translation>平移时间</translation>
    </message>
    <message>
        <source>Offset mode</source>
        <translation>平移方式</translation>
    </message>
    <message>
        <source>New start time</source>
        <translation>新的开始时间</translation>
    </message>
    <message>
        <source>Offset start time</source>
        <translation>平移开始时间</translation>
    </message>
    <message>
        <source>Offset target</source>
        <translation>平移对象</translation>
    </message>
    <message>
        <source>alter current line</source>
        <translation>修改当前行</translation>
    </message>
    <message>
        <source>alter following lines(including selected)</source>
        <translation>修改之后各行（含所选行）</translation>
    </message>
    <message>
        <source>alter all lines</source>
        <translation>修改所有行</translation>
    </message>
    <message>
        <source>alter lines between tags</source>
        <translation>修改标记之间的行</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>PageCommandHandlers</name>
    <message>
        <source>Subtitle file not loaded!</source>
        <translation>未打开字幕文件！</translation>
    </message>
    <message>
        <source>Are you sure to remove selected dialogs?</source>
        <translation>确定要删除所选字幕吗？</translation>
    </message>
    <message>
        <source>No again(you can turn on in settings)</source>
        <translation>不再提示（可在设置中重新开启）</translation>
    </message>
    <message>
        <source>%1 Dialogs have been merged</source>
        <translation>已合并 %1 句字幕</translation>
    </message>
    <message>
        <source>%1 dialogs will be changed to negative, they will be fixed to zero, do it?</source>
        <translation>%1 句字幕的时间将变为负数，将被修正为零，是否继续？</translation>
    </message>
    <message>
        <source>%1 dialogs changed, you can undo.</source>
        <translation>已修改 %1 句字幕，可以撤销。</translation>
    </message>
    <message>
        <source>No line is selected.</source>
        <translation>未选中任何行。</translation>
    </message>
    <message>
        <source>Are you sure to clear content?</source>
        <translation>确定要清空内容吗？</translation>
    </message>
    <message>
        <source>Are you sure to clear originals?</source>
        <translation>确定要清空原文吗？</translation>
    </message>
    <message>
        <source>Are you sure to clear translations?</source>
        <translation>确定要清空译文吗？</translation>
    </message>
    <message>
        <source>Complete %1 replacements.</source>
        <translation>已完成 %1 处替换。</translation>
    </message>
    <message>
        <source>Please input index:</source>
        <translation>请输入序号：</translation>
    </message>
</context>
<context>
    <name>PageFileCommands</name>
    <message>
        <source>You can not open a subtitle in a online project.</source>
        <translation>在线项目中不能打开字幕。</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>text file</source>
        <translation>文本文件</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>Are you sure to close the project?</source>
        <translation>确定要关闭项目吗？</translation>
    </message>
</context>
<context>
    <name>PageFileQuestions</name>
    <message>
        <source>Subtitle files (*.srt *.ass *.ssa *.ttml *.dfxp *.vtt);;All files (*.*)</source>
        <translation>字幕文件 (*.srt *.ass *.ssa *.ttml *.dfxp *.vtt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>SRT subtitles (*.srt);;All files (*.*)</source>
        <translation>SRT 字幕 (*.srt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>ASS subtitles (*.ass *.ssa);;All files (*.*)</source>
        <translation>ASS 字幕 (*.ass *.ssa);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Subtitle files (*.srt *.ass *.ssa);;All files (*.*)</source>
        <translation>字幕文件 (*.srt *.ass *.ssa);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Subtitle or text files (*.srt *.ass *.ssa *.txt);;All files (*.*)</source>
        <translation>字幕或文本文件 (*.srt *.ass *.ssa *.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*.*)</source>
        <translation>文本文件 (*.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Video or audio files (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm *.rmvb *.swf *.ogg *.mp3 *.wma *.asf *.wav *.ape *.flac);;All files (*.*)</source>
        <translation>视频或音频文件 (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm *.rmvb *.swf *.ogg *.mp3 *.wma *.asf *.wav *.ape *.flac);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Enter frame rate dialog box</source>
        <translation>输入帧率</translation>
    </message>
    <message>
        <source>Set the frame rate:</source>
        <translation>设置帧率：</translation>
    </message>
</context>
<context>
    <name>PageFindReplace</name>
    <message>
        <source>&quot;%1&quot; is not a valid regular expression: %2 (at %3).</source>
        <translation>“%1”不是有效的正则表达式：%2（位置 %3）。</translation>
    </message>
</context>
<context>
    <name>PageLineEdits</name>
    <message>
        <source>blank time axis %1</source>
        <translation>空白时间轴 %1</translation>
    </message>
</context>
<context>
    <name>PageRowFilter</name>
    <message>
        <source>All dialogs</source>
        <translation>全部字幕</translation>
    </message>
    <message>
        <source>Tagged dialogs</source>
        <translation>已标记字幕</translation>
    </message>
    <message>
        <source>No tagged dialogs</source>
        <translation>未标记字幕</translation>
    </message>
    <message>
        <source>Translated dialogs</source>
        <translation>已翻译字幕</translation>
    </message>
    <message>
        <source>No translated dialogs</source>
        <translation>未翻译字幕</translation>
    </message>
    <message>
        <source>Specified dialogs</source>
        <translation>指定字幕</translation>
    </message>
</context>
<context>
    <name>PageSubtitleFiles</name>
    <message>
        <source>Original: %1 | Translation: %2</source>
        <translation>原文：%1 | 译文：%2</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Translation line first</source>
        <translation>译文在前</translation>
    </message>
    <message>
        <source>Original line first</source>
        <translation>原文在前</translation>
    </message>
    <message>
        <source>The file is read only, save to a backup?</source>
        <translation>文件是只读的，是否另存为副本？</translation>
    </message>
    <message>
        <source>The copy could not be written. %1</source>
        <translation>无法写入副本。%1</translation>
    </message>
    <message>
        <source>Temp file found, use it?</source>
        <translation>发现临时文件，是否使用？</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>Save srt subtitle</source>
        <translation>保存 SRT 字幕</translation>
    </message>
    <message>
        <source>Save subtitles to local failed</source>
        <translation>字幕保存到本地失败</translation>
    </message>
    <message>
        <source>untitled.srt</source>
        <translation>未命名.srt</translation>
    </message>
    <message>
        <source>%1 cannot be read as %2.</source>
        <translation>无法以 %2 读取 %1。</translation>
    </message>
    <message>
        <source>Cover same name styles?</source>
        <translation>覆盖同名样式吗？</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>The subtitle has modified, save?</source>
        <translation>字幕已修改，是否保存？</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>The project has modified, save?</source>
        <translation>项目已修改，是否保存？</translation>
    </message>
    <message>
        <source>Save subtitles to local successfully</source>
        <translation>字幕已保存到本地</translation>
    </message>
    <message>
        <source>Save subtitles to local failed, please save another writable file.</source>
        <translation>字幕保存到本地失败，请另存为其他可写的文件。</translation>
    </message>
    <message>
        <source>Project has not saved.</source>
        <translation>项目尚未保存。</translation>
    </message>
    <message>
        <source>if delete project %1</source>
        <translation>是否删除项目 %1</translation>
    </message>
    <message>
        <source>Save subtitle file?</source>
        <translation>保存字幕文件吗？</translation>
    </message>
    <message>
        <source>Project has deleted.</source>
        <translation>项目已删除。</translation>
    </message>
    <message>
        <source>Subtitle modified by other application, your modifications will be lost, reload?</source>
        <translation>字幕已被其他程序修改，重新载入将丢失您的修改，是否重新载入？</translation>
    </message>
    <message>
        <source>Subtitle modified by other application, reload?</source>
        <translation>字幕已被其他程序修改，是否重新载入？</translation>
    </message>
</context>
<context>
    <name>PageVideoFile</name>
    <message>
        <source>Frame by frame stepping is not available: %1</source>
        <translation>无法逐帧步进：%1</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Subtitles visible</source>
        <translation>显示字幕</translation>
    </message>
    <message>
        <source>Subtitles hidden</source>
        <translation>隐藏字幕</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>已静音</translation>
    </message>
    <message>
        <source>Unmuted</source>
        <translation>已取消静音</translation>
    </message>
    <message>
        <source>Speed: %0x</source>
        <translation>速度：%0x</translation>
    </message>
</context>
<context>
    <name>PlayerControlDialog</name>
    <message>
        <source>Player control</source>
        <translation>播放器控制</translation>
    </message>
    <message>
        <source>Disable subtitle rendered</source>
        <translation>不渲染字幕</translation>
    </message>
    <message>
        <source>Time update</source>
        <translation>时间刷新间隔</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Play speed</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>Audio track</source>
        <translation>音轨</translation>
    </message>
</context>
<context>
    <name>PlayerPanel</name>
    <message>
        <source>Click to change between total and remaining time</source>
        <translation>点击切换总时长与剩余时间</translation>
    </message>
</context>
<context>
    <name>PrependAppendDialog</name>
    <message>
        <source>Prepend append</source>
        <translation>添加前后缀</translation>
    </message>
    <message>
        <source>Add text</source>
        <translation>添加文本</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>译文</translation>
    </message>
    <message>
        <source>Prepend</source>
        <translation>添加到开头</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>添加到末尾</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>Copy original leading ass code to translation</source>
        <translation>将原文开头的 ASS 代码复制到译文</translation>
    </message>
    <message>
        <source>Copy translation leading ass code to original</source>
        <translation>将译文开头的 ASS 代码复制到原文</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韩语</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>俄语</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>意大利语</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>葡萄牙语</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>阿拉伯语</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>丹麦语</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>荷兰语</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>爱沙尼亚语</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>捷克语</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>希腊语</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>保加利亚语</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>瑞典语</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>波兰语</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>越南语</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>匈牙利语</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>斯洛文尼亚语</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>罗马尼亚语</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>泰语</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>芬兰语</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>印地语</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>马来语</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>乌克兰语</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>印尼语</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>蒙古语</translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation>藏语</translation>
    </message>
    <message>
        <source>Uyghur</source>
        <translation>维吾尔语</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>土耳其语</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>乌尔都语</translation>
    </message>
    <message>
        <source>English to Chinese</source>
        <translation>英语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to English</source>
        <translation>中文 → 英语</translation>
    </message>
    <message>
        <source>Japanese to Chinese</source>
        <translation>日语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Japanese</source>
        <translation>中文 → 日语</translation>
    </message>
    <message>
        <source>German to Chinese</source>
        <translation>德语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to German</source>
        <translation>中文 → 德语</translation>
    </message>
    <message>
        <source>French to Chinese</source>
        <translation>法语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to French</source>
        <translation>中文 → 法语</translation>
    </message>
    <message>
        <source>Spanish to Chinese</source>
        <translation>西班牙语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Spanish</source>
        <translation>中文 → 西班牙语</translation>
    </message>
    <message>
        <source>Italian to Chinese</source>
        <translation>意大利语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Italian</source>
        <translation>中文 → 意大利语</translation>
    </message>
    <message>
        <source>Russian to Chinese</source>
        <translation>俄语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Russian</source>
        <translation>中文 → 俄语</translation>
    </message>
    <message>
        <source>Korean to Chinese</source>
        <translation>韩语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Korean</source>
        <translation>中文 → 韩语</translation>
    </message>
    <message>
        <source>Arabic to Chinese</source>
        <translation>阿拉伯语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Arabic</source>
        <translation>中文 → 阿拉伯语</translation>
    </message>
    <message>
        <source>Portuguese to Chinese</source>
        <translation>葡萄牙语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Portuguese</source>
        <translation>中文 → 葡萄牙语</translation>
    </message>
    <message>
        <source>Danish to Chinese</source>
        <translation>丹麦语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Danish</source>
        <translation>中文 → 丹麦语</translation>
    </message>
    <message>
        <source>Dutch to Chinese</source>
        <translation>荷兰语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Dutch</source>
        <translation>中文 → 荷兰语</translation>
    </message>
    <message>
        <source>Esperanto to Chinese</source>
        <translation>世界语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Esperanto</source>
        <translation>中文 → 世界语</translation>
    </message>
    <message>
        <source>Czech to Chinese</source>
        <translation>捷克语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Czech</source>
        <translation>中文 → 捷克语</translation>
    </message>
    <message>
        <source>Greek to Chinese</source>
        <translation>希腊语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Greek</source>
        <translation>中文 → 希腊语</translation>
    </message>
    <message>
        <source>Bulgarian to Chinese</source>
        <translation>保加利亚语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Bulgarian</source>
        <translation>中文 → 保加利亚语</translation>
    </message>
    <message>
        <source>Swedish to Chinese</source>
        <translation>瑞典语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Swedish</source>
        <translation>中文 → 瑞典语</translation>
    </message>
    <message>
        <source>Polish to Chinese</source>
        <translation>波兰语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Polish</source>
        <translation>中文 → 波兰语</translation>
    </message>
    <message>
        <source>Vietnamese to Chinese</source>
        <translation>越南语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Vietnamese</source>
        <translation>中文 → 越南语</translation>
    </message>
    <message>
        <source>Hungarian to Chinese</source>
        <translation>匈牙利语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Hungarian</source>
        <translation>中文 → 匈牙利语</translation>
    </message>
    <message>
        <source>Slovenian to Chinese</source>
        <translation>斯洛文尼亚语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Slovenian</source>
        <translation>中文 → 斯洛文尼亚语</translation>
    </message>
    <message>
        <source>Romanian to Chinese</source>
        <translation>罗马尼亚语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Romanian</source>
        <translation>中文 → 罗马尼亚语</translation>
    </message>
    <message>
        <source>Thai to Chinese</source>
        <translation>泰语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Thai</source>
        <translation>中文 → 泰语</translation>
    </message>
    <message>
        <source>Finnish to Chinese</source>
        <translation>芬兰语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Finnish</source>
        <translation>中文 → 芬兰语</translation>
    </message>
    <message>
        <source>Hindi to Chinese</source>
        <translation>印地语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Hindi</source>
        <translation>中文 → 印地语</translation>
    </message>
    <message>
        <source>Malay to Chinese</source>
        <translation>马来语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Malay</source>
        <translation>中文 → 马来语</translation>
    </message>
    <message>
        <source>Ukrainian to Chinese</source>
        <translation>乌克兰语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Ukrainian</source>
        <translation>中文 → 乌克兰语</translation>
    </message>
    <message>
        <source>Indonesian to Chinese</source>
        <translation>印尼语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Indonesian</source>
        <translation>中文 → 印尼语</translation>
    </message>
    <message>
        <source>Mongolian to Chinese</source>
        <translation>蒙古语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Mongolian</source>
        <translation>中文 → 蒙古语</translation>
    </message>
    <message>
        <source>Tibetan to Chinese</source>
        <translation>藏语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Tibetan</source>
        <translation>中文 → 藏语</translation>
    </message>
    <message>
        <source>Uyghur to Chinese</source>
        <translation>维吾尔语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Uyghur</source>
        <translation>中文 → 维吾尔语</translation>
    </message>
    <message>
        <source>Turkish to Chinese</source>
        <translation>土耳其语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Turkish</source>
        <translation>中文 → 土耳其语</translation>
    </message>
    <message>
        <source>Urdu to Chinese</source>
        <translation>乌尔都语 → 中文</translation>
    </message>
    <message>
        <source>Chinese to Urdu</source>
        <translation>中文 → 乌尔都语</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Export completed.</source>
        <translation>导出完成。</translation>
    </message>
    <message>
        <source>Keep ASS codes</source>
        <translation>保留 ASS 代码</translation>
    </message>
</context>
<context>
    <name>RoruRidero</name>
    <message>
        <source>You can drag file to edit</source>
        <translation>可将文件拖到此处编辑</translation>
    </message>
    <message>
        <source>Video is not in fullscreen</source>
        <translation>视频未处于全屏</translation>
    </message>
    <message>
        <source>Open video</source>
        <translation>打开视频</translation>
    </message>
</context>
<context>
    <name>RowSpacingAdjustDialog</name>
    <message>
        <source>Adjust row spacing</source>
        <translation>调整行间距</translation>
    </message>
    <message>
        <source>Row spacing</source>
        <translation>行间距</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Frame rate assistant</source>
        <translation>帧率助手</translation>
    </message>
    <message>
        <source>Display modified rows</source>
        <translation>显示修改的行</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Frame rate is %1 fps, the duration of a frame is %2 ms.</source>
        <translation>帧率为 %1 fps，每帧时长 %2 毫秒。</translation>
    </message>
    <message>
        <source>%1 row(s) modified</source>
        <translation>已修改 %1 行</translation>
    </message>
</context>
<context>
    <name>RowSpacingPreviewModel</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Next spacing</source>
        <translation>下句间隔</translation>
    </message>
    <message>
        <source>Dialog text</source>
        <translation>字幕内容</translation>
    </message>
</context>
<context>
    <name>SplitSubtitleDialog</name>
    <message>
        <source>SplitSubtitleDialog</source>
        <translation>拆分字幕</translation>
    </message>
    <message>
        <source>Split when enter</source>
        <translation>按回车处拆分</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>SubtitleEditPage</name>
    <message>
        <source>project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>subtitle and video</source>
        <translation>字幕与视频</translation>
    </message>
    <message>
        <source>cloud</source>
        <translation>云端</translation>
    </message>
    <message>
        <source>new_project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>open_project</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>save_project</source>
        <translation>保存项目</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Remove project</source>
        <translation>删除项目</translation>
    </message>
    <message>
        <source>open_subtitle</source>
        <translation>打开字幕</translation>
    </message>
    <message>
        <source>append_subtitle</source>
        <translation>追加字幕</translation>
    </message>
    <message>
        <source>open_text</source>
        <translation>打开文本</translation>
    </message>
    <message>
        <source>View subtitle</source>
        <translation>查看字幕</translation>
    </message>
    <message>
        <source>open_video</source>
        <translation>打开视频</translation>
    </message>
    <message>
        <source>close_video</source>
        <translation>关闭视频</translation>
    </message>
    <message>
        <source>My task</source>
        <translation>我的任务</translation>
    </message>
    <message>
        <source>Create tasks</source>
        <translation>创建任务</translation>
    </message>
    <message>
        <source>cloud_info</source>
        <translation>云端信息</translation>
    </message>
    <message>
        <source>cloud_file</source>
        <translation>云端文件</translation>
    </message>
    <message>
        <source>upload to cloud</source>
        <translation>上传云端</translation>
    </message>
    <message>
        <source>cloud info</source>
        <translation>云端信息</translation>
    </message>
    <message>
        <source>Export versions</source>
        <translation>导出版本</translation>
    </message>
    <message>
        <source>Subtitle partition</source>
        <translation>字幕拆分</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Unit conversion</source>
        <translation>单位换算</translation>
    </message>
    <message>
        <source>Customer service</source>
        <translation>客服</translation>
    </message>
    <message>
        <source>not login</source>
        <translation>未登录</translation>
    </message>
    <message>
        <source>offline task</source>
        <translation>离线任务</translation>
    </message>
    <message>
        <source>query words</source>
        <translation>查词</translation>
    </message>
    <message>
        <source>Selection translate</source>
        <translation>划词翻译</translation>
    </message>
    <message>
        <source>Chinese conversion</source>
        <translation>繁简转换</translation>
    </message>
    <message>
        <source>add to term library</source>
        <translation>加入术语库</translation>
    </message>
    <message>
        <source>AI translate</source>
        <translation>AI 翻译</translation>
    </message>
    <message>
        <source>machine translate</source>
        <translation>机器翻译</translation>
    </message>
    <message>
        <source>machine translate batch</source>
        <translation>批量机翻</translation>
    </message>
    <message>
        <source>complete translation</source>
        <translation>完成翻译</translation>
    </message>
    <message>
        <source>from</source>
        <translation>从</translation>
    </message>
    <message>
        <source>to</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Style template</source>
        <translation>样式模板</translation>
    </message>
    <message>
        <source>Rapid video make</source>
        <translation>快速压制</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Time line</source>
        <translation>时间轴</translation>
    </message>
    <message>
        <source>Subtitle style</source>
        <translation>字幕样式</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Smart correct</source>
        <translation>智能校对</translation>
    </message>
    <message>
        <source>Smart base</source>
        <translation>智能库</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Add new lines</source>
        <translation>插入多行</translation>
    </message>
    <message>
        <source>Remove lines</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Swap Lines</source>
        <translation>交换译原文</translation>
    </message>
    <message>
        <source>Clear original</source>
        <translation>清空原文</translation>
    </message>
    <message>
        <source>Clear translation</source>
        <translation>清空译文</translation>
    </message>
    <message>
        <source>Add content</source>
        <translation>添加内容</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>CancelTag</source>
        <translation>取消标记</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Locate</source>
        <translation>定位</translation>
    </message>
    <message>
        <source>Locate by index</source>
        <translation>按序号定位</translation>
    </message>
    <message>
        <source>CC process</source>
        <translation>CC 处理</translation>
    </message>
    <message>
        <source>Merge single</source>
        <translation>合并为一行</translation>
    </message>
    <message>
        <source>Merge multi</source>
        <translation>合并为多行</translation>
    </message>
    <message>
        <source>Remove line breaks</source>
        <translation>去除换行</translation>
    </message>
    <message>
        <source>Align to play time</source>
        <translation>对齐播放时间</translation>
    </message>
    <message>
        <source>Adjust row spacing</source>
        <translation>调整行间距</translation>
    </message>
    <message>
        <source>Merge identical</source>
        <translation>合并相同</translation>
    </message>
    <message>
        <source>Move time</source>
        <translation>平移时间</translation>
    </message>
    <message>
        <source>Extend Time</source>
        <translation>延长时间</translation>
    </message>
    <message>
        <source>Split subtitle</source>
        <translation>拆分字幕</translation>
    </message>
    <message>
        <source>Fps conversion</source>
        <translation>帧率转换</translation>
    </message>
    <message>
        <source>Style manager</source>
        <translation>样式管理</translation>
    </message>
    <message>
        <source>Style setting</source>
        <translation>样式设置</translation>
    </message>
    <message>
        <source>Clear ass code</source>
        <translation>清除特效代码</translation>
    </message>
    <message>
        <source>Video mask edit</source>
        <translation>视频遮罩</translation>
    </message>
    <message>
        <source>Image to ass</source>
        <translation>图片转 ASS</translation>
    </message>
    <message>
        <source>Style setting help</source>
        <translation>样式帮助</translation>
    </message>
    <message>
        <source>Timeline check</source>
        <translation>时间轴检查</translation>
    </message>
    <message>
        <source>Content check</source>
        <translation>内容检查</translation>
    </message>
    <message>
        <source>Spelling check</source>
        <translation>拼写检查</translation>
    </message>
    <message>
        <source>Words highlight</source>
        <translation>词语高亮</translation>
    </message>
    <message>
        <source>Consistency check</source>
        <translation>一致性检查</translation>
    </message>
    <message>
        <source>Terms check</source>
        <translation>术语检查</translation>
    </message>
    <message>
        <source>Load cloud term bases</source>
        <translation>加载云端术语库</translation>
    </message>
    <message>
        <source>Load local term bases</source>
        <translation>加载本地术语库</translation>
    </message>
    <message>
        <source>Create local term base</source>
        <translation>新建本地术语库</translation>
    </message>
    <message>
        <source>Extract placeholders</source>
        <translation>提取占位符</translation>
    </message>
    <message>
        <source>Replace placeholders</source>
        <translation>替换占位符</translation>
    </message>
    <message>
        <source>Manage cloud term bases</source>
        <translation>管理云端术语库</translation>
    </message>
    <message>
        <source>Show matched term</source>
        <translation>显示匹配术语</translation>
    </message>
    <message>
        <source>Loaded term bases</source>
        <translation>已加载术语库</translation>
    </message>
    <message>
        <source>Add term</source>
        <translation>添加术语</translation>
    </message>
    <message>
        <source>Edit term</source>
        <translation>编辑术语</translation>
    </message>
    <message>
        <source>Remove term</source>
        <translation>删除术语</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Search terms</source>
        <translation>搜索术语</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Generating waves...</source>
        <translation>正在生成波形...</translation>
    </message>
    <message>
        <source>Translation text</source>
        <translation>译文</translation>
    </message>
    <message>
        <source>Original text</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>Translation text %1</source>
        <translation>译文 %1</translation>
    </message>
    <message>
        <source>Original text %1</source>
        <translation>原文 %1</translation>
    </message>
    <message>
        <source>&lt;subtitle empty&gt;</source>
        <translation>&lt;未打开字幕&gt;</translation>
    </message>
    <message>
        <source>&lt;video empty&gt;</source>
        <translation>&lt;未打开视频&gt;</translation>
    </message>
    <message>
        <source>Total original: %1 / Total translation: %2</source>
        <translation>原文总字数：%1 / 译文总字数：%2</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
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
        <source>fill start time</source>
        <translation>填入开始时间</translation>
    </message>
    <message>
        <source>fill end time</source>
        <translation>填入结束时间</translation>
    </message>
    <message>
        <source>Previous dialog</source>
        <translation>上一句</translation>
    </message>
    <message>
        <source>Next dialog</source>
        <translation>下一句</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Scroll lock</source>
        <translation>滚动锁定</translation>
    </message>
    <message>
        <source>copy current time</source>
        <translation>复制当前时间</translation>
    </message>
    <message>
        <source>play control</source>
        <translation>播放控制</translation>
    </message>
    <message>
        <source>align current</source>
        <translation>对齐当前行</translation>
    </message>
    <message>
        <source>align after</source>
        <translation>对齐之后各行</translation>
    </message>
    <message>
        <source>align all</source>
        <translation>对齐所有行</translation>
    </message>
    <message>
        <source>srt font</source>
        <translation>SRT 字体</translation>
    </message>
    <message>
        <source>Video auto seek</source>
        <translation>视频自动跳转</translation>
    </message>
    <message>
        <source>track dialog</source>
        <translation>跟踪字幕</translation>
    </message>
    <message>
        <source>AB loop</source>
        <translation>AB 循环</translation>
    </message>
    <message>
        <source>Axis horizontal scale</source>
        <translation>波形水平缩放</translation>
    </message>
    <message>
        <source>Axis vertical scale</source>
        <translation>波形垂直缩放</translation>
    </message>
    <message>
        <source>Play range</source>
        <translation>播放选区</translation>
    </message>
    <message>
        <source>Stop play range</source>
        <translation>停止播放选区</translation>
    </message>
    <message>
        <source>Play front 500ms</source>
        <translation>播放选区前 500 毫秒</translation>
    </message>
    <message>
        <source>Play back 500ms</source>
        <translation>播放选区后 500 毫秒</translation>
    </message>
    <message>
        <source>Play head 500ms</source>
        <translation>播放选区开头 500 毫秒</translation>
    </message>
    <message>
        <source>Play tail 500ms</source>
        <translation>播放选区末尾 500 毫秒</translation>
    </message>
    <message>
        <source>Play from range</source>
        <translation>从选区开始播放</translation>
    </message>
    <message>
        <source>Advance range left</source>
        <translation>选区左端提前</translation>
    </message>
    <message>
        <source>Delay range right</source>
        <translation>选区右端延后</translation>
    </message>
    <message>
        <source>Locate axis flag</source>
        <translation>定位波形标记</translation>
    </message>
    <message>
        <source>Submit modification</source>
        <translation>提交修改</translation>
    </message>
    <message>
        <source>Add dialog for waves</source>
        <translation>为波形选区添加字幕</translation>
    </message>
    <message>
        <source>Spectrum mode</source>
        <translation>频谱模式</translation>
    </message>
    <message>
        <source>Absorb switch</source>
        <translation>吸附开关</translation>
    </message>
    <message>
        <source>Audio track %1: %2</source>
        <translation>音轨 %1：%2</translation>
    </message>
    <message>
        <source>Save subtitle</source>
        <translation>保存字幕</translation>
    </message>
    <message>
        <source>Open subtitle</source>
        <translation>打开字幕</translation>
    </message>
    <message>
        <source>Close subtitle</source>
        <translation>关闭字幕</translation>
    </message>
    <message>
        <source>Append subtitle</source>
        <translation>追加字幕</translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation>标记(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;CancelTag</source>
        <translation>取消标记(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;NewBefore</source>
        <translation>在前面插入(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;NewAfter</source>
        <translation>在后面插入(&amp;A)</translation>
    </message>
    <message>
        <source>New after with video time</source>
        <translation>按视频时间在后面插入</translation>
    </message>
    <message>
        <source>&amp;Insert multi lines</source>
        <translation>插入多行(&amp;I)</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Align next dialog</source>
        <translation>对齐下一句</translation>
    </message>
    <message>
        <source>AlignCurrent</source>
        <translation>对齐当前行</translation>
    </message>
    <message>
        <source>AlignAfter</source>
        <translation>对齐之后各行</translation>
    </message>
    <message>
        <source>AlignAll</source>
        <translation>对齐所有行</translation>
    </message>
    <message>
        <source>Align between tags</source>
        <translation>对齐标记之间的行</translation>
    </message>
    <message>
        <source>merge subtitles</source>
        <translation>合并字幕</translation>
    </message>
    <message>
        <source>&amp;MoveTime</source>
        <translation>平移时间(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;SplitSubtitle</source>
        <translation>拆分字幕(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;ClearTime</source>
        <translation>清空时间(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;ClearContent</source>
        <translation>清空内容(&amp;O)</translation>
    </message>
    <message>
        <source>Merge with previous dialog</source>
        <translation>与上一句合并</translation>
    </message>
    <message>
        <source>Merge with next dialog</source>
        <translation>与下一句合并</translation>
    </message>
    <message>
        <source>Focus translation edit</source>
        <translation>聚焦译文编辑框</translation>
    </message>
    <message>
        <source>Focus original edit</source>
        <translation>聚焦原文编辑框</translation>
    </message>
    <message>
        <source>Focus subtitle table</source>
        <translation>聚焦字幕表格</translation>
    </message>
    <message>
        <source>&amp;SortByStartTime</source>
        <translation>按开始时间排序(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;SortByEndTime</source>
        <translation>按结束时间排序(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;SortByContent</source>
        <translation>按内容排序(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;NextTag</source>
        <translation>下一个标记(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;LastTag</source>
        <translation>上一个标记(&amp;L)</translation>
    </message>
    <message>
        <source>Open video</source>
        <translation>打开视频</translation>
    </message>
    <message>
        <source>Stop video</source>
        <translation>停止视频</translation>
    </message>
    <message>
        <source>Forward 1 s</source>
        <translation>前进 1 秒</translation>
    </message>
    <message>
        <source>Back 1 s</source>
        <translation>后退 1 秒</translation>
    </message>
    <message>
        <source>Forward 3 s</source>
        <translation>前进 3 秒</translation>
    </message>
    <message>
        <source>Back 3 s</source>
        <translation>后退 3 秒</translation>
    </message>
    <message>
        <source>&amp;GotoSubtitleStartTime</source>
        <translation>跳到字幕开始时间(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;GotoSubtitleEndTime</source>
        <translation>跳到字幕结束时间(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;PlaySubtitleTime</source>
        <translation>播放本句字幕(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;StopSubtitleTime</source>
        <translation>停止播放本句(&amp;S)</translation>
    </message>
    <message>
        <source>Forward one frame</source>
        <translation>前进一帧</translation>
    </message>
    <message>
        <source>Back one frame</source>
        <translation>后退一帧</translation>
    </message>
    <message>
        <source>Forward frames</source>
        <translation>前进多帧</translation>
    </message>
    <message>
        <source>Back frames</source>
        <translation>后退多帧</translation>
    </message>
    <message>
        <source>Forward one key frame</source>
        <translation>前进一个关键帧</translation>
    </message>
    <message>
        <source>Back one key frame</source>
        <translation>后退一个关键帧</translation>
    </message>
    <message>
        <source>&amp;IncSpeed10</source>
        <translation>加速 10%(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;DecSpeed10</source>
        <translation>减速 10%(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;DoubleSpeed</source>
        <translation>倍速(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;HalveSpeed</source>
        <translation>半速(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;NormalSpeed</source>
        <translation>正常速度(&amp;N)</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>增大音量</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>减小音量</translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>播放或暂停</translation>
    </message>
    <message>
        <source>alter current line</source>
        <translation>修改当前行</translation>
    </message>
    <message>
        <source>alter following lines</source>
        <translation>修改之后各行</translation>
    </message>
    <message>
        <source>alter all lines</source>
        <translation>修改所有行</translation>
    </message>
    <message>
        <source>alter lines between tags</source>
        <translation>修改标记之间的行</translation>
    </message>
    <message>
        <source>23.976FPS to 25FPS</source>
        <translation>23.976FPS 转 25FPS</translation>
    </message>
    <message>
        <source>25FPS to 23.976FPS</source>
        <translation>25FPS 转 23.976FPS</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>SubtitleEdit</source>
        <translation>字幕编辑</translation>
    </message>
    <message>
        <source>VideoPlay</source>
        <translation>视频播放</translation>
    </message>
    <message>
        <source>Full screen/Restore</source>
        <translation>全屏/还原</translation>
    </message>
    <message>
        <source>&amp;HideControl</source>
        <translation>隐藏控制栏(&amp;H)</translation>
    </message>
    <message>
        <source>ToolOption</source>
        <translation>工具选项</translation>
    </message>
    <message>
        <source>&amp;CCProcess</source>
        <translation>CC 处理(&amp;C)</translation>
    </message>
    <message>
        <source>video or subtitle file</source>
        <translation>视频或字幕文件</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Please select a wave range</source>
        <translation>请先选择波形区间</translation>
    </message>
    <message>
        <source>Waves mode</source>
        <translation>波形模式</translation>
    </message>
    <message>
        <source>Subtitle count description</source>
        <translation>字幕计数说明</translation>
    </message>
    <message>
        <source>Term original</source>
        <translation>术语原文</translation>
    </message>
    <message>
        <source>Term translation</source>
        <translation>术语译文</translation>
    </message>
    <message>
        <source>Term category</source>
        <translation>术语类别</translation>
    </message>
    <message>
        <source>Term remark</source>
        <translation>术语备注</translation>
    </message>
    <message>
        <source>Term reference</source>
        <translation>术语参考</translation>
    </message>
    <message>
        <source>Term status</source>
        <translation>术语状态</translation>
    </message>
    <message>
        <source>Term objection</source>
        <translation>术语异议</translation>
    </message>
    <message>
        <source>volume: %1%</source>
        <translation>音量：%1%</translation>
    </message>
    <message>
        <source>volume: %1% Press the upper key head to continue to increase</source>
        <translation>音量：%1%，按住上方向键可继续增大</translation>
    </message>
    <message>
        <source>Split dialog</source>
        <translation>拆分字幕</translation>
    </message>
    <message>
        <source>Ass attributes</source>
        <translation>ASS 属性</translation>
    </message>
    <message>
        <source>Export subtitle</source>
        <translation>导出字幕</translation>
    </message>
    <message>
        <source>Export multi subtitle</source>
        <translation>导出多语言字幕</translation>
    </message>
    <message>
        <source>Ass Show</source>
        <translation>ASS 可视化编辑</translation>
    </message>
</context>
<context>
    <name>SubtitleFileIO</name>
    <message>
        <source>The character encoding of the file could not be recognised.</source>
        <translation>无法识别文件的字符编码。</translation>
    </message>
    <message>
        <source>The file cannot be read as %1.</source>
        <translation>无法以 %1 读取该文件。</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 不存在。</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 不是文件。</translation>
    </message>
    <message>
        <source>%1 is %2 MB, too large for a subtitle or text file.</source>
        <translation>%1 有 %2 MB，作为字幕或文本文件太大。</translation>
    </message>
    <message>
        <source>The file is not a text file.</source>
        <translation>该文件不是文本文件。</translation>
    </message>
    <message>
        <source>The file could be read only up to a fault (%1). The lines after it were not read.</source>
        <translation>文件只能读到出错处（%1），其后的行未读取。</translation>
    </message>
    <message>
        <source>Events attributes error, please fix!</source>
        <translation>事件属性有误，请修正！</translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation>未给出文件名。</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>文件夹 %1 不存在。</translation>
    </message>
    <message>
        <source>The disk holding %1 is read-only.</source>
        <translation>%1 所在的磁盘是只读的。</translation>
    </message>
    <message>
        <source>The disk holding %1 is full.</source>
        <translation>%1 所在的磁盘已满。</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written.</source>
        <translation>无法写入文件夹 %1。</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>无法写入 %1。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not a text file.</source>
        <translation>%1 不是文本文件。</translation>
    </message>
</context>
<context>
    <name>SubtitleSafetyFiles</name>
    <message>
        <source>The backup copy could not be written: %1</source>
        <translation>无法写入备份副本：%1</translation>
    </message>
    <message>
        <source>The subtitle copy for the player could not be written: %1</source>
        <translation>无法写入供播放器使用的字幕副本：%1</translation>
    </message>
    <message>
        <source>The archive copy could not be written: %1</source>
        <translation>无法写入存档副本：%1</translation>
    </message>
    <message>
        <source>The play position of the project could not be written: %1</source>
        <translation>无法写入项目的播放位置：%1</translation>
    </message>
</context>
<context>
    <name>SubtitleTableView</name>
    <message>
        <source>index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>from</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>to</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>char count</source>
        <translation>字数</translation>
    </message>
    <message>
        <source>word speed</source>
        <translation>语速</translation>
    </message>
    <message>
        <source>style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>next spacing</source>
        <translation>下句间隔</translation>
    </message>
    <message>
        <source>line count</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>Sort by translation char count</source>
        <translation>按译文字数排序</translation>
    </message>
    <message>
        <source>Sort by original char count</source>
        <translation>按原文字数排序</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>You may not open this file or its folder.</source>
        <translation>你没有打开此文件或其文件夹的权限。</translation>
    </message>
    <message>
        <source>The system does not allow this.</source>
        <translation>系统不允许此操作。</translation>
    </message>
    <message>
        <source>The file or its folder does not exist.</source>
        <translation>文件或其文件夹不存在。</translation>
    </message>
    <message>
        <source>A part of the path is not a folder.</source>
        <translation>路径中有一部分不是文件夹。</translation>
    </message>
    <message>
        <source>This is a folder, not a file.</source>
        <translation>这是文件夹，不是文件。</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>磁盘是只读的。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>磁盘已满。</translation>
    </message>
    <message>
        <source>Your disk quota is used up.</source>
        <translation>你的磁盘配额已用完。</translation>
    </message>
    <message>
        <source>The disk could not be read or written.</source>
        <translation>磁盘读写出错。</translation>
    </message>
    <message>
        <source>The file name is too long.</source>
        <translation>文件名太长。</translation>
    </message>
    <message>
        <source>The path has too many symbolic links.</source>
        <translation>路径中的符号链接层数太多。</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>打开的文件太多。</translation>
    </message>
    <message>
        <source>The file is in use.</source>
        <translation>文件正被占用。</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>文件太大。</translation>
    </message>
</context>
<context>
    <name>TextCodecDetector</name>
    <message>
        <source>The character set of &quot;%1&quot; could not be told; choose one.</source>
        <translation>无法判断“%1”的字符集，请选择一种。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be decoded as %2.</source>
        <translation>无法以 %2 解码“%1”。</translation>
    </message>
</context>
<context>
    <name>TextFilePreviewDialog</name>
    <message>
        <source>Text preview</source>
        <translation>文本预览</translation>
    </message>
    <message>
        <source>Text encoding:</source>
        <translation>文本编码：</translation>
    </message>
    <message>
        <source>Auto detect</source>
        <translation>自动检测</translation>
    </message>
    <message>
        <source>Languages: from</source>
        <translation>语言：从</translation>
    </message>
    <message>
        <source>to</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>交换</translation>
    </message>
    <message>
        <source>Line alignment</source>
        <translation>行对应方式</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Translation line first(common)</source>
        <translation>译文在前（常用）</translation>
    </message>
    <message>
        <source>Original line first</source>
        <translation>原文在前</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Detected encoding: %1</source>
        <translation>检测到的编码：%1</translation>
    </message>
</context>
<context>
    <name>ViewSubtitleDialog</name>
    <message>
        <source>View subtitle</source>
        <translation>查看字幕</translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Dialog text</source>
        <translation>字幕内容</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>VolumeWidget</name>
    <message>
        <source>VolumeWidget</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
</context>
</TS>
