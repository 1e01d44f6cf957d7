<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutUsDialog</name>
    <message>
        <source>Quorvel Client</source>
        <translation>Quorvel 客户端</translation>
    </message>
    <message>
        <source>text1</source>
        <translation>Quorvel 字幕工作台，为字幕翻译与时间轴制作而生</translation>
    </message>
    <message>
        <source>text2</source>
        <translation>版权所有 © Quorvel 团队</translation>
    </message>
    <message>
        <source>text3</source>
        <translation>保留所有权利</translation>
    </message>
</context>
<context>
    <name>DialogEditPopupWindow</name>
    <message>
        <source>Dialog edit assistant</source>
        <translation>字幕编辑助手</translation>
    </message>
</context>
<context>
    <name>MessagePopup</name>
    <message>
        <source>MessagePopup</source>
        <translation>系统消息</translation>
    </message>
    <message>
        <source>view more</source>
        <translation>查看更多</translation>
    </message>
    <message>
        <source>read all</source>
        <translation>全部已读</translation>
    </message>
</context>
<context>
    <name>PageStartRequests</name>
    <message>
        <source>video or subtitle file</source>
        <translation>视频或字幕文件</translation>
    </message>
</context>
<context>
    <name>ProjectDialog</name>
    <message>
        <source>projects</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>project name</source>
        <translation>项目名称</translation>
    </message>
    <message>
        <source>modified time</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Remove the project?</source>
        <translation>删除该项目？</translation>
    </message>
