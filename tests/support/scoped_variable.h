#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kalvo::test {

// Sets an environment variable (or removes it, for no value) while the object lives, then gives it
// back the value it had.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* saved = std::getenv(name)) m_saved = saved;
        Set(value);
    }
    ~ScopedVariable() { Set(m_saved); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(m_name, value->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

    const char* m_name;
    std::optional<std::string> m_saved;
};

}  // namespace kalvo::test
