// PrivacyLinksPatch: takes the privacy pages this game does not offer out of the consent dialog.
// The addresses are content (PrivacyLinksPatch.json: {"removeLinks": ["https://..."]}); every time
// the dialog opens, each of them is removed from ConsentDialog::PrivacyLinks(), whatever put it back.
// Initialize once per run, before the kit initialises (the kit opens the dialog at first start).
// Static; main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Globals.h"

namespace Zumbra {

class PrivacyLinksPatch {
public:
    static constexpr const char* ResourcePath = "PrivacyLinksPatch";

    // Reads the list and registers on the dialog's opening; later calls do nothing.
    static void Initialize();
    static const std::vector<std::string>& RemoveLinks() { return S().removeLinks; }

    // The addresses in `text` (`name` for the log); a damaged file gives one log line and an empty list.
    static std::vector<std::string> Parse(std::string_view name, std::string_view text);

private:
    static void OnDialogOpened();

    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        bool initialized = false;
        std::vector<std::string> removeLinks;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra
