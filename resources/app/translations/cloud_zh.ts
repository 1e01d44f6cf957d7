<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LookupWordDialog</name>
    <message>
        <source>Lookup Dialog</source>
        <translation>查词</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Looking up...</source>
        <translation>正在查询...</translation>
    </message>
</context>
<context>
    <name>PageCloudTask</name>
    <message>
        <source>You should log in first. Log in?</source>
        <translation>请先登录。现在登录吗？</translation>
    </message>
    <message>
        <source>Loading, please wait...</source>
        <translation>正在加载，请稍候...</translation>
    </message>
    <message>
        <source>AI translate completed, need translate batch?</source>
        <translation>AI 字幕已生成，是否进行批量翻译？</translation>
    </message>
    <message>
        <source>AI translating...</source>
        <translation>AI 翻译中...</translation>
    </message>
    <message>
        <source>The task&apos;s languages are unknown; the previous language pair is kept.</source>
        <translation>任务的语言方向未知，沿用之前的语言对。</translation>
    </message>
    <message>
        <source>Fetching versions and parts...</source>
        <translation>正在获取版本和分段...</translation>
    </message>
    <message>
        <source>Fetching %1...</source>
        <translation>正在获取 %1...</translation>
    </message>
    <message>
        <source>Fetch %1 failed</source>
        <translation>获取 %1 失败</translation>
    </message>
    <message>
        <source>Fetch %1 successfully</source>
        <translation>获取 %1 成功</translation>
    </message>
    <message>
        <source>Pushing subtitles to server...</source>
        <translation>正在将字幕推送到服务器...</translation>
    </message>
    <message>
        <source>Push subtitles successfully</source>
        <translation>字幕推送成功</translation>
    </message>
    <message>
        <source>Push subtitles failed</source>
        <translation>字幕推送失败</translation>
    </message>
    <message>
        <source>Pushing the task's edits to the server, please wait...</source>
        <translation>正在把任务的修改推送到服务器，请稍候……</translation>
    </message>
    <message>
        <source>Some edits of the task could not be pushed to the server. Close the task anyway?</source>
        <translation>任务中有修改未能推送到服务器。仍要关闭任务吗？</translation>
    </message>
    <message>
        <source>Are you sure to submit the part?</source>
        <translation>确定要提交该分段吗？</translation>
    </message>
    <message>
        <source>The part is still being pushed to the server. Please submit again in a moment.</source>
        <translation>该分段仍在推送到服务器，请稍后再提交。</translation>
    </message>
    <message>
        <source>Submitting, please wait...</source>
        <translation>正在提交，请稍候...</translation>
    </message>
    <message>
        <source>The part has been submit successfully!</source>
        <translation>分段提交成功！</translation>
    </message>
    <message>
        <source>Submit failed!</source>
        <translation>提交失败！</translation>
    </message>
    <message>
        <source>%1 now has %2 lines, fewer than half of the %3 lines on the server. Push it to the server anyway?</source>
        <translation>%1 现在只有 %2 行，不到服务器上 %3 行的一半。仍要推送到服务器吗？</translation>
    </message>
</context>
<context>
    <name>PagePlaceholders</name>
    <message>
        <source>There is no target language, extract failed!</source>
        <translation>没有目标语言，提取失败！</translation>
    </message>
    <message>
        <source>The placeholder list could not be written to %1.</source>
        <translation>无法将占位符列表写入 %1。</translation>
    </message>
    <message>
        <source>Replace completed!</source>
        <translation>替换完成！</translation>
    </message>
</context>
<context>
    <name>PageWordLookup</name>
    <message>
        <source>Word loop up not supported in no translation subtitle!</source>
        <translation>没有译文语言的字幕不支持查词！</translation>
    </message>
    <message>
        <source>Please select texts!</source>
        <translation>请先选择文本！</translation>
    </message>
</context>
</TS>
