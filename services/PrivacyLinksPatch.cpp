// PrivacyLinksPatch: the list from content and the removal at each opening.
#include "services/PrivacyLinksPatch.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/assets/Resources.h"
#include "kit/ConsentDialog.h"

namespace Zumbra {

using Vantrel::TovikKit::ConsentDialog;

// Reads a list of addresses once and removes them from the consent dialog's links each time it
// opens. The listener is registered even when the list is missing or damaged, in which case it
// removes nothing.
void PrivacyLinksPatch::Initialize() {
    if (S().initialized) return;
    S().initialized = true;
    if (auto text = Engine::Resources::LoadText(ResourcePath)) S().removeLinks = Parse(ResourcePath, *text);
    ConsentDialog::AddOpenedListener(&PrivacyLinksPatch::OnDialogOpened);
}

std::vector<std::string> PrivacyLinksPatch::Parse(std::string_view name, std::string_view text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Text that fails to parse yields a non-object instead of an exception, so it shares the end()
    // path with a missing key.
    const auto it = j.is_object() ? j.find("removeLinks") : j.end();
    // One entry that is not a string rejects the whole list; an empty array is accepted without a
    // log line.
    if (it != j.end() && it->is_array() &&
        std::all_of(it->begin(), it->end(), [](const nlohmann::json& link) { return link.is_string(); }))
        return it->get<std::vector<std::string>>();
    spdlog::error("Content: {}: expected {{\"removeLinks\": [\"https://...\", ...]}}; the consent dialog keeps "
                  "all its privacy links",
                  name);
    return {};
}

void PrivacyLinksPatch::OnDialogOpened() {
    std::vector<std::string>& links = ConsentDialog::PrivacyLinks();
    // Edits the dialog's own list in place; every exact copy goes, and an address that is not
    // there changes nothing.
    for (const std::string& remove : S().removeLinks)
        std::erase(links, remove);
}

}  // namespace Zumbra
