// ICharacterAnimation: what the character loader asks of the victim it has just built: play a named
// state of the character's body. Not the victim's finale (finale/CharacterAnimation implements both);
// an interface so that core/ can start the character without knowing the finale. Main thread only.
#pragma once

#include <string_view>

namespace Zumbra::Game {

class ICharacterAnimation {
public:
    // Plays the named state on the character's body animator; an unknown state is the animator's to
    // report.
    virtual void Play(std::string_view stateName) = 0;

protected:
    ~ICharacterAnimation() = default;
};

}  // namespace Zumbra::Game
