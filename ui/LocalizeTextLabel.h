// LocalizeTextLabel: gives the text widget on its object (a UI Text or a WorldText) the text of
// its key in the language in use, once, when it is created (a clone does it again). Not a live
// binding: later changes of the table or of the widget's text are not followed. A key the table
// lacks is shown as it is (and logged once), so that a missing row shows on screen rather than an
// empty label. Add it after the widget; on an object with neither widget it does nothing. Main
// thread only.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Zumbra {

class LocalizeTextLabel : public Engine::Component {
public:
    explicit LocalizeTextLabel(std::string key = {}) : m_Key(std::move(key)) {}

    const std::string& Key() const { return m_Key; }

protected:
    void OnCreate() override;

private:
    std::string m_Key;  // the text key, set by whoever builds the object
};

}  // namespace Zumbra
