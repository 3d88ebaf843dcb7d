// GateLabel: the label follows the operation, only while authoring.
#include "game/GateLabel.h"

#include "game/CourseAuthoring.h"

namespace Zumbra::Game {

void GateLabel::Update() {
    if (!CourseAuthoring::IsAuthoring()) return;
    GimmickCalculator* calc = calculator.Get();
    WorldText* text = label.Get();
    if (!calc || !text) return;
    std::string now = calc->ToString();
    if (text->text != now) text->text = std::move(now);
}

}  // namespace Zumbra::Game
