// ConsentDialog: the kit's consent dialog: whether the player lets analytics run, kept in
// consent.json in the data directory, its opened and closed notifications, and its list of privacy
// links. Not drawn here: the window shows it while IsOpen() and calls Close with the answer;
// headless runs and tests answer through KitSettings or Close. Static; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Globals.h"
#include "kit/Delegate.h"

namespace Vantrel::TovikKit {

class ConsentDialog {
public:
    static constexpr const char* FileName = "consent.json";
    // Larger files are refused as damaged; the answer is a few bytes.
    static constexpr std::uintmax_t MaxFileBytes = 4096;

    // Reads the answer kept in `path` (the kit does this at start-up). A missing file means no
    // answer; a damaged one is logged and means no answer.
    static void LoadAnswer(const std::filesystem::path& path);
    static std::filesystem::path DefaultPath();

    // Shows the dialog: at first start, and when the player asks for the privacy settings.
    static void Open();
    static bool IsOpen() { return S().open; }
    // The player's answer: kept (written to the file it was loaded from), then the dialog closes.
    static void Close(bool analyticsConsentGranted);

    // False until the player has granted it.
    static bool IsAnalyticsConsentGranted() { return S().answer.value_or(false); }
    static bool HasAnswer() { return S().answer.has_value(); }
    // The answer kept before the last Close (none at first start), so a listener of the closed
    // notification can tell a changed answer from the same one given again.
    static std::optional<bool> PreviousAnswer() { return S().previousAnswer; }
    // Whether data-protection consent applies to this player (set by the kit's settings).
    static bool IsGdprApplicable() { return S().gdprApplicable; }
    static void SetGdprApplicable(bool applies) { S().gdprApplicable = applies; }

    // The privacy pages the dialog offers; handlers of the opened notification may change it.
    static std::vector<std::string>& PrivacyLinks() { return S().privacyLinks; }

    // Every later opening and closing, for the rest of the run.
    static void AddOpenedListener(std::function<void()> listener) { S().opened.Add(std::move(listener)); }
    static void AddClosedListener(std::function<void()> listener) { S().closed.Add(std::move(listener)); }

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        std::optional<bool> answer;
        std::optional<bool> previousAnswer;
        std::filesystem::path path;
        bool open = false;
        bool gdprApplicable = true;
        std::vector<std::string> privacyLinks;
        Delegate<> opened;
        Delegate<> closed;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Vantrel::TovikKit
