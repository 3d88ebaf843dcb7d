// UiKit: start-up of the shared text and quad drawing.
#include "engine/render/gl/UiKit.h"

namespace Engine::Gfx {

bool UiKit::Init() {
    if (!_fontsLoaded) {
        fonts.LoadDefaults();
        _fontsLoaded = true;
    }
    return batch.Init();
}

void UiKit::Draw(const glm::mat4& toClip, bool depthTest, const GLint* only) {
    if (batch.Empty()) return;
    const bool atlasReady = atlas.Upload();
    batch.Draw(toClip, atlasReady ? atlas.Texture() : 0,
               {static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height())}, depthTest, only);
}

}  // namespace Engine::Gfx
