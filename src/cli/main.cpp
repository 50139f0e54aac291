// kalvo-cli: imports pictures and movies from memory cards or folders without a window.

#include "cli/cli_app.h"
#include "platform/user_locale.h"

int main(int argc, char** argv) {
    kalvo::UseUserLocale();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return static_cast<int>(kalvo::CliApp(std::move(arguments)).Run());
}
