/*
 * Fills in the name entry in a player's order: tap the field, empty it, type the name, tick the
 * terms, save. It returns false before touching anything if the field is absent or hidden; true
 * means the steps were carried out, not that the entry was accepted.
 */
#include "host/desktop/FirstName.h"

#include <string>

#include "host/desktop/Finger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/TextField.h"
#include "platform/kit/PluginKit.h"

namespace desktop {

bool enterFirstName(engine::Scene* scene, Finger& finger, std::FILE* out) {
    auto* field = scene ? dynamic_cast<engine::ui::TextField*>(scene->findDescendantByName("PlayerNameTextField"))
                        : nullptr;
    // One hidden ancestor is enough to hide the field. With a null field the loop does not run and
    // the test after it answers.
    for (engine::Node* n = field; n != nullptr; n = n->getParent())
        if (!n->isVisible()) return false;
    if (field == nullptr) return false;
    std::string name = kit::PluginKit::getInstance()->gamesAccount()->getAccountField("name");
    // Counts bytes: "abc" is replaced, "abcd" is kept, and so an empty account name is replaced
    // too.
    if (name.size() < 4) name = "Player";
    std::fprintf(out, "enter the name %s\n", name.c_str());
    auto middle = [](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    };
    finger.tap(middle(field));
    // What the field holds already (a name the social network gave) is
    // deleted, as the keyboard would, before the name goes in.
    for (std::size_t i = field->getString().size(); i > 0 && !field->getString().empty(); --i) field->deleteBackward();
    field->insertText(name + "\n");
    auto* terms = dynamic_cast<engine::ui::CheckBox*>(scene->findDescendantByName("EULA_CheckBox"));
    if (terms != nullptr && !terms->isSelected()) finger.tap(middle(terms));
    if (engine::Node* save = scene->findDescendantByName("btnSave")) finger.tap(middle(save));
    return true;
}

}  // namespace desktop
