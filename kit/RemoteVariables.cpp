// RemoteVariables: reading the variables file.
#include "kit/RemoteVariables.h"

#include <nlohmann/json.hpp>

#include "engine/assets/FileText.h"
#include "engine/platform/Application.h"
#include "kit/Logger.h"

namespace Vantrel::TovikKit {

// Fills a per-run map of texts from one JSON object and answers lookups from it. Load reads the
// file and LoadText parses it; both are guarded by the same loaded flag, so the first attempt
// settles the run even when it fails.
std::filesystem::path RemoteVariables::DefaultPath() {
    return Engine::Application::Current().PersistentDataPath() / FileName;
}

std::optional<std::string> RemoteVariables::Get(const std::string& name) {
    auto it = S().variables.find(name);
    if (it == S().variables.end()) return std::nullopt;
    return it->second;
}

void RemoteVariables::Load(const std::filesystem::path& path) {
    if (S().loaded) return;
    Engine::FileText file = Engine::FileText::Read(path, MaxFileBytes);
    if (!file) {
        if (file.status == Engine::FileText::Status::Missing)
            Logger::Log(LogLevel::Default, "Remote variables: no {}; none delivered", path.string());
        else
            Logger::Log(LogLevel::Error, "Remote variables: {} cannot be read: {}; none delivered",
                        path.string(), file.error);
        // A missing or unreadable file also counts as loaded, so a later Load does not try again.
        S().loaded = true;
        return;
    }
    // The flag must still be false here, or LoadText would return without parsing.
    LoadText(file.text, path.string());
}

void RemoteVariables::LoadText(const std::string& text, const std::string& source) {
    if (S().loaded) return;
    S().loaded = true;
    // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
    // check below covers both cases.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
        Logger::Log(LogLevel::Error,
                    "Remote variables: {} is not a JSON object of name -> value; none delivered", source);
        return;
    }
    for (const auto& [name, value] : j.items()) {
        // A string is taken unquoted, since dump() would keep its JSON quotes; dump() turns 1.50
        // into "1.5" and true into "true".
        if (value.is_string())
            S().variables[name] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            S().variables[name] = value.dump();
        else
            Logger::Log(LogLevel::Warn, "Remote variables: {}: \"{}\" is not a text, number or bool; skipped",
                        source, name);
    }
    Logger::Log(LogLevel::Default, "Remote variables: {} delivered from {}", S().variables.size(), source);
}

}  // namespace Vantrel::TovikKit
