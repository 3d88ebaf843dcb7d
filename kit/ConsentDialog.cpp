// ConsentDialog: the answer on disk and the two notifications.
#include "kit/ConsentDialog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/FileText.h"
#include "engine/platform/Application.h"
#include "kit/Logger.h"

namespace Vantrel::TovikKit {

namespace {
// Keeps the consent answer in shared state and in a small JSON file with one boolean field.
// LoadAnswer sets the path that Close later writes to, so it has to run first for an answer to be
// saved. Open and Close also flip the open flag and notify listeners.
constexpr const char* AnswerField = "analyticsConsent";
}

std::filesystem::path ConsentDialog::DefaultPath() {
    return Engine::Application::Current().PersistentDataPath() / FileName;
}

void ConsentDialog::LoadAnswer(const std::filesystem::path& path) {
    // The path is kept even if reading fails below, so the next Close can still write there.
    S().path = path;
    S().answer.reset();
    S().previousAnswer.reset();
    const Engine::FileText file = Engine::FileText::Read(path, MaxFileBytes);
    if (file.status == Engine::FileText::Status::Missing) return;  // never answered
    if (!file) {
        Logger::Log(LogLevel::Error, "Consent: {} cannot be read: {}; asking again", path.string(),
                    file.error);
        return;
    }
    // Without exceptions, malformed text yields a discarded value, which is not an object and so
    // falls through to the error below.
    const nlohmann::json j = nlohmann::json::parse(file.text, nullptr, /*allow_exceptions=*/false);
    if (j.is_object()) {
        auto it = j.find(AnswerField);
        // Only true or false counts; a 1 or "true" is treated as damage and leaves the answer
        // unset.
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
    // Must come before the new answer is stored; it stays empty when there was none before.
    S().previousAnswer = S().answer;
    S().answer = analyticsConsentGranted;
    if (!S().path.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(S().path.parent_path(), ec);
        // Opening a FIFO for writing would wait for a reader for ever.
        const auto kind = std::filesystem::symlink_status(S().path, ec).type();
        if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) {
            Logger::Log(LogLevel::Error, "Consent: cannot write {}: not a regular file", S().path.string());
        } else {
            std::ofstream out(S().path, std::ios::trunc);
            out << nlohmann::json{{AnswerField, analyticsConsentGranted}}.dump() << '\n';
            if (!out) Logger::Log(LogLevel::Error, "Consent: cannot write {}", S().path.string());
        }
    }
    // The flag and the answer are final before listeners run, and they are notified even if saving
    // failed.
    S().open = false;
    S().closed.Invoke();
}

}  // namespace Vantrel::TovikKit
