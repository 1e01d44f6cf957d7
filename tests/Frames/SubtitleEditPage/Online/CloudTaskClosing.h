#pragma once

#include "SubtitleEditPage/Online/PageCloudTask.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include <QTest>

#include <functional>
#include <memory>

// Closes the page's cloud task as its commands do: a closing that waits for
// the last pushes is repeated when they have ended. True when the task may
// close, false when it stays (the user kept it, or the wait outlasted
// `timeoutMs`). The event loop runs meanwhile, as the page does.
inline bool closeCloudTask(SubtitleEditPage *page, int timeoutMs = 40000)
{
    struct State
    {
        bool decided = false;
        bool mayClose = false;
        std::function<void()> attempt;
    };
    auto state = std::make_shared<State>();
    std::weak_ptr<State> weak = state;
    state->attempt = [page, weak]() {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive)
            return;
        if (page->tryCloseCloudTask(alive->attempt))
            alive->decided = alive->mayClose = true;
        else if (!page->cloudTask()->isFinishing())
            alive->decided = true;
    };
    state->attempt();
    if (!QTest::qWaitFor([&state] { return state->decided; }, timeoutMs))
        return false;
    return state->mayClose;
}
