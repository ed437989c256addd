/*
 * Passes player messages from the thread calling show() to a worker that opens the dialogs.
 * m_mutex guards only the queue and the stop flag; the history and the thread handle are touched
 * by the caller alone. The worker gives up the lock while a dialog is open, so show() can queue
 * more meanwhile.
 */
#include "engine/platform/sdl/SdlMessageBox.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <cstring>

namespace engine {

SdlMessageBox::~SdlMessageBox() {
    {
        // Set under the lock, so the worker cannot test the flag, miss the change and then sleep
        // through the notify.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_pending.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

bool SdlMessageBox::showsDialogs() const {
    switch (m_mode) {
    case Mode::LogOnly:
        return false;
    case Mode::Dialog:
        return true;
    case Mode::Auto:
        break;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

void SdlMessageBox::show(const std::string& text, const std::string& title) {
    logf("message box: %s: %s", title.c_str(), text.c_str());
    m_messages.push_back({title, text});
    if (!showsDialogs())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back({title, text});
    }
    // The message is already queued, so a worker started here finds it even without the notify.
    if (!m_worker.joinable())
        m_worker = std::thread([this] { run(); });
    m_wake.notify_one();
}

void SdlMessageBox::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
        if (m_stopping)
            return;
        const Message message = std::move(m_pending.front());
        m_pending.pop_front();
        lock.unlock();
        // Blocks this thread until the player closes it; the game loop runs on.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, message.title.c_str(),
                                     message.text.c_str(), nullptr) != 0)
            logf("message box: cannot show a dialog (%s)", SDL_GetError());
        lock.lock();
    }
}

} // namespace engine
