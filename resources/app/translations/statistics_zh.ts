<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VideoChargedRuleDialog</name>
    <message>
        <source>Video charged rule</source>
        <translation>视频计费规则</translation>
    </message>
    <message>
        <source>Less than</source>
        <translation>少于</translation>
    </message>
    <message>
        <source>seconds will be ignored,</source>
        <translation>秒不计，</translation>
    </message>
    <message>
        <source>Greater or equal </source>
        <translation>大于或等于 </translation>
    </message>
    <message>
        <source>, less than</source>
        <translation>，少于</translation>
    </message>
    <message>
        <source>will be 0.5 minutes,</source>
        <translation>计 0.5 分钟，</translation>
    </message>
    <message>
        <source>will be 1 minutes.</source>
        <translation>计 1 分钟。</translation>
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
    <name>StatisticsDialog</name>
    <message>
        <source>Statistics tool</source>
        <translation>统计工具</translation>
    </message>
    <message>
        <source>Video statistics</source>
        <translation>视频统计</translation>
    </message>
    <message>
        <source>Subtitle statistics</source>
        <translation>字幕统计</translation>
    </message>
    <message>
        <source>Word statistics</source>
        <translation>Word 统计</translation>
    </message>
    <message>
        <source>Add video</source>
        <translation>添加视频</translation>
    </message>
    <message>
        <source>Add subtitle</source>
        <translation>添加字幕</translation>
    </message>
    <message>
        <source>Add word</source>
        <translation>添加 Word</translation>
    </message>
    <message>
        <source>Add dir</source>
        <translation>添加目录</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Compute statistics</source>
        <translation>开始统计</translation>
    </message>
    <message>
        <source>Charged rule</source>
        <translation>计费规则</translation>
    </message>
    <message>
        <source>Export csv</source>
        <translation>导出CSV</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Charged duration</source>
        <translation>计费时长</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Dialog count</source>
        <translation>字幕条数</translation>
    </message>
    <message>
        <source>The statistics could not be written to %1. Any earlier file of that name is unchanged.</source>
        <translation>统计结果无法写入 %1。同名的原有文件保持不变。</translation>
    </message>
</context>
</TS>
