<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CCOptionDialog</name>
    <message>
        <source>CC Process</source>
        <translation>CC 字幕处理</translation>
    </message>
    <message>
        <source>Line max char count</source>
        <translation>单行最大字符数</translation>
    </message>
    <message>
        <source>CC keep dialog</source>
        <translation>保持原有行（不拆分长行）</translation>
    </message>
    <message>
        <source>Remove colon leading text</source>
        <translation>删除冒号前的文字</translation>
    </message>
    <message>
        <source>No adding Chinese placeholder</source>
        <translation>不添加中文占位符</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MatchedTermDialog</name>
    <message>
        <source>Matched terms</source>
        <translation>匹配的术语</translation>
    </message>
    <message>
        <source>Auto copy term translation</source>
        <translation>自动复制术语译文</translation>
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
        <source>Term status</source>
        <translation>术语状态</translation>
    </message>
    <message>
        <source>Term operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Copy original</source>
        <translation>复制原文</translation>
    </message>
    <message>
        <source>Copy translation</source>
        <translation>复制译文</translation>
    </message>
    <message>
        <source>Append to translation</source>
        <translation>追加到译文</translation>
    </message>
    <message>
        <source>Insert to cursor</source>
        <translation>插入到光标处</translation>
    </message>
    <message>
        <source>Target term</source>
        <translation>定位术语</translation>
    </message>
</context>
<context>
    <name>NameListDialog</name>
    <message>
        <source>NameListDialog</source>
        <translation>人名列表</translation>
    </message>
    <message>
        <source>create name list</source>
        <translation>生成人名列表</translation>
    </message>
    <message>
        <source>execute name list replace</source>
        <translation>执行人名替换</translation>
    </message>
    <message>
        <source>save to termbase</source>
        <translation>保存到术语库</translation>
    </message>
    <message>
        <source>add term</source>
        <translation>添加到术语库</translation>
    </message>
    <message>
        <source>add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>new term</source>
        <translation>新建术语库</translation>
    </message>
    <message>
        <source>new</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>replace is only for Chinese</source>
        <translation>替换仅适用于中文</translation>
    </message>
</context>
<context>
    <name>PageTermBases</name>
    <message>
        <source>You opened a non-tbx term base, please save as a tbx file.</source>
        <translation>您打开的不是 TBX 术语库，请另存为 TBX 文件。</translation>
    </message>
    <message>
        <source>The term base %1 cannot be read: %2</source>
        <translation>无法读取术语库 %1：%2</translation>
    </message>
    <message>
        <source>The term base %1 could not be saved to %2: %3; its terms are kept in memory.</source>
        <translation>术语库 %1 无法保存到 %2：%3；术语仍保留在内存中。</translation>
    </message>
    <message>
        <source>The term base could not be exported to %1: %2</source>
        <translation>术语库无法导出到 %1：%2</translation>
    </message>
    <message>
        <source>Close term base</source>
        <translation>关闭术语库</translation>
    </message>
    <message>
        <source>Export term base</source>
        <translation>导出术语库</translation>
    </message>
    <message>
        <source>Load or create a term base first.</source>
        <translation>请先加载或新建一个术语库。</translation>
    </message>
    <message>
        <source>Please select a term base!</source>
        <translation>请选择一个术语库！</translation>
    </message>
    <message>
        <source>The file %1 holds more than this term base keeps: %2. Writing the change into it drops them. Write the file?</source>
        <translation>文件 %1 包含的内容多于此术语库所保留的：%2。将更改写入该文件会丢弃这些内容。是否写入文件？</translation>
    </message>
    <message>
        <source>Export the term base to another file</source>
        <translation>将术语库导出到另一个文件</translation>
    </message>
    <message>
        <source>The term base %1 was not written to %2; its change is kept in memory.</source>
        <translation>术语库 %1 未写入 %2；更改保留在内存中。</translation>
    </message>
    <message>
        <source>The term base %1 holds a change that is kept in memory only, not in %2. Write it into that file (what only the file holds is dropped), export it to another file, or discard it?</source>
        <translation>术语库 %1 有一处更改只保留在内存中，未写入 %2。要将其写入该文件（文件中独有的内容将被丢弃）、导出到另一个文件，还是放弃这处更改？</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>导出…</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>The term base could not be written to %1: %2</source>
        <translation>术语库无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>PageTermTools</name>
    <message>
        <source>Translation language should be none!</source>
        <translation>译文语言应设为无！</translation>
    </message>
</context>
<context>
    <name>TermBaseItemWidget</name>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>云端</translation>
    </message>
</context>
<context>
    <name>TermBaseLanguagesEdit</name>
    <message>
        <source>Term base languages</source>
        <translation>术语库语言</translation>
    </message>
    <message>
        <source>Original language</source>
        <translation>原文语言</translation>
    </message>
    <message>
        <source>Translation language</source>
        <translation>译文语言</translation>
    </message>
    <message>
        <source>Xlsx column custom</source>
        <translation>自定义 Xlsx 列</translation>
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
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>第 %1 列</translation>
    </message>
    <message>
        <source>Duplicated columns are not allowed!</source>
        <translation>不允许重复的列！</translation>
    </message>
