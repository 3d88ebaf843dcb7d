// ConsentDialogView: the kit's consent dialog drawn in the window. While ConsentDialog::IsOpen() it
// shows what the game collects (analytics events about play, attribution), a button for each of the
// dialog's privacy links, the answer kept so far (when the player has answered before), and Accept
// and Refuse, which answer through ConsentDialog::Close. Its sheet takes every touch, so the game
// under it waits for the answer. Not the consent logic (kit/ConsentDialog: the answer, the file, the
// links) and not the way an address is opened: that is the settings' openUrl. One per run, on a
// canvas that survives scene changes (Install); main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

class ConsentDialogView : public Engine::Component {
public:
    static constexpr int SortOrder = 900;  // over the screens and the other dialogs
    static constexpr int MaxLinks = 4;     // link buttons on the card; more links are logged and left out

    struct Settings {
        // Opens a privacy page; empty: the address is only logged.
        std::function<void(const std::string& address)> openUrl;
    };

    // Builds the view on its own canvas the first time in this run; later calls find it and keep
    // its settings.
    static ConsentDialogView& Install(Settings settings = {});
    // The view installed in this run, or nullptr.
    static ConsentDialogView* Current();

    Engine::Handle<Engine::GameObject> sheet;  // everything of the dialog; hidden while it is closed
    Engine::Handle<Engine::Button> acceptButton;
    Engine::Handle<Engine::Button> refuseButton;
    std::array<Engine::Handle<Engine::Button>, MaxLinks> linkButtons;
    std::array<Engine::Handle<Engine::Text>, MaxLinks> linkLabels;
    Engine::Handle<Engine::GameObject> currentGranted;  // "your choice so far: accepted"
    Engine::Handle<Engine::GameObject> currentRefused;

    bool IsShowing() const;
    // The addresses of the link buttons shown, in order.
    const std::vector<std::string>& ShownLinks() const { return _links; }

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();  // the links and the answer so far, as the dialog opens
    void OpenLink(std::size_t index) const;

    Settings _settings;
    std::vector<std::string> _links;
};

}  // namespace Zumbra::UI