</context>
<context>
    <name>SettingPage</name>
    <message>
        <source>version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>User data path</source>
        <translation>用户数据目录</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open log dir</source>
        <translation>打开日志目录</translation>
    </message>
    <message>
        <source>Open archive dir</source>
        <translation>打开存档目录</translation>
    </message>
    <message>
        <source>Clear web cache</source>
        <translation>清除网页缓存</translation>
    </message>
    <message>
        <source>Player render option</source>
        <translation>播放器渲染方式</translation>
    </message>
    <message>
        <source>(need restared)</source>
        <translation>（重启后生效）</translation>
    </message>
    <message>
        <source>Frame step number</source>
        <translation>多帧步进帧数</translation>
    </message>
    <message>
        <source>Player hardware decode</source>
        <translation>播放器硬件解码</translation>
    </message>
    <message>
        <source>Dialog track mode</source>
        <translation>字幕跟随方式</translation>
    </message>
    <message>
        <source>Ignore track ass inline dialog</source>
        <translation>忽略带 ASS 特效代码的字幕</translation>
    </message>
    <message>
        <source>algin time</source>
        <translation>对齐时间</translation>
    </message>
    <message>
        <source>advance</source>
        <translation>提前</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>延后</translation>
    </message>
    <message>
        <source>explain algin time</source>
        <translation>按快捷键时，时间轴时间相对视频时间的偏移</translation>
    </message>
    <message>
        <source>Auto goto next dialog when fill end time</source>
        <translation>填写结束时间后自动跳到下一句</translation>
    </message>
    <message>
        <source>Use Audio PTS</source>
        <translation>使用音频时间戳</translation>
    </message>
    <message>
        <source>blank time</source>
        <translation>空白字幕时长</translation>
    </message>
    <message>
        <source>Press input edit to pause</source>
        <translation>点击输入框时暂停视频</translation>
    </message>
    <message>
        <source>Confirm when remove dialogs</source>
        <translation>删除字幕前确认</translation>
    </message>
    <message>
        <source>Player subtitle rendered time interval</source>
        <translation>播放器字幕刷新间隔</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>No-East Asia char(s) equal one East Asia char</source>
        <translation>个非东亚字符计为一个东亚字符</translation>
    </message>
    <message>
        <source>assign</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>reset all</source>
        <translation>全部重置</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>about us</source>
        <translation>关于我们</translation>
    </message>
    <message>
        <source>Contact text</source>
        <translation>用户交流群：&lt;a href=&quot;80000001&quot;&gt;80000001&lt;/a&gt;（点击复制群号）</translation>
    </message>
    <message>
        <source>copyright info</source>
        <translation>© Quorvel 团队 保留所有权利</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>播放器</translation>
    </message>
    <message>
        <source>Subtitle edit</source>
        <translation>字幕编辑</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>OpenGL</source>
        <translation>OpenGL 渲染</translation>
    </message>
    <message>
        <source>Track the shortest dialog</source>
        <translation>跟随最短的字幕</translation>
    </message>
    <message>
        <source>Track the longest dialog</source>
        <translation>跟随最长的字幕</translation>
    </message>
    <message>
        <source>There is no new version.</source>
        <translation>当前已是最新版本。</translation>
    </message>
    <message>
        <source>QQ number has been copied.</source>
        <translation>群号已复制。</translation>
    </message>
    <message>
        <source>The current time of video is T, press the shortcut key, and the time of the timeline is T</source>
        <translation>视频当前时间为 T，按下快捷键，时间轴时间为 T</translation>
    </message>
    <message>
        <source>KeyPress [%1] Conflict with [%2].</source>
        <translation>按键 [%1] 与 [%2] 冲突。</translation>
    </message>
    <message>
        <source>assign success</source>
        <translation>设置成功</translation>
    </message>
    <message>
        <source>remove success</source>
        <translation>移除成功</translation>
    </message>
    <message>
        <source>SubtitleFile</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>SaveSubtitle</source>
        <translation>保存字幕</translation>
    </message>
    <message>
        <source>OpenSubtitle</source>
        <translation>打开字幕</translation>
    </message>
    <message>
        <source>CloseSubtitle</source>
        <translation>关闭字幕</translation>
    </message>
    <message>
        <source>ExportSubtitle</source>
        <translation>导出字幕</translation>
    </message>
    <message>
        <source>ExportMultiSubtitle</source>
        <translation>多语言导出</translation>
    </message>
    <message>
        <source>AppendSubtitle</source>
        <translation>追加字幕</translation>
    </message>
    <message>
        <source>SubtitleEdit</source>
        <translation>字幕编辑</translation>
    </message>
    <message>
        <source>NewBefore</source>
        <translation>在前面插入</translation>
    </message>
    <message>
        <source>NewAfter</source>
        <translation>在后面插入</translation>
    </message>
    <message>
        <source>NewAfterWithVideoTime</source>
        <translation>按视频时间在后面插入</translation>
    </message>
    <message>
        <source>InsertMultiLines</source>
        <translation>插入多行</translation>
    </message>
    <message>
        <source>MergeDialogs</source>
        <translation>合并字幕</translation>
    </message>
    <message>
        <source>Merge dialogs multi line</source>
        <translation>合并为多行字幕</translation>
    </message>
    <message>
        <source>Merge identical</source>
        <translation>合并相同字幕</translation>
    </message>
    <message>
        <source>MergeWithPrevDialog</source>
        <translation>与上一句合并</translation>
    </message>
    <message>
        <source>MergeWidthNextDialog</source>
        <translation>与下一句合并</translation>
    </message>
    <message>
        <source>FocusTranslationEdit</source>
        <translation>聚焦译文编辑框</translation>
    </message>
    <message>
        <source>FocusOriginalEdit</source>
        <translation>聚焦原文编辑框</translation>
    </message>
    <message>
        <source>FocusSubtitleTable</source>
        <translation>聚焦字幕列表</translation>
    </message>
    <message>
        <source>Fill start time</source>
        <translation>填写开始时间</translation>
    </message>
    <message>
        <source>Fill end time</source>
        <translation>填写结束时间</translation>
    </message>
    <message>
        <source>Align next dialog</source>
        <translation>对齐下一句</translation>
    </message>
    <message>
        <source>SplitSubtitle</source>
        <translation>拆分字幕</translation>
    </message>
    <message>
        <source>AlignCurrent</source>
        <translation>对齐当前</translation>
    </message>
    <message>
        <source>AlignAfter</source>
        <translation>对齐之后</translation>
    </message>
    <message>
        <source>AlignAll</source>
        <translation>全部对齐</translation>
    </message>
    <message>
        <source>AlignBetween</source>
        <translation>标记间对齐</translation>
    </message>
    <message>
        <source>MoveTime</source>
        <translation>平移时间</translation>
    </message>
    <message>
        <source>ExtendTime</source>
        <translation>延长时间</translation>
    </message>
    <message>
        <source>SwapLines</source>
        <translation>交换行</translation>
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
        <source>NextTag</source>
        <translation>下一个标记</translation>
    </message>
    <message>
        <source>LastTag</source>
        <translation>上一个标记</translation>
    </message>
    <message>
        <source>PrevDialog</source>
        <translation>上一句</translation>
    </message>
    <message>
        <source>NextDialog</source>
        <translation>下一句</translation>
    </message>
    <message>
        <source>ClearTime</source>
        <translation>清除时间</translation>
    </message>
    <message>
        <source>ClearContent</source>
        <translation>清除内容</translation>
    </message>
    <message>
        <source>Clear original</source>
        <translation>清除原文</translation>
    </message>
    <message>
        <source>Clear translation</source>
        <translation>清除译文</translation>
    </message>
    <message>
        <source>Clear ass code</source>
        <translation>清除 ASS 代码</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>FindNext</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Locate dialog</source>
        <translation>定位字幕</translation>
    </message>
    <message>
        <source>Locate dialog by index</source>
        <translation>按序号定位字幕</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Prepend append</source>
        <translation>添加前后缀</translation>
    </message>
    <message>
        <source>Ass style apply</source>
        <translation>应用 ASS 样式</translation>
    </message>
    <message>
        <source>VideoPlay</source>
        <translation>视频播放</translation>
    </message>
    <message>
        <source>OpenVideo</source>
        <translation>打开视频</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>播放/暂停</translation>
    </message>
    <message>
        <source>PlayRange</source>
        <translation>区间播放</translation>
    </message>
    <message>
        <source>StopVideo</source>
        <translation>停止视频</translation>
    </message>
    <message>
        <source>ForwardOneSecond</source>
        <translation>前进 1 秒</translation>
    </message>
    <message>
        <source>ForwardThreeSecond</source>
        <translation>前进 3 秒</translation>
    </message>
    <message>
        <source>BackwardOneSecond</source>
        <translation>后退 1 秒</translation>
    </message>
    <message>
        <source>BackwardThreeSecond</source>
        <translation>后退 3 秒</translation>
    </message>
    <message>
        <source>GotoSubtitleStartTime</source>
        <translation>跳到字幕开始时间</translation>
    </message>
    <message>
        <source>GotoSubtitleEndTime</source>
        <translation>跳到字幕结束时间</translation>
    </message>
    <message>
        <source>PlaySubtitleTime</source>
        <translation>播放字幕区间</translation>
    </message>
    <message>
        <source>StopSubtitleTime</source>
        <translation>停止字幕区间</translation>
    </message>
    <message>
        <source>ForwardOneFrame</source>
        <translation>前进一帧</translation>
    </message>
    <message>
        <source>BackwardOneFrame</source>
        <translation>后退一帧</translation>
    </message>
    <message>
        <source>ForwardFrames</source>
        <translation>前进多帧</translation>
    </message>
    <message>
        <source>BackwardFrames</source>
        <translation>后退多帧</translation>
    </message>
    <message>
        <source>ForwardOneKeyFrame</source>
        <translation>前进一个关键帧</translation>
    </message>
    <message>
        <source>BackwardOneKeyFrame</source>
        <translation>后退一个关键帧</translation>
    </message>
    <message>
        <source>IncSpeed10</source>
        <translation>加速 10%</translation>
    </message>
    <message>
        <source>DecSpeed10</source>
        <translation>减速 10%</translation>
    </message>
    <message>
        <source>DoubleSpeed</source>
        <translation>两倍速</translation>
    </message>
    <message>
        <source>HalveSpeed</source>
        <translation>半速</translation>
    </message>
    <message>
        <source>NormalSpeed</source>
        <translation>正常速度</translation>
    </message>
    <message>
        <source>VolumeUp</source>
        <translation>增大音量</translation>
    </message>
    <message>
        <source>VolumeDown</source>
        <translation>减小音量</translation>
    </message>
    <message>
        <source>ToolOption</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>CCProcess</source>
        <translation>CC 字幕处理</translation>
    </message>
    <message>
        <source>SortByStartTime</source>
        <translation>按开始时间排序</translation>
    </message>
    <message>
        <source>SortByEndTime</source>
        <translation>按结束时间排序</translation>
    </message>
    <message>
        <source>SortByContent</source>
        <translation>按内容排序</translation>
    </message>
    <message>
        <source>Ass effect edit</source>
        <translation>ASS 特效编辑</translation>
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
        <source>A shortcut needs a key besides Ctrl, Shift, Alt and Meta.</source>
        <translation>快捷键除 Ctrl、Shift、Alt、Meta 之外还需要一个按键。</translation>
    </message>