</context>
<context>
    <name>TermBaseParser</name>
    <message>
        <source>The file holds no XML element.</source>
        <translation>文件中没有任何 XML 元素。</translation>
    </message>
    <message>
        <source>The file has no text body of term entries.</source>
        <translation>文件中没有术语条目的正文（text/body）。</translation>
    </message>
    <message>
        <source>The term base template is damaged.</source>
        <translation>术语库模板已损坏。</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>无法写入文件。</translation>
    </message>
    <message>
        <source>A part of the workbook carries a document type declaration.</source>
        <translation>工作簿中的某个部件带有文档类型声明（DOCTYPE），已拒绝。</translation>
    </message>
    <message>
        <source>A part of the workbook is damaged.</source>
        <translation>工作簿中的某个部件已损坏。</translation>
    </message>
    <message>
        <source>A part of the workbook inflates beyond any plausible size.</source>
        <translation>工作簿中的某个部件解压后大小异常（疑似压缩炸弹），已拒绝。</translation>
    </message>
    <message>
        <source>The workbook has no part &quot;%1&quot;.</source>
        <translation>工作簿中缺少部件“%1”。</translation>
    </message>
    <message>
        <source>A part of the workbook cannot be read.</source>
        <translation>无法读取工作簿中的某个部件。</translation>
    </message>
    <message>
        <source>The file does not exist or is not a regular file.</source>
        <translation>文件不存在或不是普通文件。</translation>
    </message>
    <message>
        <source>The file is not an xlsx workbook (no zip archive).</source>
        <translation>该文件不是 xlsx 工作簿（不是 zip 压缩包）。</translation>
    </message>
    <message>
        <source>The file is not an xlsx workbook (no workbook part).</source>
        <translation>该文件不是 xlsx 工作簿（缺少工作簿部件）。</translation>
    </message>
    <message>
        <source>The workbook holds no sheet.</source>
        <translation>工作簿中没有工作表。</translation>
    </message>
    <message>
        <source>The workbook&apos;s sheet cannot be found.</source>
        <translation>找不到工作簿的工作表。</translation>
    </message>
    <message>
        <source>No workbook is open.</source>
        <translation>没有打开的工作簿。</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text: the bytes at offset %1 are no character.</source>
        <translation>文件不是有效的 UTF-8 文本：偏移 %1 处的字节不构成字符。</translation>
    </message>
    <message>
        <source>The file is written in %1, an encoding this program cannot read.</source>
        <translation>文件使用 %1 编码，本程序无法读取该编码。</translation>
    </message>
    <message>
        <source>The file is not valid %1 text.</source>
        <translation>文件不是有效的 %1 文本。</translation>
    </message>
    <message>
        <source>The file is not well-formed XML (line %1, column %2): %3</source>
        <translation>文件不是格式正确的 XML（第 %1 行，第 %2 列）：%3</translation>
    </message>
    <message>
        <source>a document type declaration</source>
        <translation>文档类型声明</translation>
    </message>
    <message>
        <source>terms in other languages (%1)</source>
        <translation>其他语言的术语（%1）</translation>
    </message>
    <message>
        <source>synonyms and notes on terms</source>
        <translation>同义词和术语注释</translation>
    </message>
    <message>
        <source>definitions and notes of entries</source>
        <translation>词条的定义和注释</translation>
    </message>
    <message>
        <source>a header of its own</source>
        <translation>自有的文件头</translation>
    </message>
    <message>
        <source>The part &quot;%1&quot; of the workbook is not well-formed XML (line %2, column %3): %4</source>
        <translation>工作簿的部件“%1”不是格式正确的 XML（第 %2 行，第 %3 列）：%4</translation>
    </message>
    <message>
        <source>The cell %1 refers to the shared string &quot;%2&quot;, which the workbook&apos;s %3 strings do not hold.</source>
        <translation>单元格 %1 引用了共享字符串“%2”，但工作簿的 %3 个字符串中没有它。</translation>
    </message>
</context>
<context>
    <name>TermEditDialog</name>
    <message>
        <source>Term edit</source>
        <translation>编辑术语</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>译文</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>参考</translation>
    </message>
    <message>
        <source>Objection</source>
        <translation>异议</translation>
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
        <source>Human name</source>
        <translation>人名</translation>
    </message>
    <message>
        <source>Place name</source>
        <translation>地名</translation>
    </message>
    <message>
        <source>Phrase</source>
        <translation>短语</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>机构</translation>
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
        <source>The term original should no be empty!</source>
        <translation>术语原文不能为空！</translation>
    </message>
    <message>
        <source>The term translation should no be empty!</source>
        <translation>术语译文不能为空！</translation>
    </message>
    <message>
        <source>Please select one or more term bases!</source>
        <translation>请选择一个或多个术语库！</translation>
    </message>
