// A person's hands on an X display: pointer and keyboard events made by the X server's test
// extension, in the coordinates of the screen window the platform draws. Kept apart so that the
// X headers' macros never meet the game's names.
#pragma once

#include <memory>
#include <string>

namespace xhands {

class Hands {
public:
    Hands();
    ~Hands();
    Hands(const Hands&) = delete;
    Hands& operator=(const Hands&) = delete;

    // The display of $DISPLAY with the test extension; false when there is none.
    bool Open();
    // Finds the top-level window with that title, as a person's desktop does, and takes its
    // corner as the origin of later coordinates; false when there is none.
    bool FindWindow(const std::string& title);
    void MoveTo(int x, int y);
    // Button 1 left, 3 right; with Ctrl held when asked.
    void Click(int x, int y, unsigned button = 1, bool ctrl = false);
    void DoubleClick(int x, int y);
    // Key names as X knows them: "Return", "r", "End", "BackSpace", "period".
    void Press(const std::string& key);
    // Letters, digits, blanks and full stops; a capital with Shift.
    void Type(const std::string& text);

    // The window FindWindow found, as the X server and a window manager see it: whether its
    // size hints let a person resize it (no maximum, or one above the minimum), its size now,
    // and a resize of it as a person's drag of its border makes one.
    bool IsResizable();
    bool GetSize(int& width, int& height);
    void Resize(int width, int height);

    // Whether a window manager runs on the display, as it tells its clients.
    bool HasWindowManager();
    // The window maximised or given back its size, as a window manager's title bar does it, and
    // whether the window manager says that it is maximised.
    void Maximize(bool on);
    bool IsMaximized();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace xhands
