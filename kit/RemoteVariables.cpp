// RemoteVariables: reading the variables file.
#include "kit/RemoteVariables.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "kit/Logger.h"

namespace Vantrel::TovikKit {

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
    std::ifstream in(path);
    if (!in) {
        Logger::Log(LogLevel::Default, "Remote variables: no {}; none delivered", path.string());
        S().loaded = true;
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadText(text.str(), path.string());
}

void RemoteVariables::LoadText(const std::string& text, const std::string& source) {
    if (S().loaded) return;
    S().loaded = true;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
        Logger::Log(LogLevel::Error,
                    "Remote variables: {} is not a JSON object of name -> value; none delivered", source);
        return;
    }
    for (const auto& [name, value] : j.items()) {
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
