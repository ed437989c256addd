#pragma once

#include "engine/platform/MessageBox.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Messages for the player that never block the game loop. Every message is logged and kept.
// In Dialog mode each is also shown with SDL_ShowSimpleMessageBox, one at a time, on a worker
// thread started on first use; Auto shows dialogs only while SDL video runs on a real display
// driver (not "dummy" or "offscreen"), so headless and test runs only log.
// The destructor drops messages not yet shown and joins the worker: it waits only while a
// dialog is still on screen. Call show() from one thread (the main loop).
class SdlMessageBox : public MessageBox {
public:
    enum class Mode { Auto, LogOnly, Dialog };

    explicit SdlMessageBox(Mode mode = Mode::Auto) : m_mode(mode) {}
    ~SdlMessageBox() override;
    SdlMessageBox(const SdlMessageBox&) = delete;
    SdlMessageBox& operator=(const SdlMessageBox&) = delete;

    void show(const std::string& text, const std::string& title) override;

    struct Message {
        std::string title;
        std::string text;
    };
    // Every message shown so far, oldest first.
    [[nodiscard]] const std::vector<Message>& messages() const noexcept { return m_messages; }
    // Whether show() would put up a dialog now.
    [[nodiscard]] bool showsDialogs() const;

private:
    void run();

    Mode m_mode;
    std::vector<Message> m_messages;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Message> m_pending; // guarded by m_mutex
    bool m_stopping = false;       // guarded by m_mutex
    std::thread m_worker;
};

} // namespace engine
