// Helpers for the content tests: a temporary content root filled with files by address, put in
// place for the life of the helper and the previous root put back after. Test code only.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "tests/core/save/SaveTestSupport.h"

namespace ContentTest {

class TempContent {
public:
    TempContent() : _previous(Engine::Resources::ContentRoot()) {
        Engine::Resources::SetContentRoot(_dir.Path());
    }
    ~TempContent() { Engine::Resources::SetContentRoot(_previous); }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes content/<address>.json.
    void Write(const std::string& address, const std::string& text) const {
        const std::filesystem::path path = _dir.Path() / (address + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    const std::filesystem::path& Path() const { return _dir.Path(); }

private:
    SaveTest::TempDir _dir;
    std::filesystem::path _previous;
};

// Lines of a capture that start with "Content:".
inline std::vector<std::string> ContentLines(const SaveTest::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines())
        if (line.rfind("Content:", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace ContentTest
