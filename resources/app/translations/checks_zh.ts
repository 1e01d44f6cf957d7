<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CheckErrorDialog</name>
    <message>
        <source>CheckErrorDialog</source>
        <translation>质量检查</translation>
    </message>
    <message>
        <source>select all check items</source>
        <translation>选择全部检查项</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>时间轴</translation>
    </message>
    <message>
        <source>Text content</source>
        <translation>文本内容</translation>
    </message>
    <message>
        <source>check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>filter all</source>
        <translation>全部筛选</translation>
    </message>
    <message>
        <source>eliminate overlap</source>
        <translation>消除重叠</translation>
    </message>
    <message>
        <source>reverse check</source>
        <translation>颠倒检查</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Start time later than end time</source>
        <translation>开始时间晚于结束时间</translation>
    </message>
    <message>
        <source>Time overlapped</source>
        <translation>时间重叠</translation>
    </message>
    <message>
        <source>Dialog time overlapped</source>
        <translation>字幕时间重叠</translation>
    </message>
    <message>
        <source>Zero duration</source>
        <translation>零时长</translation>
    </message>
    <message>
        <source>Zero duration time</source>
        <translation>时长为零</translation>
    </message>
    <message>
        <source>Duration greater</source>
        <translation>时长过长</translation>
    </message>
    <message>
        <source>Duration greater than</source>
        <translation>时长大于</translation>
    </message>
    <message>
        <source>h:m:s,msec</source>
        <translation>时:分:秒,毫秒</translation>
    </message>
    <message>
        <source>Duration less</source>
        <translation>时长过短</translation>
    </message>
    <message>
        <source>Duration less than</source>
        <translation>时长小于</translation>
    </message>
    <message>
        <source>Lines exceed</source>
        <translation>行数超出</translation>
    </message>
    <message>
        <source>Line count exceeds</source>
        <translation>行数超过</translation>
    </message>
    <message>
        <source>row(s)</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Translation lines exceed</source>
        <translation>译文行数超出</translation>
    </message>
    <message>
        <source>Translation line count exceeds</source>
        <translation>译文行数超过</translation>
    </message>
    <message>
        <source>Original lines exceed</source>
        <translation>原文行数超出</translation>
    </message>
    <message>
        <source>Original line count exceeds</source>
        <translation>原文行数超过</translation>
    </message>
    <message>
        <source>Translation exceed</source>
        <translation>译文超长</translation>
    </message>
    <message>
        <source>Translation exceeds</source>
        <translation>译文超过</translation>
    </message>
    <message>
        <source>character(s)</source>
        <translation>个字符</translation>
    </message>
    <message>
        <source>Original exceed</source>
        <translation>原文超长</translation>
    </message>
    <message>
        <source>Original exceeds</source>
        <translation>原文超过</translation>
    </message>
    <message>
        <source>Translation less but has multi lines</source>
        <translation>译文较短却有多行</translation>
    </message>
    <message>
        <source>Translation less than</source>
        <translation>译文少于</translation>
    </message>
    <message>
        <source>character(s) but has multi lines</source>
        <translation>个字符却有多行</translation>
    </message>
    <message>
        <source>Original less but has multi lines</source>
        <translation>原文较短却有多行</translation>
    </message>
    <message>
        <source>Original less than</source>
        <translation>原文少于</translation>
    </message>
    <message>
        <source>Translation has line less</source>
        <translation>译文有行过短</translation>
    </message>
    <message>
        <source>Translation has line less than</source>
        <translation>译文有一行少于</translation>
    </message>
    <message>
        <source>Translation has line exceed char(s)</source>
        <translation>译文有行超出字数</translation>
    </message>
    <message>
        <source>Translation has line exceed</source>
        <translation>译文有一行超过</translation>
    </message>
    <message>
        <source>Original has line less</source>
        <translation>原文有行过短</translation>
    </message>
    <message>
        <source>Original has line less than</source>
        <translation>原文有一行少于</translation>
    </message>
    <message>
        <source>Original has line exceed char(s)</source>
        <translation>原文有行超出字数</translation>
    </message>
    <message>
        <source>Original has line exceed</source>
        <translation>原文有一行超过</translation>
    </message>
    <message>
        <source>Translation word speed less</source>
        <translation>译文语速过慢</translation>
    </message>
    <message>
        <source>Translation speed less than</source>
        <translation>译文语速低于</translation>
    </message>
    <message>
        <source>chars/s</source>
        <translation>字/秒</translation>
    </message>
    <message>
        <source>Translation word speed exceed</source>
        <translation>译文语速过快</translation>
    </message>
    <message>
        <source>Translation speed exceed</source>
        <translation>译文语速超过</translation>
    </message>
    <message>
        <source>Original word speed less</source>
        <translation>原文语速过慢</translation>
    </message>
    <message>
        <source>Original speed less than</source>
        <translation>原文语速低于</translation>
    </message>
    <message>
        <source>Original word speed exceed</source>
        <translation>原文语速过快</translation>
    </message>
    <message>
        <source>Original speed exceed</source>
        <translation>原文语速超过</translation>
    </message>
    <message>
        <source>Original or translation may misplaced</source>
        <translation>原文或译文可能错位</translation>
    </message>
    <message>
        <source>Original or translation may misplaced(Zh Jp not supported)</source>
        <translation>原文或译文可能错位（不支持中日）</translation>
    </message>
    <message>
        <source>Translation empty</source>
        <translation>译文为空</translation>
    </message>
    <message>
        <source>Original empty</source>
        <translation>原文为空</translation>
    </message>
    <message>
        <source>Translation all upper case</source>
        <translation>译文全部大写</translation>
    </message>
    <message>
        <source>Original all upper case</source>
        <translation>原文全部大写</translation>
    </message>
    <message>
        <source>Translation contains Chinese punctuations</source>
        <translation>译文包含中文标点</translation>
    </message>
    <message>
        <source>Original contains Chinese punctuations</source>
        <translation>原文包含中文标点</translation>
    </message>
    <message>
        <source>Translation contains Latin punctuations</source>
        <translation>译文包含英文标点</translation>
    </message>
    <message>
        <source>Original contains Latin punctuations</source>
        <translation>原文包含英文标点</translation>
    </message>
    <message>
        <source>Translation contains Chinese white spaces</source>
        <translation>译文包含中文空格</translation>
    </message>
    <message>
        <source>Translation contains</source>
        <translation>译文包含</translation>
    </message>
    <message>
        <source>successive Chinese whitespace(s)</source>
        <translation>个连续中文空格</translation>
    </message>
    <message>
        <source>Original contains Chinese white spaces</source>
        <translation>原文包含中文空格</translation>
    </message>
    <message>
        <source>Original contains</source>
        <translation>原文包含</translation>
    </message>
    <message>
        <source>Translation contains Latin white spaces</source>
        <translation>译文包含英文空格</translation>
    </message>
    <message>
        <source>successive Latin whitespace(s)</source>
        <translation>个连续英文空格</translation>
    </message>
    <message>
        <source>Original contains Latin white spaces</source>
        <translation>原文包含英文空格</translation>
    </message>
    <message>
        <source>Translation contains customized contents</source>
        <translation>译文包含自定义内容</translation>
    </message>
    <message>
        <source>Original contains customized contents</source>
        <translation>原文包含自定义内容</translation>
    </message>
    <message>
        <source>Translation starts with customized contents</source>
        <translation>译文以自定义内容开头</translation>
    </message>
    <message>
        <source>Original starts with customized contents</source>
        <translation>原文以自定义内容开头</translation>
    </message>
    <message>
        <source>Translation ends with customized contents</source>
        <translation>译文以自定义内容结尾</translation>
    </message>
    <message>
        <source>Original ends with customized contents</source>
        <translation>原文以自定义内容结尾</translation>
    </message>
    <message>
        <source>index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Contents setting</source>
        <translation>内容设置</translation>
    </message>
    <message>
        <source>Text misplaced description</source>
        <translation>语言检测可能出错：同一句中混有两种语言时（例如中文夹杂英文），检测结果未必准确。</translation>
    </message>
    <message>
        <source>Empty subtitle description</source>
        <translation>以下 SRT 条目都算作空字幕：

