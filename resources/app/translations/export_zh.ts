<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ArchivePacker</name>
    <message>
        <source>rar is not installed: the files were exported but not packed.</source>
        <translation>未安装 rar：文件已导出，但未打包。</translation>
    </message>
    <message>
        <source>bsdtar is not installed: the files were exported but not packed.</source>
        <translation>未安装 bsdtar：文件已导出，但未打包。</translation>
    </message>
    <message>
        <source>The archiver stopped before it finished: nothing was packed.</source>
        <translation>压缩程序未完成即已停止：未打包任何文件。</translation>
    </message>
    <message>
        <source>The archiver failed (exit code %1): nothing was packed.</source>
        <translation>压缩程序失败（退出码 %1）：未打包任何文件。</translation>
    </message>
    <message>
        <source>The archive could not be put in place: nothing was packed.</source>
        <translation>无法放置压缩包：未打包任何文件。</translation>
    </message>
    <message>
        <source>The archiver %1 could not be started: nothing was packed.</source>
        <translation>无法启动压缩程序 %1：未打包任何文件。</translation>
    </message>
    <message>
        <source>The zip archive could not be written, so nothing was packed: %1</source>
        <translation>无法写入 zip 压缩包，未打包任何文件：%1</translation>
    </message>
</context>
<context>
    <name>BatchConversion</name>
    <message>
        <source>Output dir is empty!</source>
        <translation>输出目录为空！</translation>
    </message>
    <message>
        <source>Please select a language version at least!</source>
        <translation>请至少选择一个语言版本！</translation>
    </message>
    <message>
        <source>Two languages are same!</source>
        <translation>两种语言相同！</translation>
    </message>
    <message>
        <source>Source subtitle type and destination are same!</source>
        <translation>源字幕格式与目标格式相同！</translation>
    </message>
    <message>
        <source>The output folder does not exist.</source>
        <translation>输出文件夹不存在。</translation>
    </message>
    <message>
        <source>Its output %1 would replace a listed file.</source>
        <translation>其输出 %1 会覆盖列表中的文件。</translation>
    </message>
    <message>
        <source>Its output %1 would replace another output of this run.</source>
        <translation>其输出 %1 会覆盖本次转换的另一个输出。</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>No subtitle line could be read from the file.</source>
        <translation>无法从该文件读出任何字幕行。</translation>
    </message>
</context>
<context>
    <name>ExportMultiLangsDialog</name>
    <message>
        <source>Export multi languages</source>
        <translation>导出多语言版本</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation>文件格式</translation>
    </message>
    <message>
        <source>content format</source>
        <translation>内容格式</translation>
    </message>
    <message>
        <source>add Traditional Chinese version</source>
        <translation>添加繁体中文版本</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>compress</source>
        <translation>压缩</translation>
    </message>
    <message>
        <source>Text codec:</source>
        <translation>文本编码：</translation>
    </message>
    <message>
        <source>Keep ass code for srt</source>
        <translation>SRT 保留 ASS 代码</translation>
    </message>
    <message>
        <source>Process by line</source>
        <translation>按行处理</translation>
    </message>
    <message>
        <source>First line</source>
        <translation>第一行</translation>
    </message>
    <message>
        <source>Following lines</source>
        <translation>后续行</translation>
    </message>
    <message>
        <source>output dir</source>
        <translation>输出目录</translation>
    </message>
    <message>
        <source>Packing...</source>
        <translation>正在打包……</translation>
    </message>
    <message>
        <source>Exporting %1 / %2...</source>
        <translation>正在导出 %1 / %2……</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>zip</source>
        <translation>zip</translation>
    </message>
    <message>
        <source>rar</source>
        <translation>rar</translation>
    </message>
    <message>
        <source>7zip</source>
        <translation>7zip</translation>
    </message>
    <message>
        <source>%1 is not installed here: choose another archive format.</source>
        <translation>本机未安装 %1：请选择其他压缩格式。</translation>
    </message>
    <message>
        <source>These versions could not be exported, so nothing was packed:
%1</source>
        <translation>以下版本导出失败，因此未打包：
%1</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>Several chosen versions would be written to one file, and all but one would be lost:
%1
Choose different languages or leave the extra versions unchecked.</source>
        <translation>所选的几个版本会写入同一个文件，除一个外都会丢失：
