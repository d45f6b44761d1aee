/*
 * Finds the tagged ancestor once at start and hands it as the custom space to all the particle
 * systems found. When the ancestor or the systems are missing it changes nothing and logs an
 * error. The ancestor search is static because other particle behaviours use it too.
 */
#include "presentation/effects/behaviours/particles/SetCustomParticleSpace.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/effects/ParticleSystem.h"

namespace grix {
namespace {

constexpr std::string_view kCloneMark = "(Clone)";

}  // namespace

Node* SetCustomParticleSpace::FindParentWithTag(const Node& node, std::string_view tag) {
    for (Node* ancestor = node.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        if (ancestor->Tag() == tag) {
            return ancestor;
        }
    }
    return nullptr;
}

void SetCustomParticleSpace::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tag);
}

std::string SetCustomParticleSpace::InstanceName() const {
    // Climbs from the node itself and stops at the first name that holds the mark.
    for (const Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
        const std::string& name = node->Name();
        const size_t mark = name.find(kCloneMark);
        if (mark == std::string::npos) {
            continue;
        }
        // The node's own name is returned whole, mark included; only an ancestor's name has it cut
        // out.
        if (node == &GetNode()) {
            return name;
        }
        // Text after the mark survives: "Hero(Clone) 2" becomes "Hero 2".
        return name.substr(0, mark) + name.substr(mark + kCloneMark.size());
    }
    return {};
}

void SetCustomParticleSpace::OnStart() {
    t = FindParentWithTag(GetNode(), tag);
    const std::vector<engine::ParticleSystem*> systems = GetComponentsInChildren<engine::ParticleSystem>(true);
    if (t && !systems.empty()) {
        for (engine::ParticleSystem* system : systems) {
            system->space = engine::ParticleSpace::Custom;
            system->customSpace = t.Get();
        }
        return;
    }
    // The tag was found, so only the systems are missing; the other branch reports a missing tag
    // whether or not there are systems.
    if (t) {
        GrixLogger::LogError(Name() + ": SetCustomParticleSpace found no child PS");
    } else {
        GrixLogger::LogError(InstanceName() + "/" + Name() + ": SetCustomParticleSpace found no parent with " + tag);
    }
}

}  // namespace grix
