<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FileTransferPage</name>
    <message>
        <source>Upload tasks</source>
        <translation>上传任务</translation>
    </message>
    <message>
        <source>Download tasks</source>
        <translation>下载任务</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>上传中</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Overall upload progress</source>
        <translation>总上传进度</translation>
    </message>
    <message>
        <source>Start all</source>
        <translation>全部开始</translation>
    </message>
    <message>
        <source>Pause all</source>
        <translation>全部暂停</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>下载中</translation>
    </message>
    <message>
        <source>Overall download progress</source>
        <translation>总下载进度</translation>
    </message>
    <message>
        <source>Are you sure to delete?</source>
        <translation>确定要删除吗？</translation>
    </message>
    <message>
        <source>Uploading (%1)</source>
        <translation>上传中 (%1)</translation>
    </message>
    <message>
        <source>Upload finished (%1)</source>
        <translation>上传完成 (%1)</translation>
    </message>
    <message>
        <source>Downloading (%1)</source>
        <translation>下载中 (%1)</translation>
    </message>
    <message>
        <source>Download finished (%1)</source>
        <translation>下载完成 (%1)</translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation>文件不存在</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>clickView</source>
        <translation>点击查看</translation>
    </message>
    <message>
        <source>Open task</source>
        <translation>打开任务</translation>
    </message>
</context>
<context>
    <name>PageTransferResults</name>
    <message>
        <source>Your task &quot;%1&quot; could not be uploaded.</source>
        <translation>您的任务“%1”上传失败。</translation>
    </message>
    <message>
        <source>Your task &quot;%1&quot; has failed for AI generating, compress error.</source>
        <translation>您的任务“%1”AI 生成失败：压缩出错。</translation>
    </message>
    <message>
        <source>Your task &quot;%1&quot; has failed for AI generating, upload error.</source>
        <translation>您的任务“%1”AI 生成失败：上传出错。</translation>
    </message>
    <message>
        <source>Upload finished</source>
        <translation>上传完成</translation>
    </message>
    <message>
        <source>AI generate finished</source>
        <translation>AI 生成完成</translation>
    </message>
    <message>
        <source>Your task &quot;%1&quot; has failed for AI generating.</source>
        <translation>您的任务“%1”AI 生成失败。</translation>
    </message>
    <message>
        <source>Download finished</source>
        <translation>下载完成</translation>
    </message>
</context>
<context>
    <name>TransferTaskDelegate</name>
    <message>
        <source>Pause upload</source>
        <translation>暂停上传</translation>
    </message>
    <message>
        <source>Start upload</source>
        <translation>开始上传</translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation>暂停下载</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>开始下载</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>TransferTaskModel</name>
    <message>
        <source>Upload paused: %1</source>
        <translation>上传已暂停：%1</translation>
    </message>
    <message>
        <source>Download paused: %1</source>
        <translation>下载已暂停：%1</translation>
    </message>
    <message>
        <source>Calculating original file MD5 %1% ...</source>
        <translation>正在计算原文件 MD5 %1% ...</translation>
    </message>
    <message>
        <source>Compressing trial audio %1% ...</source>
        <translation>正在压缩试用音频 %1% ...</translation>
    </message>
    <message>
        <source>Calculating trial audio MD5 %1% ...</source>
        <translation>正在计算试用音频 MD5 %1% ...</translation>
    </message>
    <message>
        <source>Compressing trial video %1% ...</source>
        <translation>正在压缩试用视频 %1% ...</translation>
    </message>
    <message>
        <source>Calculating trial video MD5 %1% ...</source>
        <translation>正在计算试用视频 MD5 %1% ...</translation>
    </message>
    <message>
        <source>Extracting audio %1% ...</source>
        <translation>正在提取音频 %1% ...</translation>
    </message>
    <message>
        <source>Calculating audio MD5 %1% ...</source>
        <translation>正在计算音频 MD5 %1% ...</translation>
    </message>
    <message>
        <source>Compressing video %1% ...</source>
        <translation>正在压缩视频 %1% ...</translation>
    </message>
    <message>
        <source>Calculating video MD5 %1% ...</source>
        <translation>正在计算视频 MD5 %1% ...</translation>
    </message>
    <message>
        <source>More than one day</source>
        <translation>超过一天</translation>
    </message>
    <message>
        <source>Waiting to be compressed...</source>
        <translation>等待压缩...</translation>
    </message>
    <message>
        <source>Compressed failed</source>
        <translation>压缩失败</translation>
    </message>
    <message>
        <source>Compress interrupted</source>
        <translation>压缩已中断</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>上传中...</translation>
    </message>
    <message>
        <source>Upload paused</source>
        <translation>上传已暂停</translation>
    </message>
    <message>
        <source>Flash upload</source>
        <translation>秒传</translation>
    </message>
    <message>
        <source>Upload completed</source>
        <translation>上传完成</translation>
    </message>
    <message>
        <source>AI translating...</source>
        <translation>AI 翻译中...</translation>
    </message>
    <message>
        <source>AI translate failed</source>
        <translation>AI 翻译失败</translation>
    </message>
    <message>
        <source>AI translate successfully</source>
        <translation>AI 翻译成功</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>下载中...</translation>
    </message>
    <message>
        <source>Download paused</source>
        <translation>下载已暂停</translation>
    </message>
    <message>
        <source>Download finished</source>
        <translation>下载完成</translation>
    </message>
    <message>
        <source>Partial file lost, downloading again from the start</source>
        <translation>未完成的文件已丢失，将从头重新下载</translation>
    </message>
    <message>
        <source>MD5 mismatch, the file was deleted</source>
        <translation>MD5 不一致，文件已删除</translation>
    </message>
    <message>
        <source>Checking MD5...</source>
        <translation>正在校验 MD5...</translation>
    </message>
</context>
<context>
    <name>TransferRules</name>
    <message>
        <source>The server refused the connection.</source>
        <translation>服务器拒绝了连接。</translation>
    </message>
    <message>
        <source>The server&apos;s address could not be found.</source>
        <translation>找不到服务器的地址。</translation>
    </message>
    <message>
        <source>The connection timed out.</source>
        <translation>连接超时，服务器没有应答。</translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation>服务器关闭了连接。</translation>
    </message>
    <message>
        <source>The server answered with an error.</source>
        <translation>服务器返回了错误。</translation>
    </message>
    <message>
        <source>The network connection failed.</source>
        <translation>网络连接出错。</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a kind of failure, then the network&apos;s own words</comment>
        <translation>%1（%2）</translation>
    </message>
</context>
</TS>
