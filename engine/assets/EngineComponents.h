// EngineComponents: the builders of the engine's own content component types: "Animator" (states
// and their clips), "BlendShapeMesh" (weights and shapes) and "ParticleSystem". The formats are in
// content/README.md. Not a registry: ComponentRegistry lists these builders among the engine's
// types. Main thread only.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace Engine::EngineComponents {

void BuildAnimator(GameObject& object, const nlohmann::json& fields, FieldReader& reader);
void BuildBlendShapeMesh(GameObject& object, const nlohmann::json& fields, FieldReader& reader);
void BuildParticleSystem(GameObject& object, const nlohmann::json& fields, FieldReader& reader);

}  // namespace Engine::EngineComponents
