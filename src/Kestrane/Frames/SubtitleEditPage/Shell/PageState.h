#pragma once

// What the editing page's controls depend on, computed afresh by
// SubtitleEditPage::queryState whenever login, project, files, sub-unit or
// play state change. The first six are the page's own state flags; the rest
// are the file, player and language facts the rules also read.
struct PageState
{
    bool hasLogin = false;
    bool hasProject = false;       // a local project or a cloud task is open
    bool isOfflineProject = false; // the open project is a local one
    bool isOnlineProject = false;  // the open project is a cloud task
    bool isWorkingSubUnit = false; // a cloud task showing its editable current version
    bool isEditable = true;        // no project, a local project, or the working sub-unit

    bool hasSubtitle = false;      // a subtitle file is open
    bool hasVideo = false;         // a video is open in the player
    bool isPlaying = false;
    bool subtitleIsSrt = false;    // the open subtitle's path ends in ".srt", any case
    bool hasTranslationLanguage = false; // the language pair has a translation side
    bool isTaskAdministrator = false;    // the open cloud task's administrator flag
    bool awaitingAiSubtitle = false;     // an AI subtitle generation is being polled
};
