#pragma once

#include "PageCloudTask.h"

class QWidget;

// The video choice after a cloud task is opened: runs the task video dialog
// modally over `parent` and turns its answer into what the page does. An
// answer the page could not carry out (a download with no address or no
// target file, a local file that is not there) is told to the user and
// comes back as Nothing, so no download is queued that cannot run and no
// missing file is recorded as the project's video.
namespace PageVideoChoice {

PageCloudTask::VideoChoice choose(int taskId, QWidget *parent);

} // namespace PageVideoChoice
