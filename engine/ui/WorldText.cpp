// WorldText: registration with the run's UI registry while enabled.
#include "engine/ui/WorldText.h"

#include "engine/ui/UiRegistry.h"

namespace Engine {

void WorldText::OnEnable() { UiRegistry::Current().Add(*this); }
void WorldText::OnDisable() { UiRegistry::Current().Remove(*this); }

}  // namespace Engine
