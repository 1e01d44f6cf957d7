<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AssAttrEditDialog</name>
    <message>
        <source>Ass attributes edit</source>
        <translation>ASS 属性编辑</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>图层：</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>样式：</translation>
    </message>
    <message>
        <source>Margin left:</source>
        <translation>左边距：</translation>
    </message>
    <message>
        <source>Margin right:</source>
        <translation>右边距：</translation>
    </message>
    <message>
        <source>Margin vertical:</source>
        <translation>垂直边距：</translation>
    </message>
    <message>
        <source>Translation style:</source>
        <translation>译文样式：</translation>
    </message>
    <message>
        <source>Original style:</source>
        <translation>原文样式：</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>Font setting</source>
        <translation>字体设置</translation>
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
    <name>AssStyleEditDialog</name>
    <message>
        <source>Ass style editor</source>
        <translation>ASS 样式编辑器</translation>
    </message>
    <message>
        <source>Style name</source>
        <translation>样式名称</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Strike out</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Primary color</source>
        <translation>主要颜色</translation>
    </message>
    <message>
        <source>Secondary color</source>
        <translation>次要颜色</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>阴影</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>边距</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>边框：</translation>
    </message>
    <message>
        <source>Shadow:</source>
        <translation>阴影：</translation>
    </message>
    <message>
        <source>Opaque box</source>
        <translation>不透明背景框</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Horizontal scale:</source>
        <translation>水平缩放：</translation>
    </message>
    <message>
        <source>Vertical scale:</source>
        <translation>垂直缩放：</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>旋转：</translation>
    </message>
    <message>
        <source>Spacing:</source>
        <translation>间距：</translation>
    </message>
    <message>
        <source>Font encoding:</source>
        <translation>字体编码：</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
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
        <source>0 - ANSI encoding</source>
        <translation>0 - ANSI 编码</translation>
    </message>
    <message>
        <source>1 - Default encoding</source>
        <translation>1 - 默认编码</translation>
    </message>
    <message>
        <source>2 - Symbol encoding</source>
        <translation>2 - 符号编码</translation>
    </message>
    <message>
        <source>77 - Mac encoding</source>
        <translation>77 - Mac 编码</translation>
    </message>
    <message>
        <source>128 - Shift_JIF encoding</source>
        <translation>128 - Shift_JIS 编码</translation>
    </message>
    <message>
        <source>129 - Hangeul encoding</source>
        <translation>129 - 韩文编码</translation>
    </message>
    <message>
        <source>130 - Johab encoding</source>
        <translation>130 - Johab 编码</translation>
    </message>
    <message>
        <source>134 - GB2312 encoding</source>
        <translation>134 - GB2312 编码</translation>
    </message>
    <message>
        <source>136 - BIG5 encoding</source>
        <translation>136 - BIG5 编码</translation>
    </message>
    <message>
        <source>204 - Russian encoding</source>
        <translation>204 - 俄文编码</translation>
    </message>
    <message>
        <source>238 - Eastern Europe encoding</source>
        <translation>238 - 东欧编码</translation>
    </message>
    <message>
        <source>255 - OEM encoding</source>
        <translation>255 - OEM 编码</translation>
    </message>
    <message>
        <source>Chinese sample</source>
        <translation>中文示例</translation>
    </message>
    <message>
        <source>English sample</source>
        <translation>English sample</translation>
    </message>
    <message>
        <source>There is already a same style name.</source>
        <translation>已存在同名样式。</translation>
    </message>
</context>
<context>
    <name>AssStyleManager</name>
    <message>
        <source>Name must not be empty!</source>
        <translation>名称不能为空！</translation>
    </message>
    <message>
        <source>This name is reserved, please choose another one.</source>
        <translation>该名称为保留名称，请换一个。</translation>
    </message>
    <message>
        <source>A name must not contain / or \.</source>
        <translation>名称不能包含 / 或 \。</translation>
    </message>
    <message>
        <source>A name must not contain line breaks or other control characters.</source>
        <translation>名称不能包含换行符或其他控制字符。</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>名称太长。</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>The file holds no ASS style.</source>
        <translation>该文件不含任何 ASS 样式。</translation>
    </message>
