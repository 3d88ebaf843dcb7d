// CommandTargets: marks for the keyboard and the controller. A DefaultButton is what Space, Enter or
// the controller's A presses on its screen when no button has the focus (a Button is clicked, any
// other widget is tapped as a finger would tap it); a BackButton is what B presses. Empty
// components: where they sit is all they say. The one on the top-most canvas wins.
#pragma once

#include "engine/scene/Component.h"

namespace Zumbra::UI {

class DefaultButton : public Engine::Component {};
class BackButton : public Engine::Component {};

}  // namespace Zumbra::UI
