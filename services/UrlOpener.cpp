// UrlOpener: checking an address, then the browser or the record.
#include "services/UrlOpener.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "engine/Runtime.h"

namespace Zumbra {

// Decides whether a web address may be opened, then hands it to the installed browser or, with
// none set, notes it in memory and on disk. Open runs IsAllowed before anything else, so neither
// the browser nor Record receives a refused address. Record's file errors do not reach the caller:
// Open still returns true.
bool UrlOpener::IsAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() > MaxLength || !url.starts_with(scheme)) return false;
    const std::string_view rest = url.substr(scheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '.' || rest.front() == ':') return false;
    // Unsigned, because with a signed char a UTF-8 byte such as 0xC3 would be negative and fail
    // the <= 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        spdlog::warn("Links: refused to open \"{}\": only https addresses are opened",
                     url.substr(0, 200));
        return false;
    }
    const std::string address(url);
    State& s = S();
    if (!s.browser) {
        spdlog::info("Links: would open {}", address);
        Record(address);
        return true;
    }
    if (!s.browser(address)) {
        spdlog::warn("Links: the browser did not open {}", address);
        return false;
    }
    spdlog::info("Links: opened {}", address);
    return true;
}

void UrlOpener::Record(const std::string& url) {
    State& s = S();
    // Past the limit new addresses are still appended to the file, but no longer kept in memory.
    if (s.recorded.size() < RecordLimit) s.recorded.push_back(url);
    const std::filesystem::path path = Engine::Application::Current().PersistentDataPath() / LogFileName;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    out << url << '\n';
    if (!out && !s.warned) {
        s.warned = true;
        spdlog::warn("Links: cannot write {}; the addresses are only logged", path.string());
    }
}

}  // namespace Zumbra
