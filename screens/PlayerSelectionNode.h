#pragma once

#include <functional>
#include <string>

#include "platform/engine/Node.h"

class RoomSelection;

// One tile of the room-size chooser: the room's player count, its entry fee
// and the picture of that many players. A tap (not a drag across the tiles)
// chooses it.
class PlayerSelectionNode : public engine::Node {
public:
    using SelectCallback = std::function<void(int playerCount)>;
    static constexpr const char* kLayout = "PlayerCountBase.csb";

    static PlayerSelectionNode* create(RoomSelection* owner, int playerCount, const std::string& entryFee,
                                       SelectCallback onSelect);
    using engine::Node::init;
    virtual bool init(int playerCount, const std::string& entryFee);

    int getPlayerCount() const { return playerCount_; }
    const std::string& getEntryFee() const { return entryFee_; }
    engine::Node* getTouchPanel() const { return touchPanel_; }

protected:
    PlayerSelectionNode() = default;

private:
    void pressed();

    int playerCount_ = 0;
    std::string entryFee_;
    SelectCallback onSelect_;
    RoomSelection* owner_ = nullptr;  // the screen holding the tile
    engine::Node* touchPanel_ = nullptr;
};
