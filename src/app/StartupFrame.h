#pragma once
// What the start shows while it waits for work on worker threads (the files' keys derived
// ahead, a first start's files built aside): the event loop turns meanwhile, so the
// program answers (a termination request is taken at once), and a frame of the main
// window with a wait sign stands where the main window opens until the main window itself
// shows. The frame does nothing; it goes with this object.
#include <QWidget>

#include <functional>
#include <memory>

class StartupFrame {
public:
    // shown: called once, when the frame first shows.
    explicit StartupFrame(std::function<void()> shown = {});
    ~StartupFrame();
    StartupFrame(const StartupFrame&) = delete;
    StartupFrame& operator=(const StartupFrame&) = delete;

    // Returns once done() holds (at once when it holds now), with the frame on the screen
    // meanwhile; false when the event loops were asked to end meanwhile (a quit).
    bool WaitUntil(const std::function<bool()>& done);
    QWidget* Frame() const { return m_frame.get(); }

private:
    void Show();

    std::function<void()> m_shown;
    std::unique_ptr<QWidget> m_frame;
};
