// SaveNotice: a small note near the bottom of every screen while the saved progress could not be
// written ("Progress could not be saved: <reason>"); it goes away after the next flush that succeeds
// (the game tries again at each one). It takes no touch. Not the saving: SaveData flushes and keeps
// the last failure; this only reads it once a frame. One per run, on a canvas that survives scene
// changes (Install); main thread only.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

class SaveNotice : public Engine::Component {
public:
    static constexpr int SortOrder = 1100;  // over the advert overlay too
    static constexpr std::string_view Prefix = "Progress could not be saved: ";

    // Builds the notice on its own canvas the first time in this run; later calls find it.
    static SaveNotice& Install();

    Engine::Handle<Engine::GameObject> note;  // hidden while the progress is on disk
    Engine::Handle<Engine::Text> label;

    // The text shown, empty while hidden.
    std::string Shown() const;

protected:
    void Update() override;

private:
    std::string _shownError;
};

}  // namespace Zumbra::UI