</context>
<context>
    <name>StartPageDialog</name>
    <message>
        <source>StartPageDialog</source>
        <translation>开始页</translation>
    </message>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>more info</source>
        <translation>了解更多</translation>
    </message>
    <message>
        <source>open file to quick start</source>
        <translation>打开文件，快速开始</translation>
    </message>
    <message>
        <source>prev</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>nth page</source>
        <translation>第 1 页</translation>
    </message>
    <message>
        <source>next</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>website</source>
        <translation>官网</translation>
    </message>
    <message>
        <source>weibo</source>
        <translation>微博</translation>
    </message>
    <message>
        <source>QQ group</source>
        <translation>QQ 群</translation>
    </message>
    <message>
        <source>start show this page</source>
        <translation>启动时显示此页</translation>
    </message>
    <message>
        <source>create subtitle group</source>
        <translation>创建字幕组</translation>
    </message>
    <message>
        <source>create subtitle task</source>
        <translation>创建字幕任务</translation>
    </message>
    <message>
        <source>create company</source>
        <translation>创建企业</translation>
    </message>
    <message>
        <source>import group member</source>
        <translation>导入组员</translation>
    </message>
    <message>
        <source>start  common task</source>
        <translation>开始普通任务</translation>
    </message>
    <message>
        <source>use ai to make subtitle</source>
        <translation>使用 AI 生成字幕</translation>
    </message>
    <message>
        <source>edit subtitle style</source>
        <translation>编辑字幕样式</translation>
    </message>
    <message>
        <source>export and make video</source>
        <translation>导出并压制视频</translation>
    </message>
    <message>
        <source>batch make video</source>
        <translation>批量压制视频</translation>
    </message>
    <message>
        <source>start bidding task</source>
        <translation>开始竞标任务</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>任务</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>教程</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>公告</translation>
    </message>
    <message>
        <source>no prev page.</source>
        <translation>没有上一页了。</translation>
    </message>
    <message>
        <source>no next page.</source>
        <translation>没有下一页了。</translation>
    </message>
    <message>
        <source>%1th page</source>
        <translation>第 %1 页</translation>
    </message>
</context>
<context>
    <name>WebDataClearOptionDialog</name>
    <message>
        <source>Web data clear option</source>
        <translation>网页数据清除选项</translation>
    </message>
    <message>
        <source>Clear web storage(you can log out)</source>
        <translation>清除网页存储（会退出登录）</translation>
    </message>
    <message>
        <source>Note: web cache will be cleared after quit.</source>
        <translation>注意：网页缓存将在退出程序后清除。</translation>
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
        <source>Clear image and file cache(you can release %1. It will be slow when start next time)</source>
        <translation>清除图片和文件缓存（可释放 %1，下次启动会变慢）</translation>
    </message>
</context>
</TS>