%1
请选择不同的语言，或取消勾选多余的版本。</translation>
    </message>
    <message>
        <source>%1 characters of the versions cannot be written in %2 and would become &quot;?&quot;. Export anyway?</source>
        <translation>各版本中有 %1 个字符无法用 %2 编码写入，将变为“?”。仍要导出吗？</translation>
    </message>
</context>
<context>
    <name>MultiLangExport</name>
    <message>
        <source>SimpChinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>TradChinese</source>
        <translation>繁体中文</translation>
    </message>
</context>
<context>
    <name>PageExportCommands</name>
    <message>
        <source>Export completed.</source>
        <translation>导出完成。</translation>
    </message>
</context>
<context>
    <name>PageTimelineFeed</name>
    <message>
        <source>Generate waves</source>
        <translation>生成波形</translation>
    </message>
    <message>
        <source>extract audio failure</source>
        <translation>提取音频失败</translation>
    </message>
    <message>
        <source>Audio track %1: %2</source>
        <translation>音轨 %1：%2</translation>
    </message>
    <message>
        <source>Your sound/video is large, it will take a long time to generate, please wait patiently!</source>
        <translation>音视频较大，生成需要较长时间，请耐心等待！</translation>
    </message>
    <message>
        <source>Waveform is being generated, Please wait!</source>
        <translation>正在生成波形，请稍候！</translation>
    </message>
    <message>
        <source>Waveform generation failure</source>
        <translation>波形生成失败</translation>
    </message>
    <message>
        <source>Spectrum generation failure</source>
        <translation>频谱生成失败</translation>
    </message>
    <message>
        <source>Waveform generation success</source>
        <translation>波形生成成功</translation>
    </message>
</context>
<context>
    <name>ReplaceFilesQuestion</name>
    <message>
        <source>These files exist already and would be replaced:
%1
Replace them?</source>
        <translation>以下文件已存在，将被替换：
%1
是否替换？</translation>
    </message>
    <message>
        <source>The output file already exists, overwrite?</source>
        <translation>输出文件已存在，要覆盖吗？</translation>
    </message>
    <message>
        <source>These outputs exist already and would be replaced:</source>
        <translation>以下输出文件已存在，将被替换：</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>全部替换</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>……另有 %1 个</translation>
    </message>
</context>
<context>
    <name>SubtitleConvertBatchDialog</name>
    <message>
        <source>Subtitle convert batch</source>
        <translation>字幕批量转换</translation>
    </message>
    <message>
        <source>Source format</source>
        <translation>源格式</translation>
    </message>
    <message>
        <source>Destination format</source>
        <translation>目标格式</translation>
    </message>
    <message>
        <source>Text codec</source>
        <translation>文本编码</translation>
    </message>
    <message>
        <source>Keep ass code</source>
        <translation>保留 ASS 代码</translation>
    </message>
    <message>
        <source>Ass template</source>
        <translation>ASS 模板</translation>
    </message>
    <message>
        <source>Dual languages options</source>
        <translation>双语选项</translation>
    </message>
    <message>
        <source>First line language:</source>
        <translation>第一行语言：</translation>
    </message>
    <message>
        <source>Following lines language:</source>
        <translation>后续行语言：</translation>
    </message>
    <message>
        <source>Dual languages version</source>
        <translation>双语版本</translation>
    </message>
    <message>
        <source>Output dir</source>
        <translation>输出目录</translation>
    </message>
    <message>
        <source>Add directory</source>
        <translation>添加目录</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Remove file</source>
        <translation>移除文件</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Processing %1 / %2...</source>
        <translation>正在处理 %1 / %2……</translation>
    </message>
    <message>
        <source>Conversion cancelled.</source>
        <translation>转换已取消。</translation>
    </message>
    <message>
        <source>Conversion completed!</source>
        <translation>转换完成！</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) failed:</source>
        <translation>
            <numerusform>%n 个文件失败：</numerusform>
        </translation>
    </message>
    <message>
        <source>Add subtitle file</source>
        <translation>添加字幕文件</translation>
    </message>
    <message>
        <source>Subtitle files (*.srt *.ass *.ssa);;All files (*.*)</source>
        <translation>字幕文件 (*.srt *.ass *.ssa);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Are you sure to remove?</source>
        <translation>确定要移除吗？</translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation>确定要清空吗？</translation>
    </message>
    <message>
        <source>%1 characters of the converted subtitles cannot be written in %2 and would become &quot;?&quot;. Convert anyway?</source>
        <translation>转换后的字幕中有 %1 个字符无法用 %2 编码写入，将变为“?”。仍要转换吗？</translation>
    </message>
