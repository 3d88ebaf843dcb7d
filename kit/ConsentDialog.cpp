// ConsentDialog: the answer on disk and the two notifications.
#include "kit/ConsentDialog.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "kit/Logger.h"

namespace Vantrel::TovikKit {

namespace {
constexpr const char* AnswerField = "analyticsConsent";
}

std::filesystem::path ConsentDialog::DefaultPath() {
    return Engine::Application::Current().PersistentDataPath() / FileName;
}

void ConsentDialog::LoadAnswer(const std::filesystem::path& path) {
    S().path = path;
    S().answer.reset();
    S().previousAnswer.reset();
    std::ifstream in(path);
    if (!in) return;  // never answered
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (j.is_object()) {
        auto it = j.find(AnswerField);
        if (it != j.end() && it->is_boolean()) {
            S().answer = it->get<bool>();
            return;
        }
    }
    Logger::Log(LogLevel::Error, "Consent: {} is damaged (expected {{\"{}\": true|false}}); asking again",
                path.string(), AnswerField);
}

void ConsentDialog::Open() {
    S().open = true;
    S().opened.Invoke();
}

void ConsentDialog::Close(bool analyticsConsentGranted) {
    S().previousAnswer = S().answer;
    S().answer = analyticsConsentGranted;
    if (!S().path.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(S().path.parent_path(), ec);
        std::ofstream out(S().path, std::ios::trunc);
        out << nlohmann::json{{AnswerField, analyticsConsentGranted}}.dump() << '\n';
        if (!out) Logger::Log(LogLevel::Error, "Consent: cannot write {}", S().path.string());
    }
    S().open = false;
    S().closed.Invoke();
}

}  // namespace Vantrel::TovikKit