</context>
<context>
    <name>TermsCheckDialog</name>
    <message>
        <source>Terms check</source>
        <translation>术语检查</translation>
    </message>
    <message>
        <source>Open term base</source>
        <translation>打开术语库</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>Xlsx term base description</source>
        <translation>Xlsx 术语库：第一行为表头，从第二行起每行一个术语，列的含义可在打开时选择。</translation>
    </message>
    <message>
        <source>The term base file is not supported!</source>
        <translation>不支持该术语库文件！</translation>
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
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Subtitle dialog</source>
        <translation>字幕内容</translation>
    </message>
    <message>
        <source>Reference term</source>
        <translation>参考术语</translation>
    </message>
    <message>
        <source>The term base %1 cannot be read: %2</source>
        <translation>无法读取术语库 %1：%2</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>正在检查……</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) listed</source>
        <translation>
            <numerusform>列出 %n 行</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>正在读取 %1…</translation>
    </message>
</context>
<context>
    <name>TranslationPropertyDialog</name>
    <message>
        <source>Translation property</source>
        <translation>翻译属性</translation>
    </message>
    <message>
        <source>Original language:</source>
        <translation>原文语言：</translation>
    </message>
    <message>
        <source>Translation language:</source>
        <translation>译文语言：</translation>
    </message>
    <message>
        <source>Translation line first</source>
        <translation>译文行在前</translation>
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
        <source>Ignored</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>UnitConversionDialog</name>
    <message>
        <source>Unit conversion</source>
        <translation>单位换算</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>metre</source>
        <translation>米</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>厘米</translation>
    </message>
    <message>
        <source>km</source>
        <translation>千米</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>英尺</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>mile</source>
        <translation>英里</translation>
    </message>
    <message>
        <source>yard</source>
        <translation>码</translation>
    </message>
    <message>
        <source>furlong</source>
        <translation>弗隆</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>重量</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>千克</translation>
    </message>
    <message>
        <source>gram</source>
        <translation>克</translation>
    </message>
    <message>
        <source>ounce</source>
        <translation>盎司</translation>
    </message>
    <message>
        <source>jin</source>
        <translation>斤</translation>
    </message>
    <message>
        <source>pound</source>
        <translation>磅</translation>
    </message>
    <message>
        <source>stone</source>
        <translation>英石</translation>
    </message>
    <message>
        <source>ton</source>
        <translation>吨</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>力</translation>
    </message>
    <message>
        <source>newton</source>
        <translation>牛顿</translation>
    </message>
    <message>
        <source>lbf</source>
        <translation>磅力</translation>
    </message>
    <message>
        <source>kilo newton</source>
        <translation>千牛</translation>
    </message>
    <message>
        <source>ton force</source>
        <translation>吨力</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面积</translation>
    </message>
    <message>
        <source>square meter</source>
        <translation>平方米</translation>
    </message>
    <message>
        <source>square cm</source>
        <translation>平方厘米</translation>
    </message>
    <message>
        <source>square km</source>
        <translation>平方千米</translation>
    </message>
    <message>
        <source>square feet</source>
        <translation>平方英尺</translation>
    </message>
    <message>
        <source>square inch</source>
        <translation>平方英寸</translation>
    </message>
    <message>
        <source>square mile</source>
        <translation>平方英里</translation>
    </message>
    <message>
        <source>square yard</source>
        <translation>平方码</translation>
    </message>
    <message>
        <source>acre</source>
        <translation>英亩</translation>
    </message>
    <message>
        <source>hectare</source>
        <translation>公顷</translation>
    </message>
    <message>
        <source>Chinese mu</source>
        <translation>亩</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>体积</translation>
    </message>
    <message>
        <source>cubic meter</source>
        <translation>立方米</translation>
    </message>
    <message>
        <source>cubic cm</source>
        <translation>立方厘米</translation>
    </message>
    <message>
        <source>cubic feet</source>
        <translation>立方英尺</translation>
    </message>
    <message>
        <source>cubic inch</source>
        <translation>立方英寸</translation>
    </message>
    <message>
        <source>cubic yard</source>
        <translation>立方码</translation>
    </message>
    <message>
        <source>bushel</source>
        <translation>蒲式耳</translation>
    </message>
    <message>
        <source>Fluids volume</source>
        <translation>液体容积</translation>
    </message>
    <message>
        <source>liter</source>
        <translation>升</translation>
    </message>
    <message>
        <source>milliliter</source>
        <translation>毫升</translation>
    </message>
    <message>
        <source>liquid ounce</source>
        <translation>液量盎司</translation>
    </message>
    <message>
        <source>pint</source>
        <translation>品脱</translation>
    </message>
    <message>
        <source>gallon</source>
        <translation>加仑</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>celsius</source>
        <translation>摄氏度</translation>
    </message>
    <message>
        <source>fahrenheit</source>
        <translation>华氏度</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>total seconds</source>
        <translation>总秒数</translation>
    </message>
    <message>
        <source>total milliseconds</source>
        <translation>总毫秒数</translation>
    </message>
    <message>
        <source>hms</source>
        <translation>时:分:秒</translation>
    </message>
    <message>
        <source>srt time</source>
        <translation>SRT 时间</translation>
    </message>
    <message>
        <source>ass time</source>
        <translation>ASS 时间</translation>
    </message>
</context>
</TS>