1
00:00:01,000 --&gt; 00:00:02,000


2
00:00:03,000 --&gt; 00:00:04,000
字幕

3
00:00:05,000 --&gt; 00:00:06,000
时间轴1</translation>
    </message>
    <message>
        <source>The template %1 cannot be read: %2</source>
        <translation>无法读取模板 %1：%2</translation>
    </message>
    <message>
        <source>The template %1 holds no check settings.</source>
        <translation>模板 %1 中没有检查设置。</translation>
    </message>
    <message>
        <source>The template %1 cannot be written.</source>
        <translation>无法写入模板 %1。</translation>
    </message>
    <message>
        <source>The template %1 is larger than 1 MB, which no check template is.</source>
        <translation>模板 %1 大于 1 MB，不是检查模板。</translation>
    </message>
</context>
<context>
    <name>ConsistencyCheckDialog</name>
    <message>
        <source>Consistency check</source>
        <translation>一致性检查</translation>
    </message>
    <message>
        <source>Consistency check description</source>
        <translation>找出原文相同而译文不同的字幕，便于统一译法。</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>From</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>To</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Check completed, there are %1 error(s)</source>
        <translation>检查完成，共 %1 处问题</translation>
    </message>
    <message>
        <source>Check completed, no errors</source>
        <translation>检查完成，没有问题</translation>
    </message>
</context>
<context>
    <name>CustomContentsDialog</name>
    <message>
        <source>Customize contents</source>
        <translation>自定义内容</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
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
        <source>Edit content</source>
        <translation>编辑内容</translation>
    </message>
    <message>
        <source>Edit punctuation</source>
        <translation>编辑内容</translation>
    </message>
</context>
<context>
    <name>SubtitleReverseCheckDialog</name>
    <message>
        <source>Subtitle reverse check</source>
        <translation>译文原文颠倒检查</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>处理</translation>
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
        <source>From</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>To</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Process completed</source>
        <translation>处理完成</translation>
    </message>
</context>
<context>
    <name>WordsHighlightDialog</name>
    <message>
        <source>Words highlight</source>
        <translation>词语高亮</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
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
        <source>Whole word</source>
        <translation>全词匹配</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>高亮</translation>
    </message>
    <message>
        <source>Cancel highlight</source>
        <translation>取消高亮</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>The word list %1 cannot be read: %2</source>
        <translation>无法读取词语列表 %1：%2</translation>
    </message>
    <message>
        <source>The word list cannot be written to %1.</source>
        <translation>无法把词语列表写入 %1。</translation>
    </message>
    <message>
        <source>Add word</source>
        <translation>添加词语</translation>
    </message>
    <message>
        <source>Add a word for highlight</source>
        <translation>添加一个要高亮的词语</translation>
    </message>
    <message>
        <source>Edit word</source>
        <translation>编辑词语</translation>
    </message>
    <message>
        <source>Edit a word for highlight</source>
        <translation>编辑要高亮的词语</translation>
    </message>
</context>
</TS>
