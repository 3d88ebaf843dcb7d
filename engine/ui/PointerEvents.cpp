// PointerEventData: canvas position of an event.
#include "engine/ui/PointerEvents.h"

#include "engine/ui/Canvas.h"

namespace Engine {

Vector2 PointerEventData::CanvasPosition() const { return Canvas::CurrentLetterbox().ToCanvas(position); }

}  // namespace Engine
