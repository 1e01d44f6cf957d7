<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MixSubtitleDialog</name>
    <message>
        <source>Mix Subtitle</source>
        <translation>字幕对比与合成</translation>
    </message>
    <message>
        <source>Subtitle:</source>
        <translation>字幕：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>No subtitle loaded</source>
        <translation>未加载字幕</translation>
    </message>
    <message>
        <source>Selection of left</source>
        <translation>左侧选取</translation>
    </message>
    <message>
        <source>Insert before</source>
        <translation>前插入</translation>
    </message>
    <message>
        <source>Insert after</source>
        <translation>后插入</translation>
    </message>
    <message>
        <source>Remove lines</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Copy -&gt;</source>
        <translation>复制 -&gt;</translation>
    </message>
    <message>
        <source>Selection of right</source>
        <translation>右侧选取</translation>
    </message>
    <message>
        <source>&lt;- Copy</source>
        <translation>&lt;- 复制</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Mix mode:</source>
        <translation>合成方式：</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>合成</translation>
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
        <source>Subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Subtitle diff</source>
        <translation>字幕差异</translation>
    </message>
    <message>
        <source>Start time diff</source>
        <translation>开始时间差</translation>
    </message>
    <message>
        <source>End time diff</source>
        <translation>结束时间差</translation>
    </message>
    <message>
        <source>Advanced description</source>
        <translation>当两个文件的时间或行数不一致时，可在高级模式下插入空行或删除行，使两侧逐行对应，再正确合成。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>译文</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>Only leading ass code</source>
        <translation>仅行首 ASS 代码</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Left subtitle</source>
        <translation>左侧字幕</translation>
    </message>
    <message>
        <source>Right subtitle</source>
        <translation>右侧字幕</translation>
    </message>
    <message>
        <source>Left subtitle up</source>
        <translation>左侧字幕在上</translation>
    </message>
    <message>
        <source>Left subtitle down</source>
        <translation>左侧字幕在下</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>无法读取文件：%1</translation>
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
        <source>Original: %1 Translation: %2</source>
        <translation>原文：%1 译文：%2</translation>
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
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Split dialog</source>
        <translation>拆分字幕</translation>
    </message>
    <message>
        <source>Merge to single</source>
        <translation>合并为单行</translation>
    </message>
    <message>
        <source>Merge to multi</source>
        <translation>合并为多行</translation>
    </message>
    <message>
        <source>The file was not saved: %1</source>
        <translation>文件未保存：%1</translation>
    </message>
    <message>
        <source>Save successfully.</source>
        <translation>保存成功。</translation>
    </message>
    <message>
        <source>Mix preview</source>
        <translation>合成预览</translation>
    </message>
    <message>
        <source>Please load both subtitle files!</source>
        <translation>请加载两个字幕文件！</translation>
    </message>
    <message>
        <source>The times are not identical, you can turn on the advanced option and process.</source>
        <translation>两侧时间不一致，可打开高级选项后处理。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>The mixed file was not written: %1</source>
        <translation>合成文件未写入：%1</translation>
    </message>
    <message>
        <source>%1 was read only in part, and saving over it would lose the lines that were not read. Save the side under another name.</source>
        <translation>%1 只读取了一部分，保存覆盖它会丢失未读取的行。请将这一侧另存为其他文件。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
</context>
<context>
    <name>MixSubtitleTextEditDialog</name>
    <message>
        <source>Dialog text edit</source>
        <translation>字幕文本编辑</translation>
    </message>
    <message>
        <source>Translation:</source>
        <translation>译文：</translation>
    </message>
    <message>
        <source>Original:</source>
        <translation>原文：</translation>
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
    <name>PageQualityChecks</name>
    <message>
        <source>Please login!</source>
        <translation>请先登录！</translation>
    </message>
</context>
<context>
    <name>SubtitleCompare</name>
    <message>
        <source>No subtitle line could be read from %1.</source>
        <translation>无法从 %1 读取任何字幕行。</translation>
    </message>
    <message>
        <source>No subtitle file is loaded on this side.</source>
        <translation>这一侧尚未加载字幕文件。</translation>
    </message>
</context>
<context>
    <name>TypoCheckDialog</name>
    <message>
        <source>Typo check</source>
        <translation>拼写检查</translation>
    </message>
    <message>
        <source>Check original</source>
        <translation>检查原文</translation>
    </message>
    <message>
        <source>Original dialect</source>
        <translation>原文方言</translation>
    </message>
    <message>
        <source>Check translation</source>
        <translation>检查译文</translation>
    </message>
    <message>
        <source>Translation dialect</source>
        <translation>译文方言</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Typo suggestion</source>
        <translation>拼写建议</translation>
    </message>
    <message>
        <source>Please select a check option at least!</source>
        <translation>请至少选择一个检查项！</translation>
    </message>
    <message>
        <source>Checking %1 / %2...</source>
        <translation>正在检查 %1 / %2...</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>无应答</translation>
    </message>
    <message>
        <source>Waiting for %1 replies...</source>
        <translation>正在等待 %1 个应答...</translation>
    </message>
    <message>
        <source>Spelling check completed!</source>
        <translation>拼写检查完成！</translation>
    </message>
    <message>
        <source>The spelling check failed: none of the %1 lines could be checked (%2).</source>
        <translation>拼写检查失败：%1 行均无法检查（%2）。</translation>
    </message>
    <message>
        <source>Spelling check completed, but %1 lines could not be checked (%2).</source>
        <translation>拼写检查完成，但有 %1 行无法检查（%2）。</translation>
    </message>
    <message>
        <source>%1 errors checked</source>
        <translation>检查出 %1 处错误</translation>
    </message>
</context>
</TS>
