// LocalizeTextLabel: the widget's text from the table.
#include "ui/LocalizeTextLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "ui/LocalizeTextMaster.h"

namespace Zumbra {

void LocalizeTextLabel::OnCreate() {
    Engine::GameObject& object = GetGameObject();
    auto* text = object.GetComponent<Engine::Text>();
    auto* world = text ? nullptr : object.GetComponent<Engine::WorldText>();
    if (!text && !world) return;
    // A key the table lacks shows itself (the lookup logs it), so a missing row is seen on screen.
    const std::string& found = LocalizeTextMaster::Get(m_Key);
    const std::string& shown = LocalizeTextMaster::Has(m_Key) ? found : m_Key;
    if (text)
        text->SetText(shown);
    else
        world->text = shown;
}

}  // namespace Zumbra
