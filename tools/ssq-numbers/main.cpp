// ssq-numbers: see numbers_cli.h.
#include "numbers_cli.h"

#include "platform/console.h"
#include "store/user_store.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The draw store the program keeps for this user: only where it exists
// unless `evenNew`.
std::string userStore(bool evenNew) {
    const std::string file = ssq::store::userStorePath();
    std::error_code error;
    return !file.empty() && (evenNew || std::filesystem::is_regular_file(file, error))
               ? file
               : std::string();
}

} // namespace

int main(int argc, char* argv[]) {
    ssq::platform::useUtf8Output();
    std::vector<std::string> args = ssq::platform::commandArguments(argc, argv);
    // Without --data or --store, the user's own stored history when there is
    // one; import makes it when there is none.
    bool chosen = false;
    bool import = false;
    for (const std::string& arg : args) {
        chosen = chosen || arg == "--data" || arg == "--store";
        import = import || arg == "import";
    }
    if (!chosen)
        if (const std::string store = userStore(import); !store.empty())
            args.insert(args.begin(), {"--store", store});
    return ssq::numbers_cli::run(args, std::cin, std::cout, std::cerr);
}
