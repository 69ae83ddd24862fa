/*
 * Loads the tips and tutorial texts from two plists and shows the guided game's steps in a bubble
 * layer. An entry that is absent or of the wrong type leaves its container empty with a log line,
 * and create still returns a manager. callTutorialStep then marks the step in shown, looks its
 * text up by textKeyForStep and hands the layer both the text and the continuation.
 */
#include "table/VNTutorialManager.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "table/TutorialLayer.h"

std::unique_ptr<VNTutorialManager> VNTutorialManager::create() {
    auto manager = std::make_unique<VNTutorialManager>();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const engine::ValueMap tipsFile = files->getValueMapFromFile(files->fullPathForFilename(kTipsFile));
    auto tips = tipsFile.find("TipsAndHints");
    if (tips != tipsFile.end() && tips->second.getType() == engine::Value::Type::VECTOR) {
        manager->tips = tips->second.asValueVector();
    } else {
        engine::log("VNTutorialManager: no tips in %s", kTipsFile);
    }
    const engine::ValueMap textsFile = files->getValueMapFromFile(files->fullPathForFilename(kTextsFile));
    auto texts = textsFile.find("TutorialTexts");
    if (texts != textsFile.end() && texts->second.getType() == engine::Value::Type::MAP) {
        manager->texts = texts->second.asValueMap();
    } else {
        engine::log("VNTutorialManager: no texts in %s", kTextsFile);
    }
    return manager;
}

std::string VNTutorialManager::textKeyForStep(int step) {
    // Step 7 reads the ninth text; no step reads the eighth.
    if (step < 0 || step >= kStepCount) return "";
    // Steps 0 to 6 read texts 1 to 7: step 0 gives "Tutorial_Text1" and step 6 gives
    // "Tutorial_Text7", while step 7 gives "Tutorial_Text9".
    return "Tutorial_Text" + std::to_string(step == 7 ? 9 : step + 1);
}

bool VNTutorialManager::isStepShown(int step) const {
    // Step 0 has no slot in shown, so it reports false however often it ran. Step n uses slot n -
    // 1, which puts step 7 in the last slot, 6.
    if (step < 1 || step >= kStepCount) return false;
    return shown[static_cast<std::size_t>(step - 1)];
}

std::string VNTutorialManager::getTip(int index) const {
    if (index < 0 || index >= getTipCount()) {
        engine::log("VNTutorialManager: no tip %d (%d tips)", index, getTipCount());
        return "";
    }
    return tips[static_cast<std::size_t>(index)].asString();
}

void VNTutorialManager::callTutorialStep(int step, std::function<void()> callback) {
    const bool shows = step >= 0 && step < kStepCount && !isStepShown(step);
    if (!shows) {
        // A step that shows nothing must not take over the continuation of a
        // bubble still up (its round would never be settled); with no bubble
        // up, the continuation runs now so that play goes on.
        const bool bubbleUp = tutorialLayer && tutorialLayer->isVisible();
        if (!bubbleUp && callback) callback();
        return;
    }
    // Handed over before the bubble opens, so that its okay button already finds this step's
    // continuation.
    if (tutorialLayer) tutorialLayer->setOkayCallback(std::move(callback));
    if (step >= 1) shown[static_cast<std::size_t>(step - 1)] = true;
    std::string text;
    auto found = texts.find(textKeyForStep(step));
    // With no text under the key the bubble still opens, empty, and the continuation stays
    // reachable.
    if (found != texts.end()) text = found->second.asString();
    if (!tutorialLayer) return;
    tutorialLayer->showTutorialLayer(text);
    if (step == 2) tutorialLayer->cardDragAnimation();
    if (step == 6) tutorialLayer->cardTapAnimation();
}
