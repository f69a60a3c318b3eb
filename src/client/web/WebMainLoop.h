#pragma once

namespace zt {

class GameRuntime;
class GameWindow;

// The game's main loop in a browser page. A page may not block, so instead of the loop in
// GameWindow::run() the browser calls GameWindow::frame() once per display refresh
// (requestAnimationFrame) for as long as the page is open.
//
// The page script (web/zedtown-pre.js) does the rest around each frame: it copies saved
// progress to the browser's persistent storage and starts the sound on the first touch.
// While the loop runs the page can read the screen through Module.probe() (PageProbe).
//
// A WebGL context the browser takes away is kept restorable; the game plays on undrawn and,
// when the context comes back, makes its GL objects anew (GameWindow::restoreGraphics). When
// the page is hidden or closed, zedtown_save_progress() saves what the game left unsaved, as
// a clean exit does, before the page copies the save folder.
class WebMainLoop {
public:
    // Hands the window to the browser and does not come back: the caller's frame is left
    // without running its destructors, so `game` and `window` must live on the heap, as
    // GameRuntime::create and GameWindow::open make them. When the game quits the frames
    // stop and the page says so.
    [[noreturn]] static void run(GameRuntime& game, GameWindow& window);
};

} // namespace zt