</context>
<context>
    <name>SubtitleExport</name>
    <message>
        <source>The Traditional Chinese conversion failed.</source>
        <translation>繁体中文转换失败。</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>文件夹不存在。</translation>
    </message>
    <message>
        <source>The folder is not a folder.</source>
        <translation>该路径不是文件夹。</translation>
    </message>
    <message>
        <source>The folder does not accept new files.</source>
        <translation>该文件夹不能写入新文件。</translation>
    </message>
    <message>
        <source>A folder has this name.</source>
        <translation>已有同名文件夹。</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>无法写入该文件。</translation>
    </message>
</context>
<context>
    <name>SubtitleExportDialog</name>
    <message>
        <source>Export subtitle</source>
        <translation>导出字幕</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Srt format</source>
        <translation>SRT 格式</translation>
    </message>
    <message>
        <source>keep ass</source>
        <translation>保留 ASS</translation>
    </message>
    <message>
        <source>Ass format</source>
        <translation>ASS 格式</translation>
    </message>
    <message>
        <source>Style template:</source>
        <translation>样式模板：</translation>
    </message>
    <message>
        <source>TTML format</source>
        <translation>TTML 格式</translation>
    </message>
    <message>
        <source>Text format</source>
        <translation>文本格式</translation>
    </message>
    <message>
        <source>Csv format</source>
        <translation>CSV 格式</translation>
    </message>
    <message>
        <source>WebVTT format</source>
        <translation>WebVTT 格式</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>split</source>
        <translation>拆分</translation>
    </message>
    <message>
        <source>Text codec:</source>
        <translation>文本编码：</translation>
    </message>
    <message>
        <source>Output path</source>
        <translation>输出路径</translation>
    </message>
    <message>
        <source>By subtitle file</source>
        <translation>按字幕文件</translation>
    </message>
    <message>
        <source>By video file</source>
        <translation>按视频文件</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Export srt subtitle</source>
        <translation>导出 SRT 字幕</translation>
    </message>
    <message>
        <source>Srt subtitle (*.srt);;all files (*.*)</source>
        <translation>SRT 字幕 (*.srt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Export ass subtitle</source>
        <translation>导出 ASS 字幕</translation>
    </message>
    <message>
        <source>Ass subtitle (*.ass);;all files (*.*)</source>
        <translation>ASS 字幕 (*.ass);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Export ttml subtitle</source>
        <translation>导出 TTML 字幕</translation>
    </message>
    <message>
        <source>TTML subtitle (*.ttml);;all files (*.*)</source>
        <translation>TTML 字幕 (*.ttml);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Export text subtitle</source>
        <translation>导出文本字幕</translation>
    </message>
    <message>
        <source>Text subtitle (*.txt);;all files (*.*)</source>
        <translation>文本字幕 (*.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Export csv subtitle</source>
        <translation>导出 CSV 字幕</translation>
    </message>
    <message>
        <source>Text subtitle (*.csv);;all files (*.*)</source>
        <translation>文本字幕 (*.csv);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Export WebVTT subtitle</source>
        <translation>导出 WebVTT 字幕</translation>
    </message>
    <message>
        <source>WebVTT subtitle (*.vtt);;all files (*.*)</source>
        <translation>WebVTT 字幕 (*.vtt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Last export path</source>
        <translation>上次导出路径</translation>
    </message>
    <message>
        <source>Video path</source>
        <translation>视频路径</translation>
    </message>
    <message>
        <source>Subtitle path</source>
        <translation>字幕路径</translation>
    </message>
    <message>
        <source>The subtitle could not be exported:
%1</source>
        <translation>字幕导出失败：
%1</translation>
    </message>
    <message>
        <source>%1 characters of the subtitle cannot be written in %2 and would become &quot;?&quot;. Export anyway?</source>
        <translation>字幕中有 %1 个字符无法用 %2 编码写入，将变成“?”。仍要导出吗？</translation>
    </message>
</context>
<context>
    <name>ZipArchive</name>
    <message>
        <source>%1 could not be compressed.</source>
        <translation>无法压缩 %1。</translation>
    </message>
    <message>
        <source>The archive %1 could not be created (zip error %2).</source>
        <translation>无法创建压缩包 %1（zip 错误 %2）。</translation>
    </message>
    <message>
        <source>The archive %1 could not be written (zip error %2).</source>
        <translation>无法写入压缩包 %1（zip 错误 %2）。</translation>
    </message>
</context>
</TS>
