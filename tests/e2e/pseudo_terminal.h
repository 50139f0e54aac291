#pragma once

#include <string>

namespace kalvo::test {

// A pseudo-terminal for a child to ask on: the test types on its near side, and the child gets its
// far side as controlling terminal (ChildLaunch::terminal).
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Valid() const { return m_far >= 0; }
    // The device of the far side, for ChildLaunch::terminal.
    const std::string& FarPath() const { return m_farPath; }
    // Types `text` as if on a keyboard: a line reaches the reader at its "\n".
    bool Type(const std::string& text);
    // Collects what the terminal shows (what the child wrote, and the echo of what was typed) until
    // it holds `text`; false when it has not come within a minute, far longer than any child takes.
    bool WaitToShow(const std::string& text);
    const std::string& Shown() const { return m_shown; }

private:
    int m_near = -1;
    int m_far = -1;
    std::string m_farPath;
    std::string m_shown;
};

}  // namespace kalvo::test