</context>
<context>
    <name>AssStyleManagerDialog</name>
    <message>
        <source>Ass style manager</source>
        <translation>ASS 样式管理器</translation>
    </message>
    <message>
        <source>Available style templates</source>
        <translation>可用样式模板</translation>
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
        <source>New template</source>
        <translation>新建模板</translation>
    </message>
    <message>
        <source>Copy template</source>
        <translation>复制模板</translation>
    </message>
    <message>
        <source>Remove template</source>
        <translation>删除模板</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>PlayResX:</source>
        <translation>分辨率宽 (PlayResX)：</translation>
    </message>
    <message>
        <source>PlayResY:</source>
        <translation>分辨率高 (PlayResY)：</translation>
    </message>
    <message>
        <source>Style name</source>
        <translation>样式名称</translation>
    </message>
    <message>
        <source>Translation style:</source>
        <translation>译文样式：</translation>
    </message>
    <message>
        <source>Original style:</source>
        <translation>原文样式：</translation>
    </message>
    <message>
        <source>Style template</source>
        <translation>样式模板</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Save to ASS file</source>
        <translation>保存为 ASS 文件</translation>
    </message>
    <message>
        <source>Reset templates</source>
        <translation>重置模板</translation>
    </message>
    <message>
        <source>Copy -&gt;</source>
        <translation>复制 -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Copy</source>
        <translation>&lt;- 复制</translation>
    </message>
    <message>
        <source>Scaled border and shadow</source>
        <translation>缩放边框和阴影</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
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
        <source>There is already a same template!</source>
        <translation>已存在同名模板！</translation>
    </message>
    <message>
        <source>The style template %1 could not be saved in %2.</source>
        <translation>样式模板 %1 无法保存到 %2。</translation>
    </message>
    <message>
        <source>Translation sample</source>
        <translation>译文示例</translation>
    </message>
    <message>
        <source>Original sample</source>
        <translation>Original sample</translation>
    </message>
    <message>
        <source>Are you sure to remove the style template?</source>
        <translation>确定要删除该样式模板吗？</translation>
    </message>
    <message>
        <source>Open template file</source>
        <translation>打开模板文件</translation>
    </message>
    <message>
        <source>%1 cannot be imported as a style template: %2</source>
        <translation>%1 无法作为样式模板导入：%2</translation>
    </message>
    <message>
        <source>There is already a same template, overwrite?</source>
        <translation>已存在同名模板，是否覆盖？</translation>
    </message>
    <message>
        <source>Save template file</source>
        <translation>保存模板文件</translation>
    </message>
    <message>
        <source>Cannot write the file %1.</source>
        <translation>无法写入文件 %1。</translation>
    </message>
    <message>
        <source>Save ass subtitle</source>
        <translation>保存 ASS 字幕</translation>
    </message>
    <message>
        <source>Ass subtitle (*.ass);;all files (*.*)</source>
        <translation>ASS 字幕 (*.ass);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Reset built-in templates?</source>
        <translation>重置内置模板吗？</translation>
    </message>
    <message>
        <source> - copy</source>
        <translation> - 副本</translation>
    </message>
    <message>
        <source>Are you sure to remove the style?</source>
        <translation>确定要删除该样式吗？</translation>
    </message>
    <message>
        <source>Please select a style from left.</source>
        <translation>请先在左侧选择一个样式。</translation>
    </message>
    <message>
        <source>There is already a same style name, overwrite?</source>
        <translation>已存在同名样式，是否覆盖？</translation>
    </message>
    <message>
        <source>Please select a style from right.</source>
        <translation>请先在右侧选择一个样式。</translation>
    </message>
</context>
<context>
    <name>NewStyleTemplateDialog</name>
    <message>
        <source>New template</source>
        <translation>新建模板</translation>
    </message>
    <message>
        <source>New style template name:</source>
        <translation>新样式模板名称：</translation>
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
        <source>There is already a same template!</source>
        <translation>已存在同名模板！</translation>
    </message>
</context>
<context>
    <name>PageAssTools</name>
    <message>
        <source>Subtitle file not loaded!</source>
        <translation>尚未加载字幕文件！</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
</context>
<context>
    <name>StylePreviewDialog</name>
    <message>
        <source>Style preview</source>
        <translation>样式预览</translation>
    </message>
    <message>
        <source>Style template:</source>
        <translation>样式模板：</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Translation sample</source>
        <translation>译文示例</translation>
    </message>
    <message>
        <source>Original sample</source>
        <translation>Original sample</translation>
    </message>
</context>
<context>
    <name>StyleSettingDialog</name>
    <message>
        <source>Style setting</source>
        <translation>样式设置</translation>
    </message>
    <message>
        <source>Style attribute</source>
        <translation>样式属性</translation>
    </message>
    <message>
        <source>Translation style</source>
        <translation>译文样式</translation>
    </message>
    <message>
        <source>Original style</source>
        <translation>原文样式</translation>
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
        <source>(No modify)</source>
        <translation>（不修改）</translation>
    </message>
    <message>
        <source>(Clear)</source>
        <translation>（清除）</translation>
    </message>
</context>
<context>
    <name>StyleTemplateApplyDialog</name>
    <message>
        <source>Apply style template</source>
        <translation>应用样式模板</translation>
    </message>
    <message>
        <source>Do you want to save as a ass file?</source>
        <translation>是否另存为 ASS 文件？</translation>
    </message>
    <message>
        <source>Style template:</source>
        <translation>样式模板：</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>StyleTemplateComboBox</name>
    <message>
        <source>(Preview...)</source>
        <translation>（预览...）</translation>
    </message>
    <message>
        <source>Keep original style</source>
        <translation>保留原样式</translation>
    </message>
</context>
</TS>
