#pragma once
// A folder of a test's own, made new below the system's temporary folder and
// removed with all it holds when the object goes. Its name holds Chinese
// characters and a space, as a player's folders do, and so does the temporary
// folder itself when the tests run as CI runs them (TMPDIR on Linux; under
// Wine the profile of the user 张 三): every test meets such names.

#include "platform/file_path.h"

#include <string_view>

namespace ssq::test {

class TempFolder {
public:
    // `tag` (ASCII) names the test in the folder's name.
    explicit TempFolder(std::string_view tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const platform::FilePath& path() const { return m_path; }
    platform::FilePath operator/(const platform::FilePath& name) const { return m_path / name; }
    // Writes the bytes into the file `name` here (made or replaced); its path.
    platform::FilePath write(const platform::FilePath& name, std::string_view bytes) const;

private:
    platform::FilePath m_path;
};

} // namespace ssq::test
