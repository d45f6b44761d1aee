/*
 * Takes the settings from Globals once, on creation, and then copies their cheat mode to the node
 * on each frame; without Globals the settings stay null and frames leave the node alone.
 */
#include "features/debug/screens/CheatControlledSceneNode.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "progression/Globals.h"
#include "settings/Settings.h"

namespace grix {

void CheatControlledSceneNode::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, controlledSceneNode);
}

void CheatControlledSceneNode::OnCreate() {
    const Globals* root = Globals::GetDontCreate();
    if (root == nullptr) {
        GrixLogger::LogWarning("[CheatControlledSceneNode] Can't load Globals");
        return;
    }
    settings = root->settings;
}

void CheatControlledSceneNode::OnFrame() {
    if (settings != nullptr && controlledSceneNode) {
        controlledSceneNode->SetActive(settings->IsCheatMode());
    }
}

void CheatControlledSceneNode::OnDisable() {
    // The node is hidden here because OnFrame no longer updates it once this component is
    // disabled.
    if (controlledSceneNode) {
        controlledSceneNode->SetActive(false);
    }
}

}  // namespace grix
