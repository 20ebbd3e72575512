#pragma once

// The busy cursor over every window of the program while a command works
// without returning to the event loop.
//
// The program runs everything on one thread, so nothing is drawn and no
// input is read while a long command works: the input waits in the window
// system's queue and is handled, once, after the command. A cursor change is
// a request to the window system like a drawing, and it too would only go out
// at the next turn of the event loop, when the work is over; the cursor is
// therefore sent at once, without dispatching anything (which would handle
// the waiting input in the middle of the command).

class QRect;
class QWidget;

class BusyCursor {
public:
    // Shows the busy cursor if `show`.
    explicit BusyCursor(bool show);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    bool shown() const { return shown_; }
    // Back to the usual cursor, before the command waits for the user.
    void end();
    // Draws `area` of `widget` (its children included) now and sends the
    // drawing to the screen, so that the result of the command is seen before
    // the input that waited is handled.
    static void PaintNow(QWidget& widget, const QRect& area);

private:
    bool shown_ = false;
};
