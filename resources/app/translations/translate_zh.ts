<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ChineseConversionDialog</name>
    <message>
        <source>Chinese conversion</source>
        <translation>中文转换</translation>
    </message>
    <message>
        <source>Conversion mode:</source>
        <translation>转换模式：</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stop converting?</source>
        <translation>停止转换？</translation>
    </message>
    <message>
        <source>Convert completed!</source>
        <translation>转换完成！</translation>
    </message>
    <message>
        <source>Convert completed! These lines were not converted: %1</source>
        <translation>转换完成！以下行未能转换：%1</translation>
    </message>
</context>
<context>
    <name>ConflictTermsDialog</name>
    <message>
        <source>Conflict terms</source>
        <translation>冲突术语</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Term base</source>
        <translation>术语库</translation>
    </message>
    <message>
        <source>Term original</source>
        <translation>术语原文</translation>
    </message>
    <message>
        <source>Term translation</source>
        <translation>术语译文</translation>
    </message>
</context>
<context>
    <name>PageAiTranslation</name>
    <message>
        <source>Please login!</source>
        <translation>请先登录！</translation>
    </message>
    <message>
        <source>Please load a video file!</source>
        <translation>请先加载视频文件！</translation>
    </message>
    <message>
        <source>A subtitle has been loaded, are you sure to close?</source>
        <translation>已加载字幕，确定要关闭吗？</translation>
    </message>
    <message>
        <source>AI translating...</source>
        <translation>AI 翻译中……</translation>
    </message>
</context>
<context>
    <name>PageCloudTermBases</name>
    <message>
        <source>Please login!</source>
        <translation>请先登录！</translation>
    </message>
    <message>
        <source>Refresh term base</source>
        <translation>刷新术语库</translation>
    </message>
    <message>
        <source>Detach term base</source>
        <translation>从任务解除术语库</translation>
    </message>
    <message>
        <source>Attach term base</source>
        <translation>关联到任务</translation>
    </message>
    <message>
        <source>Add term successfully</source>
        <translation>添加术语成功</translation>
    </message>
    <message>
        <source>Add term failed</source>
        <translation>添加术语失败</translation>
    </message>
    <message>
        <source>Modify term successfully</source>
        <translation>修改术语成功</translation>
    </message>
    <message>
        <source>Modify term failed</source>
        <translation>修改术语失败</translation>
    </message>
    <message>
        <source>Remove term successfully</source>
        <translation>删除术语成功</translation>
    </message>
    <message>
        <source>Remove term failed</source>
        <translation>删除术语失败</translation>
    </message>
    <message>
        <source>[%1] : Add term successfully</source>
        <translation>[%1]：添加术语成功</translation>
    </message>
    <message>
        <source>[%1] : Add term failed</source>
        <translation>[%1]：添加术语失败</translation>
    </message>
</context>
<context>
    <name>PageServiceTexts</name>
    <message>
        <source>Please login!</source>
        <translation>请先登录！</translation>
    </message>
    <message>
        <source>The current content is not editable!</source>
        <translation>当前内容不可编辑！</translation>
    </message>
    <message>
        <source>The target language is unspecified, please specify!</source>
        <translation>尚未指定目标语言，请指定！</translation>
    </message>
    <message>
        <source>The original text is empty!</source>
        <translation>原文为空！</translation>
    </message>
    <message>
        <source>Please select rows needed converted!</source>
        <translation>请选择需要转换的行！</translation>
    </message>
    <message>
        <source>Waiting for splitting, you can select local split.</source>
        <translation>正在等待拆分，也可以选择本地拆分。</translation>
    </message>
    <message>
        <source>Local split</source>
        <translation>本地拆分</translation>
    </message>
</context>
<context>
    <name>PrepareAITransDialog</name>
    <message>
        <source>AI translate</source>
        <translation>AI 翻译</translation>
    </message>
    <message>
        <source>Video file:</source>
        <translation>视频文件：</translation>
    </message>
    <message>
        <source>Task name:</source>
        <translation>任务名称：</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>语言：</translation>
    </message>
    <message>
        <source>Translate to</source>
        <translation>翻译为</translation>
    </message>
    <message>
        <source>Notice the AI accuracy.</source>
        <translation>请注意 AI 的准确度。</translation>
    </message>
    <message>
        <source>Accent:</source>
        <translation>口音：</translation>
    </message>
    <message>
        <source>Only audio</source>
        <translation>仅上传音频</translation>
    </message>
    <message>
        <source>I have read and accepted</source>
        <translation>我已阅读并接受</translation>
    </message>
    <message>
        <source>AI explanation</source>
        <translation>AI 说明</translation>
    </message>
    <message>
        <source>View how to get AI value</source>
        <translation>查看如何获取 AI 额度</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#ff4844&quot;&gt;It will cost when upload repeatedly.&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;#ff4844&quot;&gt;重复上传将再次扣费。&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>No translation</source>
        <translation>不翻译</translation>
    </message>
    <message>
        <source>Please input a task name!</source>
        <translation>请输入任务名称！</translation>
    </message>
    <message>
        <source>Please accept the AI explanation!</source>
        <translation>请先接受 AI 说明！</translation>
    </message>
    <message>
        <source>The service offers no AI translation for these languages.</source>
        <translation>服务不支持这两种语言之间的 AI 翻译。</translation>
    </message>
    <message>
        <source>The task is created failed!</source>
        <translation>任务创建失败！</translation>
    </message>
</context>
<context>
    <name>TermBasesDialog</name>
    <message>
        <source>Term bases</source>
        <translation>术语库</translation>
    </message>
    <message>
        <source>Source language</source>
        <translation>源语言</translation>
    </message>
    <message>
        <source>Target language</source>
        <translation>目标语言</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全选</translation>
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
        <translation>不限</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Last modified time</source>
        <translation>最后修改时间</translation>
    </message>
</context>
<context>
    <name>TermConflictProcessDialog</name>
    <message>
        <source>Term conflict process</source>
        <translation>术语冲突处理</translation>
    </message>
</context>
<context>
    <name>TranslateBatchDialog</name>
    <message>
        <source>Translate batch</source>
        <translation>批量翻译</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>进度：</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stop translating?</source>
        <translation>停止翻译？</translation>
    </message>
    <message>
        <source>Translate completed!</source>
        <translation>翻译完成！</translation>
    </message>
    <message>
        <source>Translate completed! These lines got no translation: %1</source>
        <translation>翻译完成！以下行未获得译文：%1</translation>
    </message>
</context>
</TS>
