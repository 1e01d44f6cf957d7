<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
    <name>GlobalSettings</name>
    <message>
        <source> is read only, please check!</source>
        <translation> 是只读的，请检查！</translation>
    </message>
</context>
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
        <source>AllSubFileFilter</source>
        <translation>字幕文件 (*.srt *.ass *.ssa *.ttml *.dfxp *.vtt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>SrtFileFilter</source>
        <translation>SRT 字幕 (*.srt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>AssFileFilter</source>
        <translation>ASS 字幕 (*.ass *.ssa);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>SrtAssFileFilter</source>
        <translation>字幕文件 (*.srt *.ass *.ssa);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>SrtAssTextFileFilter</source>
        <translation>字幕或文本文件 (*.srt *.ass *.ssa *.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>TextFileFilter</source>
        <translation>文本文件 (*.txt);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>VideoAudioFileFilter</source>
        <translation>视频或音频文件 (*.mp4 *.mkv *.avi *.wmv *.mpg *.mpeg *.ts *.mov *.flv *.rm *.rmvb *.swf *.ogg *.mp3 *.wma *.asf *.wav *.ape *.flac);;所有文件 (*.*)</translation>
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
</context>
</TS>
