// RemoteVariables: the kit's remote-variable service: name -> value as text, read once from a
// JSON object file (remote_config.json in the data directory unless the program names another)
// when the kit has initialised. Not the tuning values (Zumbra::RemoteConfigManager converts
// them). A file that does not parse is logged and gives no variables. Static; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/Globals.h"

namespace Vantrel::TovikKit {

class RemoteVariables {
public:
    static constexpr const char* FileName = "remote_config.json";
    // Larger files are refused as damaged (a few hundred variables fit in far less).
    static constexpr std::uintmax_t MaxFileBytes = 1u << 20;
    using Map = std::map<std::string, std::string>;

    // Reads the file once per run (later calls do nothing). A missing file gives no variables.
    static void Load(const std::filesystem::path& path);
    // The same from text; `source` names it in log lines.
    static void LoadText(const std::string& text, const std::string& source);
    static bool IsLoaded() { return S().loaded; }

    // Strings as they are; numbers and true/false as their JSON text; other values are skipped.
    static const Map& All() { return S().variables; }
    static std::optional<std::string> Get(const std::string& name);

    static std::filesystem::path DefaultPath();

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        Map variables;
        bool loaded = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Vantrel::TovikKit
